#pragma once

#include <array>
#include <vector>

#include "ui/commandgroups/snap_bars.h"
#include "ui/commands/command_group.h"
#include "ui/commands/command_snap.h"

class ICommandWindow;

// The Snap menu's commands: the snap modes and the placing of their guides, the guides saved with the
// document, the curve guide stroked with the current brush, and the snap actions the drawing tools'
// bars share. What they change is the engine's snap state; they reach the window through
// ICommandWindow and read the bars' visibility from their snap part.
class SnapCommands : public ICommandSnap {
public:
    SnapCommands(ICommandWindow& window, const SnapBars& bars) : window_(window), bars_(bars) {}
    SnapCommands(const SnapCommands&) = delete;
    SnapCommands& operator=(const SnapCommands&) = delete;

    // The form's Snap actions and the bars' snap actions, each with its command.
    static const std::vector<TGroupCommand<SnapCommands>>& formCommands();
    static const std::array<TGroupSlot<SnapCommands>, SnapBars::snapActionCount>& barCommands();

    // The menu's state handler: the entry of the engine's mode checked, the saved guides listed.
    void onSnapMenu();
    void onSnapOff();
    void onSnapParaShortcut();
    // The bars' parallel snap: the same mode as the menu's, reached by a slot of its own.
    void onSnapParaButton();
    void onSnapXY();
    void onSnapFour();
    void onSnapRadial();
    void onSnapCircle();
    void onSnapCurve();
    // The curve snap in its ellipse form.
    void onSnapEllipse();
    void onSnap3D();
    // Starts placing the guide of the current snap mode on the current canvas.
    void onSnapSettingButton();
    // Keeps the current guide under a name with the current document (the newest first, ten at most).
    void onSnapSave();
    // The document's saved guide of the index becomes the first of its list and the engine's guide;
    // nothing without a canvas or outside the list.
    void loadSnap(int index);
    void onSnap0();
    void onSnap1();
    void onSnap2();
    void onSnap3();
    void onSnap4();
    void onSnap5();
    void onSnap6();
    void onSnap7();
    void onSnap8();
    void onSnap9();
    // The current brush along the curve guide's points as one stroke, tapered at both ends with fade.
    void strokeSnapGuide(bool fade);
    void onSnapDraw();
    void onSnapDrawFade();
    // The bars' snap action of the engine's mode checked, the others cleared.
    void applySnapButton() override;
    // The engine's guide of its mode back, unless one is being placed.
    void reapplySnapGuide() override;
    // The snap-settings action enabled while a canvas is current, no guide is being placed and the mode
    // has settings; returns the new state (the window's updateSnapButton tells it on).
    bool updateSettingsAction();
    // The snap guides kept between uses are forgotten: a run starts without any.
    void resetSnapPoints();
    // The kept guide of the snap mode made the working one again; false when none was kept.
    bool restoreSnapMode(int mode);
    // Whether the snap guide may be changed: a canvas, a snap mode other than the grid, and no guide
    // being placed.
    bool canChangeSnapSetting() const;

private:
    // The snap mode of the row of the Snap menu's mode entries (off ... 3D).
    void runSnapCommand(int row);
    void runLoadSnapCommand(int index);
    // The command's guard with the Snap menu's state handler as its pre-step.
    bool allowed(ActionId action);

    ICommandWindow& window_;
    const SnapBars& bars_;
};

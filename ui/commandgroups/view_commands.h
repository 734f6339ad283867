#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/commands/command_group.h"

class ICommandWindow;
struct TPanelServices;
class WidgetChild;

namespace tolv {
class CMangaAnimation;
}

// The View menu's commands on the current canvas and its document: zoom, flip and turn, the grids,
// guides and brush outline, the comic guide, the transparent background and its colour, colour
// management and its soft proof, and the onion skin with its playback. They reach the window through
// ICommandWindow; the onion playback rate is the one state they keep.
class ViewCommands {
public:
    // The panels' services reach the background colour dialog's editor.
    ViewCommands(ICommandWindow& window, const TPanelServices& panelServices)
        : window_(window), panelServices_(panelServices)
    {
    }
    ViewCommands(const ViewCommands&) = delete;
    ViewCommands& operator=(const ViewCommands&) = delete;

    // The form's View actions that the group owns, each with its command.
    static const std::vector<TGroupCommand<ViewCommands>>& formCommands();

    // The menu's state handler: each entry enabled and checked by the current canvas.
    void onViewMenu();
    void onViewZoomIn();
    void onViewZoomOut();
    void onViewZoomAdjust();
    void onViewZoom100();
    void onViewZoom200();
    void onViewFlip();
    void onViewFlipInit();
    void onViewRight();
    void onViewLeft();
    void onViewGrid();
    void onViewBrushSize();
    void onViewPixelGrid();
    // Guidelines shown or hidden.
    void onViewGuides();
    void onViewComicShow();
    // The document's comic guide from DialogComicGuide (an undo step), then, when the canvas differs
    // from the page, the offer to fit the canvas to it.
    void onViewComicSettings();
    // The grid's spacing from DialogGrid, brought into range.
    void onViewGridSettings();
    // The document's transparent background switched, or its colour chosen; each an undo step.
    void onViewTrans();
    void onViewBG();
    // Colour management and its CMYK soft proof switched for the current document.
    void onViewCMS();
    void onViewCMSProof();
    // The onion skin switched, its base frame and neighbours shown or not, the next or previous frame
    // made active (wrapping round), and its playback rate chosen.
    void onViewOnion();
    void onViewOnionBase();
    void onViewOnionNextPrev();
    void onViewOnionUpper();
    void onViewOnionLower();
    void onViewOnionPlay();

    // "view/onionFpsIndex": the playback rate's entry, 0 (30 fps) to 9 (2 fps).
    int onionRateIndex() const { return onionRateIndex_; }
    void setOnionRateIndex(int index) { onionRateIndex_ = index; }

private:
    // A command of the current canvas behind its guard; nothing without a canvas.
    void runCanvasCommand(ActionId action, const std::function<void(WidgetChild&)>& command);
    void runOnionSwitch(uint8_t tolv::CMangaAnimation::*flag);
    void runOnionStep(int step);
    // The command's guard with the View menu's state handler as its pre-step.
    bool allowed(ActionId action);

    ICommandWindow& window_;
    const TPanelServices& panelServices_;
    int onionRateIndex_ = 4;
};

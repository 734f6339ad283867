#pragma once

#include <cstdint>
#include <functional>

#include "engine/page/refresh_flag.h"
#include "ui/commands/action_id.h"

class QAction;
class QDialog;
class ICanvasHost;
class ICommandPanels;
class ICommandSnap;
class QMenu;
class QSettings;
class QString;
class QWidget;
class WidgetCentral;
class WidgetChild;

// What the command guard, the refresh dispatcher and the command groups need of the main window: its
// current canvas, its form's actions, the panels and buttons that refresh flags name, and the state of
// its floating bars. An object the main window owns implements it; every panel routine copes with there
// being no canvas.
class ICommandWindow {
public:
    virtual ~ICommandWindow() = default;

    // The canvas of the active sub-window, or null.
    virtual WidgetChild* currentChild() const = 0;
    // The central widget that holds the canvases' sub-windows and the bars around them.
    virtual WidgetCentral* canvasArea() const = 0;

    // The form's action of the id.
    virtual QAction* action(ActionId id) const = 0;
    // The form's menu of the object name; null for an unknown name.
    virtual QMenu* menu(const QString& objectName) const = 0;
    // Whether the running command may go on (isCommandAllowed with the command's sender): when an
    // action sent it, its own action must be enabled after the pre-step, the state handler of the
    // menu that holds it.
    virtual bool commandAllowed(ActionId id, const std::function<void()>& preStep) = 0;
    // A command's modal dialog, true when accepted; tests answer it at once.
    virtual bool runCommandDialog(QDialog& dialog) = 0;
    // The window the command dialogs belong to.
    virtual QWidget* commandParent() = 0;
    // The host of the window's canvases: a new canvas is made for it and added through it.
    virtual ICanvasHost& canvasHost() = 0;
    // The options file, where commands remember their folders.
    virtual QSettings& settings() const = 0;
    // The File menu's state handler, the pre-step of the File commands.
    virtual void onFileMenu() = 0;
    // Views, panels and bars brought up to date by the refresh flags after a change of state that is not
    // the document's: the colours, the colour selector, the brushes and the tool options. A change of a
    // document never comes here: the canvas announces it and the window follows.
    virtual void refreshEditorState(tolv::RefreshFlags flags) = 0;
    // The status bar's text follows the current canvas.
    virtual void updateStatusBar() = 0;

    // The panels the refresh flags name.
    virtual ICommandPanels& panels() = 0;
    // The snap steps the refresh flags name.
    virtual ICommandSnap& snapSteps() = 0;
    // The snap-settings action follows the snap state, and whoever listens is told.
    virtual void updateSnapButton() = 0;

    // Undo, redo and the actions bound to Delete held silent (true) or released.
    virtual void blockUndoRedoSignals(bool block) = 0;
    virtual void blockDeleteShortcut(bool block) = 0;

    // Steps run after every refresh, with or without a canvas.
    virtual void updateUndoButtons() = 0;
    virtual void updateSelectionActions() = 0;

    // The central widget's bars that hold an edit in progress.
    virtual bool isGradMapBarVisible() const = 0;
    // The free-transform, mesh-transform or gradation-map bar shows.
    virtual bool hasFloatingBar() const = 0;
    // Finishes the current canvas's floating edit, if any.
    virtual void commitCurrentCanvasEdit() = 0;
    // Stops a material paste that is being placed.
    virtual void cancelMaterialPaste() = 0;
};

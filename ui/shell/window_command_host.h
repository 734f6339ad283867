#pragma once

#include "ui/commands/command_window.h"

class MainWindow;
struct WindowGroups;

// The main window as its command groups, the command guard and the refresh dispatcher see it: its form's
// actions and menus, the guard that asks the sender of the running command, the command dialogs, and the
// views, panels and bars the refresh flags name.
class WindowCommandHost final : public ICommandWindow {
public:
    WindowCommandHost(MainWindow& window, WindowGroups& groups) : window_(window), groups_(groups) {}
    // The option bars' and command bars' controls and the annotation panel reach their commands
    // through the window's command slots.
    void connectOptionBars();

    WidgetChild* currentChild() const override;
    WidgetCentral* canvasArea() const override;
    QAction* action(ActionId id) const override;
    QMenu* menu(const QString& objectName) const override;
    bool commandAllowed(ActionId id, const std::function<void()>& preStep) override;
    // Through the hooks' dialog runner (tests) or exec.
    bool runCommandDialog(QDialog& dialog) override;
    QWidget* commandParent() override;
    ICanvasHost& canvasHost() override;
    QSettings& settings() const override;
    void onFileMenu() override;
    void refreshEditorState(tolv::RefreshFlags flags) override;
    void updateStatusBar() override;
    ICommandPanels& panels() override;
    ICommandSnap& snapSteps() override;
    void updateSnapButton() override;
    void blockUndoRedoSignals(bool block) override;
    void blockDeleteShortcut(bool block) override;
    void updateUndoButtons() override;
    void updateSelectionActions() override;
    bool isGradMapBarVisible() const override;
    bool hasFloatingBar() const override;
    void commitCurrentCanvasEdit() override;
    void cancelMaterialPaste() override;

private:
    MainWindow& window_;
    WindowGroups& groups_;
};

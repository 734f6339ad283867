/*
 * Stands in for the editor window in command tests. One object implements the window, panel and
 * snap interfaces and hands itself out for the last two, so their calls land in one list in the
 * order they were made. The recording routines only append a name, while questions about the
 * window's state are answered from public fields that a test sets directly.
 */
#pragma once

#include <QSettings>

#include <string>
#include <vector>

#include "tests/ui/canvas/fake_canvas_host.h"
#include "ui/commands/command_panels.h"
#include "ui/commands/command_snap.h"
#include "ui/commands/command_window.h"

// A window that records, by name, each panel routine the dispatcher calls.
class FakeCommandWindow : public ICommandWindow, public ICommandPanels, public ICommandSnap {
public:
    ICommandPanels& panels() override { return *this; }
    ICommandSnap& snapSteps() override { return *this; }
    WidgetChild* currentChild() const override { return current; }
    WidgetCentral* canvasArea() const override { return nullptr; }
    void repaintLayerList() override { calls.push_back("repaintLayerList"); }
    void relayoutLayerList() override { calls.push_back("relayoutLayerList"); }
    void repaintNavigator() override { calls.push_back("repaintNavigator"); }
    void rebuildNavigator() override { calls.push_back("rebuildNavigator"); }
    void applySnapButton() override { calls.push_back("applySnapButton"); }
    void reapplySnapGuide() override { calls.push_back("reapplySnapGuide"); }
    void refreshColor() override { calls.push_back("refreshColor"); }
    void rebuildColor() override { calls.push_back("rebuildColor"); }
    void scrollToActiveLayer() override { calls.push_back("scrollToActiveLayer"); }
    void refreshBrushPreview() override { calls.push_back("refreshBrushPreview"); }
    void refreshBrushControl() override { calls.push_back("refreshBrushControl"); }
    void renderBrushSample() override { calls.push_back("renderBrushSample"); }
    void repaintBrushList() override { calls.push_back("repaintBrushList"); }
    // The two directions are recorded under different names, so a test can see that a block is
    // followed by its release: blockUndoRedo, then releaseUndoRedo.
    void blockUndoRedoSignals(bool block) override { calls.push_back(block ? "blockUndoRedo" : "releaseUndoRedo"); }
    void blockDeleteShortcut(bool block) override { calls.push_back(block ? "blockDelete" : "releaseDelete"); }
    void updateLayerPanel() override { calls.push_back("updateLayerPanel"); }
    void updateLayerButtons() override { calls.push_back("updateLayerButtons"); }
    void updateUndoButtons() override { calls.push_back("updateUndoButtons"); }
    void updateSelectionActions() override { calls.push_back("updateSelectionActions"); }
    bool isGradMapBarVisible() const override { return gradMapBar; }
    bool hasFloatingBar() const override { return floatingBar; }
    void commitCurrentCanvasEdit() override { calls.push_back("commitCurrentCanvasEdit"); }
    void cancelMaterialPaste() override { calls.push_back("cancelMaterialPaste"); }
    // What the command groups ask of the window; the dispatcher asks none of it.
    QAction* action(ActionId) const override { return nullptr; }
    QMenu* menu(const QString&) const override { return nullptr; }
    // Grants each command without running the callback it is given, so the effects of that
    // callback do not occur here.
    bool commandAllowed(ActionId, const std::function<void()>&) override { return true; }
    // Returns at once without showing the dialog, so a test is not held up in a modal loop.
    bool runCommandDialog(QDialog&) override { return false; }
    QWidget* commandParent() override { return nullptr; }
    ICanvasHost& canvasHost() override { return host; }
    // A const method that returns a modifiable reference, which is why options is declared
    // mutable.
    QSettings& settings() const override { return options; }
    void onFileMenu() override {}
    void refreshEditorState(tolv::RefreshFlags) override {}
    void updateStatusBar() override {}
    void updateSnapButton() override {}

    // Borrowed from the test, which must keep the canvas alive while it is set here. Null stands
    // for a window without an open canvas.
    WidgetChild* current = nullptr;
    FakeCanvasHost host;
    // The commands the dispatcher is tested with remember nothing: an options file of no path.
    mutable QSettings options{QString(), QSettings::IniFormat};
    bool gradMapBar = false;
    bool floatingBar = false;
    // Grows until the test clears it. A test with several steps has to clear it between them, or
    // the names from earlier steps stay in the comparison.
    std::vector<std::string> calls;
};

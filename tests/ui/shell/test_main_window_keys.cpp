#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimerEvent>

#include <vector>

#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_snap.h"
#include "engine/tool/manga_event.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "tests/ui/shell/main_window_parts.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvas/widget_material_paste.h"
#include "ui/commandgroups/edit_commands.h"
#include "ui/commandgroups/layer_commands.h"
#include "ui/commandgroups/snap_commands.h"
#include "ui/common/debug_log.h"
#include "ui/common/dialog_debug.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_brush_control.h"
#include "ui/panels/widget_trackbar_simple.h"
#include "ui/shell/main_window.h"
#include "ui/shell/window_groups.h"

namespace {

// Records the texts of the key events that reach it.
class KeyRecorder : public QObject {
public:
    std::vector<QString> keys;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            keys.push_back(QStringLiteral("%1 %2 %3 %4")
                               .arg(event->type() == QEvent::KeyPress ? "press" : "release")
                               .arg(key->key(), 0, 16)
                               .arg(key->nativeVirtualKey())
                               .arg(key->text()));
            return true;
        }
        return QObject::event(event);
    }
};

class MainWindowKeysTest : public FreshMainWindowTest {};

TEST_F(MainWindowKeysTest, PostedKeysAreQueuedWithTheirNativeKeyAndMarker)
{
    KeyRecorder recorder;
    MainWindow::postKeyPress(&recorder, Qt::Key_Shift, 16, QStringLiteral("keyPressEmulate"));
    MainWindow::postKeyRelease(&recorder, Qt::Key_Shift, 16, QStringLiteral("keyReleaseEmulate"));
    // Queued, not sent.
    EXPECT_TRUE(recorder.keys.empty());
    QCoreApplication::sendPostedEvents(&recorder);
    EXPECT_EQ(recorder.keys,
              (std::vector<QString>{"press 1000020 16 keyPressEmulate", "release 1000020 16 keyReleaseEmulate"}));
}

TEST_F(MainWindowKeysTest, AClosingMenuHandsAnAltHeldAloneItsRelease)
{
    window->newDefaultCanvas();
    WidgetChild* child = window->currentChild();
    ASSERT_NE(child, nullptr);
    tolv::TKeyStateTable& keys = canvasEngine(*child).event->keyTable();
    tolv::setVirtualKeyDown(18);
    keys.press(18);
    window->onMenuHide();
    EXPECT_FALSE(tolv::isKeyDown(18));
    // The release takes the road of a real key: the canvas lets Alt go when it arrives.
    EXPECT_TRUE(keys.isOnlyKeyHeld(18));
    QCoreApplication::sendPostedEvents(window.get());
    EXPECT_EQ(keys.heldKeys(0)[18], 0);
    // With another key held beside Alt nothing is posted to the canvas.
    keys.press(18);
    keys.press(16);
    window->onMenuHide();
    QCoreApplication::sendPostedEvents(window.get());
    EXPECT_NE(keys.heldKeys(0)[18], 0);
    keys.release(16);
    keys.release(18);
}

// What the bar shows follows the brush: an edge brush of plain opacity has the keep-edge button, and
// the button goes once the opacity slider has made the brush translucent; a checked button is let go at
// a change of brush.
TEST_F(MainWindowKeysTest, TheKeyboardBarFollowsTheBrushListAndItsOpacitySlider)
{
    ToolBarKeyboardlessSupport& bar = *window->findChild<ToolBarKeyboardlessSupport*>();
    WidgetBrushList& list = *panelOf<WidgetBrush>(*window, "DockBrush")->list;
    list.appendDefaultBrushes();
    ASSERT_GE(list.brushes.size(), 2u);
    list.brushes[0].setKind(tolv::kBrushPen);
    list.brushes[1].setKind(tolv::kBrushEdge);
    list.brushes[1].alpha = 1.0;
    window->setTool(0);
    list.selectBrush(0);
    bar.start(TKeyboardlessHost(&window->canvasHost()), window.get());
    EXPECT_FALSE(bar.keepEdgeAction->isVisible());
    bar.straightLineAction->setChecked(true);
    list.selectBrush(1);
    EXPECT_TRUE(bar.keepEdgeAction->isVisible());
    EXPECT_FALSE(bar.straightLineAction->isChecked());
    // The opacity slider's change arrives once the panel has written it into the brush.
    tolv::TBrushInfo* brush = window->canvasHost().currentBrush();
    ASSERT_EQ(brush, &list.brushes[1]);
    brush->alpha = 0.5;
    emit panelOf<WidgetBrushControl>(*window, "DockBrushControl")->opacitySlider->valueChanged(50.0);
    EXPECT_TRUE(bar.keepEdgeAction->isVisible());
    QCoreApplication::sendPostedEvents(&bar, QEvent::MetaCall);
    EXPECT_FALSE(bar.keepEdgeAction->isVisible());
    brush->alpha = 1.0;
}

// The window's own signals reach the bar through the canvas host: another tool shows that tool's
// buttons, and a changed snap setting is read again: a guide takes the keep-edge button away from an
// edge brush, and turned off gives it back.
TEST_F(MainWindowKeysTest, TheKeyboardBarFollowsTheWindowsToolAndSnapChanges)
{
    ToolBarKeyboardlessSupport& bar = *window->findChild<ToolBarKeyboardlessSupport*>();
    window->setTool(0);
    bar.start(TKeyboardlessHost(&window->canvasHost()), window.get());
    EXPECT_FALSE(bar.vhParaMoveAction->isVisible());
    window->setTool(3);
    EXPECT_TRUE(bar.vhParaMoveAction->isVisible());
    EXPECT_FALSE(bar.gradVHAction->isVisible());
    window->setTool(5);
    EXPECT_FALSE(bar.vhParaMoveAction->isVisible());
    EXPECT_TRUE(bar.gradVHAction->isVisible());

    tolv::TBrushInfo* brush = window->canvasHost().currentBrush();
    ASSERT_NE(brush, nullptr);
    const tolv::TBrushInfo kept = *brush;
    brush->setKind(tolv::kBrushEdge);
    brush->alpha = 1.0;
    window->setTool(0);
    ASSERT_TRUE(bar.keepEdgeAction->isVisible());
    // The bar's tick enables it once a canvas is open.
    window->newDefaultCanvas();
    QTimerEvent tick(bar.timerId);
    QCoreApplication::sendEvent(&bar, &tick);
    ASSERT_TRUE(bar.keepEdgeAction->isEnabled());
    tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    snap.setMode(tolv::CMangaSnap::modeParallel);
    emit window->snapButtonUpdated(true);
    EXPECT_FALSE(bar.keepEdgeAction->isEnabled());
    snap.setMode(tolv::CMangaSnap::modeOff);
    emit window->snapButtonUpdated(false);
    EXPECT_TRUE(bar.keepEdgeAction->isEnabled());
    *brush = kept;
}

TEST_F(MainWindowKeysTest, TheFirstUndoCancelsAMaterialPasteTheNextUndoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString material = dir.filePath(QStringLiteral("tone.png"));
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(0xFF336699u);
    ASSERT_TRUE(picture.save(material, "PNG"));
    window->newDefaultCanvas();
    WidgetChild* child = window->currentChild();
    ASSERT_NE(child, nullptr);
    const int32_t layers = canvasEngine(*child).document->layers.count();
    window->groups().layer.onLayerAdd32();
    ASSERT_EQ(canvasEngine(*child).document->layers.count(), layers + 1);
    ASSERT_TRUE(window->canvasHost().surroundings().startMaterialPaste(child, material, 20, 10, false));
    ASSERT_TRUE(window->canvasHost().surroundings().materialPasteBar->isActive());

    window->groups().edit.onEditUndo();
    EXPECT_FALSE(window->canvasHost().surroundings().materialPasteBar->isActive());
    EXPECT_EQ(canvasEngine(*child).document->layers.count(), layers + 1);
    window->groups().edit.onEditUndo();
    EXPECT_EQ(canvasEngine(*child).document->layers.count(), layers);
}

TEST_F(MainWindowKeysTest, SnapGuidesStartForgottenAndComeBackOnlyWhenKept)
{
    const tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    EXPECT_EQ(snap.angleMemory, tolv::CMangaSnap::unsetAngle);
    EXPECT_EQ(snap.radialMemoryX, -1);
    EXPECT_FALSE(window->groups().snap.restoreSnapMode(tolv::CMangaSnap::modeOff));
}

TEST_F(MainWindowKeysTest, ASettingsFileThatCannotBeWrittenIsLogged)
{
    DialogDebug* debug = showDebugLog();
    debug->addLog->setChecked(true);
    debug->log->clear();
    window->canvasHost().settingsStore().setValue(QStringLiteral("newDialog/width"), 640);
    EXPECT_TRUE(window->canvasHost().flushSettings());
    EXPECT_TRUE(debug->log->toPlainText().isEmpty());
    // The data folder gives way to a plain file: nothing can be written beside Config.ini.
    QString folder = data;
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    window->canvasHost().settingsStore().setValue(QStringLiteral("newDialog/width"), 800);
    EXPECT_FALSE(window->canvasHost().flushSettings());
    EXPECT_TRUE(debug->log->toPlainText().contains(QStringLiteral("Config.ini not written")));
    window.reset();
    QFile::remove(folder);
}

} // namespace

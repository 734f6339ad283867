/*
 * Drives layer rotation, onion playback and printing through a real main window, with dialogs
 * answered by hooks so that nothing waits for a user. Each test starts from a shown window with a
 * current canvas and reads the outcome from that canvas's undo history, the player's counters or
 * the printed file. The long playback test replaces the millisecond clock before it creates the
 * dialog, steps it by hand together with the timer events, and takes it out again at the end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimerEvent>

#include "engine/base/elapsed_clock.h"
#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/file_commands.h"
#include "ui/commandgroups/layer_commands.h"
#include "ui/dialogs/dialog_layer_rotate.h"
#include "ui/dialogs/widget_layer_rotate.h"
#include "ui/features/onionplay/dialog_onion_play.h"
#include "ui/shell/window_groups.h"

class LayerDialogsTest : public FreshMainWindowTest {
protected:
    // The startup tick is called directly because no event loop runs here; it leaves the canvas
    // that the tests dereference without a check. A failed assertion in SetUp makes gtest skip the
    // test body, so a missing canvas ends in a message and not a crash.
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        window->show();
        window->startupTick();
        ASSERT_NE(window->currentChild(), nullptr);
    }
    // Looks up the current canvas on each call, so the reference belongs to whichever canvas is
    // current at that moment and there must be one.
    tolv::CMangaUndo& history() { return *canvasEngine(*window->currentChild()).history; }
};

TEST_F(LayerDialogsTest, RotateByZeroRecordsNothingAndAnAngleOneEntry)
{
    const int32_t before = history().getUndoCount();
    // Accepts the dialog without touching the angle it opened with.
    window->hooks().dialogRunner = [](QDialog&) { return true; };
    window->onLayerRotateDegree();
    EXPECT_EQ(history().getUndoCount(), before);

    window->hooks().dialogRunner = [](QDialog& dialog) {
        // The cast to a reference throws if the command ever runs another kind of dialog, so the
        // test fails instead of setting an angle on the wrong object.
        dynamic_cast<DialogLayerRotate&>(dialog).preview->setAngle(90.0);
        return true;
    };
    window->onLayerRotateDegree();
    EXPECT_EQ(history().getUndoCount(), before + 1);
    // With nothing undone, the entry just below the head is the one the rotation has recorded.
    EXPECT_TRUE(history().entryAt(history().getHead() - 1).name.empty());
    EXPECT_TRUE(canvasEngine(*window->currentChild()).document->isModified());

    // A preview angle with a refused dialog: the count must stay at before + 1, so turning the
    // preview alone commits nothing.
    window->hooks().dialogRunner = [](QDialog& dialog) {
        dynamic_cast<DialogLayerRotate&>(dialog).preview->setAngle(45.0);
        return false;
    };
    window->onLayerRotateDegree();
    EXPECT_EQ(history().getUndoCount(), before + 1);
}

namespace {

// Milliseconds reported to the playback code. The value moves only when the tick helper adds to
// it, so the measured frame rate does not depend on the speed of the machine.
int64_t onionNow = 0;
int64_t onionClock()
{
    return onionNow;
}

} // namespace

// Ticks driven by hand with a stepped clock: frame rate and " (cached)" in the title, each frame
// rendered once per round until the quality or the size changes.
TEST_F(LayerDialogsTest, OnionPlaybackRendersEachFrameOnceAndFreesItsCache)
{
    window->groups().layer.onLayerAdd32();
    window->groups().layer.onLayerAdd32();
    tolv::CMangaDocument& document = *canvasEngine(*window->currentChild()).document;
    int32_t background = 0;
    const int32_t frames = int32_t(document.getAnimation().getFrames(background).size());
    ASSERT_GE(frames, 2);
    tolv::setMsecClock(onionClock);
    DialogOnionPlay dialog([&document]() { return &document; });
    dialog.resize(480, 320);
    dialog.show();
    WidgetOnionFrame& player = *dialog.player;
    const auto tick = [&dialog] {
        // Steps of 125 ms give 1000 / 125 = 8 frames a second, the "8.0 fps" expected in the title
        // below.
        onionNow += 125;
        // The event carries the dialog's own timer id and is handled before sendEvent returns, so
        // the counters can be read right after a tick.
        QTimerEvent event(dialog.timerId());
        QApplication::sendEvent(&dialog, &event);
    };
    for (int32_t i = 0; i < frames; ++i)
        tick();
    EXPECT_EQ(player.rendered, frames);
    EXPECT_FALSE(player.fromCache);
    EXPECT_FALSE(dialog.windowTitle().contains(QStringLiteral("cached")));
    // One tick past a full round. With 3 frames, ticks 1 to 3 render and tick 4 finds its frame in
    // the cache, so rendered stays at 3.
    tick();
    EXPECT_TRUE(player.fromCache);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("8.0 fps (cached)"));
    EXPECT_EQ(player.rendered, frames);
    EXPECT_GT(player.cache.bytes(), 0u);

    // High Quality toggled: one more round of rendering, then copies again.
    dialog.quality->click();
    EXPECT_EQ(player.cache.bytes(), 0u);
    for (int32_t i = 0; i < frames; ++i)
        tick();
    EXPECT_EQ(player.rendered, 2 * frames);
    tick();
    EXPECT_TRUE(player.fromCache);

    // A resize renders again at the new size and drops the old frames at once.
    // The layout moves the player at once; no event loop runs, so the playback timer stays quiet.
    dialog.resize(640, 480);
    dialog.layout()->activate();
    EXPECT_EQ(player.cache.bytes(), 0u);
    tick();
    // A single tick at the new size renders a single frame: with 3 frames the count goes from 6 to
    // 7.
    EXPECT_EQ(player.rendered, 2 * frames + 1);

    dialog.close();
    // The dialog object lives until the end of the test, so the empty cache comes from the close
    // and not from a destructor.
    EXPECT_EQ(player.cache.bytes(), 0u);
    tolv::setMsecClock(nullptr);
}

TEST_F(LayerDialogsTest, OnionPlaybackOfOneFrameShowsItEveryTick)
{
    tolv::CMangaDocument& document = *canvasEngine(*window->currentChild()).document;
    int32_t background = 0;
    ASSERT_EQ(document.getAnimation().getFrames(background).size(), 1u);
    DialogOnionPlay dialog([&document]() { return &document; });
    dialog.resize(480, 320);
    dialog.show();
    // Advances the player directly, without timer or clock: the first call renders, the other two
    // reuse that image.
    for (int i = 0; i < 3; ++i)
        dialog.player->advance(true);
    EXPECT_EQ(dialog.player->rendered, 1);
    EXPECT_TRUE(dialog.player->fromCache);
    // The canvas fitted into the player, keeping its aspect.
    const WidgetOnionFrame& player = *dialog.player;
    const tolv::CImage32& shown = player.frameImage;
    ASSERT_GT(shown.width, 0);
    // One side fills the view and neither exceeds it, which is the largest fit. A 1600 by 1200
    // canvas in a 480 by 300 view would show as 400 by 300, with the height as the limit.
    EXPECT_TRUE(shown.width == player.view.width || shown.height == player.view.height);
    EXPECT_LE(shown.width, player.view.width);
    EXPECT_LE(shown.height, player.view.height);
    // Whole pixel sizes shift the ratio a little, hence the tolerance.
    EXPECT_NEAR(double(shown.width) / shown.height, double(document.width) / document.height, 0.02);
    EXPECT_EQ(DialogOnionPlay::intervalOf(0), 33);
    EXPECT_EQ(DialogOnionPlay::intervalOf(9), 500);
    EXPECT_EQ(DialogOnionPlay::intervalOf(10), 500);
}

TEST_F(LayerDialogsTest, PrintWarnsWithoutAPrinterAndPrintsOnTheGivenOne)
{
    std::vector<QString> warned;
    setCanvasBox([&warned](const TCanvasBoxRequest& request) {
        warned.push_back(request.text);
        return QMessageBox::Ok;
    });
    int dialogs = 0;
    window->hooks().dialogRunner = [&dialogs](QDialog&) {
        ++dialogs;
        return true;
    };
    // An empty pointer means that no printer could be had; the command must then warn once and
    // never reach the print dialog.
    window->groups().file.printerSource = [] { return std::unique_ptr<QPrinter>(); };
    window->onFilePrint();
    EXPECT_EQ(warned, std::vector<QString>{QStringLiteral("Failed to obtain the printer.")});
    EXPECT_EQ(dialogs, 0);

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    // Makes a new printer for each call and hands its ownership to the command. Output to a PDF
    // file needs no printing device.
    window->groups().file.printerSource = [pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setResolution(300);
        return printer;
    };
    window->onFilePrint();
    EXPECT_EQ(dialogs, 1);
    // QFileInfo gives size 0 for a missing file too, so this catches both a file never written and
    // an empty one.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

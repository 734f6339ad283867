#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/script/script_source.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/filter_commands.h"
#include "ui/common/file_dialogs.h"
#include "ui/filters/dialog_filter_noise_perlin.h"
#include "ui/filters/dialog_filter_opacity.h"
#include "ui/filters/dialog_gauss.h"
#include "ui/filters/dialog_wagara.h"
#include "ui/shell/window_groups.h"

namespace {

class FilterDialogCommandsTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        // Recording the request and answering at once keeps a message box from blocking the test,
        // and leaves its texts to be checked after the command.
        setCanvasBox([this](const TCanvasBoxRequest& box) {
            boxes.push_back(box);
            return QMessageBox::Ok;
        });
    }
    void TearDown() override
    {
        setOpenFileDialog({});
        FreshMainWindowTest::TearDown();
    }
    // A fresh canvas whose active layer is a new 32-bit one, red in (10, 10)-(30, 30).
    tolv::CMangaLayer* redLayer()
    {
        canvas = window->newDefaultCanvas();
        EXPECT_NE(canvas, nullptr);
        canvasEngine(*canvas).event->addLayer(32);
        tolv::CMangaLayer* layer = canvasEngine(*canvas).document->getActiveLayer();
        // The last two sizes are width and height, so the square covers pixels 10 to 29 each way.
        // (10, 10) is its corner, next to unpainted pixels, where a blur must show; (15, 15) lies
        // well inside.
        layer->image32.fillRect(10, 10, 20, 20, 0xFFFF0000u);
        return layer;
    }
    // Tests compare this with a count taken after redLayer(), so whatever adding the layer
    // recorded does not matter.
    int entries() const { return canvasEngine(*canvas).history->getUndoCount(); }
    // The file dialog answers with a script holding the text.
    void chooseScript(const QByteArray& text)
    {
        // Each call reuses the same path. Opening with WriteOnly truncates the file, so a second
        // script replaces the first one completely.
        const QString path = folder.filePath(QStringLiteral("filter.fs"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // Closing writes out the buffered text before the command opens the same file.
        file.close();
        setOpenFileDialog([path](QWidget*, const QString&, const QString&, const QString& filter) {
            EXPECT_EQ(filter, QStringLiteral("Filter Script (*.fs *.lua)"));
            return path;
        });
    }

    QTemporaryDir folder;
    WidgetChild* canvas = nullptr;
    std::vector<TCanvasBoxRequest> boxes;
};

TEST_F(FilterDialogCommandsTest, WithoutADocumentNothingOpens)
{
    bool opened = false;
    // If a dialog did open, its event loop would run this timer, which notes it and closes the
    // dialog so that the test cannot hang.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    window->groups().filter.onFilterGauss();
    window->groups().filter.onFilterLevel();
    window->groups().filter.onFilterScript();
    // With no dialog the timer is still pending here. It has to run before the check, and before
    // the local flag it refers to goes out of scope.
    QApplication::processEvents();
    EXPECT_FALSE(opened);
}

TEST_F(FilterDialogCommandsTest, ADialogCommandAppliesOnOkAndDropsThePreview)
{
    tolv::CMangaLayer* layer = redLayer();
    const int before = entries();
    // Queued before the command because the call below blocks until the dialog is closed. A failed
    // ASSERT in here leaves only the lambda, not the test.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<DialogGauss*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QSlider*>()->setValue(4);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    window->groups().filter.onFilterGauss();
    EXPECT_EQ(entries(), before + 1);
    EXPECT_NE(layer->image32.getPixel32(10, 10), 0xFFFF0000u);
    EXPECT_FALSE(canvasEngine(*canvas).view->preview.isCaptured());
}

// The one-value dialogs run through the same frame: a Cancel after their preview leaves the layer and the
// history as they were and the canvas showing the layer, not the last preview.
TEST_F(FilterDialogCommandsTest, AOneValueDialogsCancelDropsItsPreview)
{
    tolv::CMangaLayer* layer = redLayer();
    const int before = entries();
    bool previewed = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<DialogFilterColorPosterization*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Read while the dialog is still open. Without it, the final check that no preview is
        // captured would also pass if there had never been one.
        previewed = canvasEngine(*canvas).view->preview.isCaptured();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    window->groups().filter.onFilterPosterize();
    EXPECT_TRUE(previewed);
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(layer->image32.getPixel32(10, 10), 0xFFFF0000u);
    EXPECT_FALSE(canvasEngine(*canvas).view->preview.isCaptured());
}

// The noise dialog filters in its own OK, inside its undo group; the pattern fill leaves its filter
// entry and the fill's; both drop the preview.
TEST_F(FilterDialogCommandsTest, NoiseAndPatternCommandsOpenTheirDialogs)
{
    tolv::CMangaLayer* layer = redLayer();
    const int before = entries();
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<DialogFilterNoisePerlin*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->accept();
    });
    window->groups().filter.onFilterPerlinNoise();
    // Counts add up over both halves of the test: the noise command leaves three entries, and the
    // pattern fill two more, giving before + 5 below.
    EXPECT_EQ(entries(), before + 3);
    EXPECT_NE(layer->image32.getPixel32(10, 10), 0xFFFF0000u);
    EXPECT_FALSE(canvasEngine(*canvas).view->preview.isCaptured());
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<DialogWagara*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    window->groups().filter.onFilterWagara();
    EXPECT_EQ(entries(), before + 5);
    // The entry just below the head is the latest one, so this also checks the order: the filter's
    // entry first, the fill's after it.
    EXPECT_EQ(canvasEngine(*canvas).history->entryAt(canvasEngine(*canvas).history->getHead() - 1).name,
              "Fill (Texture)");
    EXPECT_FALSE(canvasEngine(*canvas).view->preview.isCaptured());
}

TEST_F(FilterDialogCommandsTest, AScriptRunsAsOneStepAndItsErrorIsShown)
{
    tolv::CMangaLayer* layer = redLayer();
    const int before = entries();
    chooseScript("function main() fs_inverse() end");
    window->groups().filter.onFilterScript();
    // Inverting flips each colour byte and keeps alpha: 0xFFFF0000 becomes 0xFF00FFFF.
    EXPECT_EQ(layer->image32.getPixel32(15, 15), 0xFF00FFFFu);
    EXPECT_EQ(entries(), before + 1);
    EXPECT_TRUE(boxes.empty());
    // A single undo has to bring the red back, which shows that the one entry holds the script's
    // whole change.
    ASSERT_TRUE(canvas->undo());
    EXPECT_EQ(layer->image32.getPixel32(15, 15), 0xFFFF0000u);

    chooseScript("function main() error('no way') end");
    window->groups().filter.onFilterScript();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("A system error has occurred. /nThe process cannot be completed."));
    EXPECT_TRUE(boxes[0].informativeText.contains(QStringLiteral("no way")));

    // A script that does not compile, or a file beyond the size bound, changes nothing.
    const int afterFailure = entries();
    chooseScript("function main(");
    window->groups().filter.onFilterScript();
    // One byte past the bound. Spaces alone are no syntax error, so the refusal can only come from
    // the size.
    chooseScript(QByteArray(int(tolv::kMaxScriptBytes) + 1, ' '));
    window->groups().filter.onFilterScript();
    // The list keeps growing through the test: index 0 is the runtime error, 1 the script that
    // does not compile, 2 the oversized file.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2].informativeText, QStringLiteral("script file too large"));
    EXPECT_EQ(entries(), afterFailure);
    EXPECT_EQ(layer->image32.getPixel32(15, 15), 0xFFFF0000u);
}

} // namespace

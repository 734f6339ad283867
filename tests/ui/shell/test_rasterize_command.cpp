/*
 * Drives the rasterize command on a small known page and checks the canvas it makes, the area
 * choice it offers and the prompts that can stop it. The fixture prepares the page, and its helper
 * installs a dialog runner that fills in the form, runs the command and picks up the new current
 * canvas. The tests then compare that canvas with the source, which stays reachable through the
 * fixture after the current canvas changes. Two tests also replace the message box handlers, to
 * cancel or refuse the command before its dialog appears.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_event.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/layer_commands.h"
#include "ui/dialogs/dialog_raster.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/shell/window_groups.h"

namespace {

// A 200 x 100 colour page at 600 dpi with a black block at (10, 20) of 30 x 40.
class RasterizeCommandTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        window->show();
        window->startupTick();
        source = window->currentChild();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // source without checking it again.
        ASSERT_NE(source, nullptr);
        ASSERT_TRUE(source->initDocument(200, 100, 600, 2));
        // The block covers x 10 to 39 and y 20 to 59, so (15, 25) lies inside it and (150, 80)
        // outside.
        document().getActiveLayer()->image32.fillRect(10, 20, 30, 40, 0xff000000u);
    }

    tolv::CMangaDocument& document() { return *canvasEngine(*source).document; }

    // File > Rasterize answered with the output and area indexes; returns the canvas it made, or
    // null when none was made. enabledArea gets whether the area row was offered.
    WidgetChild* rasterize(int output, int area = 0, bool* enabledArea = nullptr)
    {
        // The runner must be in place before the command runs. It captures by copy because it
        // stays installed after this helper returns.
        window->hooks().dialogRunner = [=](QDialog& shown) {
            // The cast to a reference throws std::bad_cast for any other dialog, so a wrong one
            // fails the test.
            auto& dialog = dynamic_cast<DialogRaster&>(shown);
            if (enabledArea)
                *enabledArea = dialog.areaBox->isEnabled() && dialog.areaLabel->isEnabled();
            // Both indexes are set even when the area row is disabled, which lets a test pass an
            // area that the command must ignore.
            dialog.outputBox->setCurrentIndex(output);
            dialog.areaBox->setCurrentIndex(area);
            return true;
        };
        window->onFileRasterize();
        // A new canvas is recognised by having become the current one, so source must be current
        // when the command starts.
        WidgetChild* made = window->currentChild();
        return made == source ? nullptr : made;
    }

    WidgetChild* source = nullptr;
};

TEST_F(RasterizeCommandTest, GrayscaleMakesOneEightBitLayerAndLeavesTheSourceAlone)
{
    const int32_t layers = document().countNonFolderLayers();
    const int32_t entries = canvasEngine(*source).history->getUndoCount();
    // Starts as the opposite of the expected value, so the check below also fails if the dialog
    // never ran.
    bool area = true;
    WidgetChild* made = rasterize(DialogRaster::outputGray, 0, &area);
    ASSERT_NE(made, nullptr);
    // No comic guide: the area row is not offered and the whole canvas is taken.
    EXPECT_FALSE(area);
    const tolv::CMangaDocument& result = *canvasEngine(*made).document;
    EXPECT_EQ(result.width, 200);
    EXPECT_EQ(result.height, 100);
    EXPECT_EQ(result.getDpi(), 600u);
    ASSERT_EQ(result.countNonFolderLayers(), 1);
    const tolv::CMangaLayer& layer = *result.getLayer(0);
    EXPECT_EQ(layer.kind, tolv::CMangaLayer::kind8);
    EXPECT_NE(layer.image8.getPixel8(15, 25), layer.image8.getPixel8(150, 80));
    EXPECT_EQ(document().countNonFolderLayers(), layers);
    EXPECT_EQ(canvasEngine(*source).history->getUndoCount(), entries);
    EXPECT_FALSE(result.comicGuide.present);
}

TEST_F(RasterizeCommandTest, ASelectionCropsWhateverTheAreaSays)
{
    tolv::TComicGuide& guide = document().comicGuide;
    guide.present = 1;
    guide.visible = 1;
    canvasEngine(*source).event->selectRect(10, 20, 30, 40, 30, 40, 0);
    bool area = true;
    WidgetChild* made = rasterize(DialogRaster::outputMono, DialogRaster::areaTrimMarks, &area);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(area);
    const tolv::CMangaDocument& result = *canvasEngine(*made).document;
    // The trim marks area was chosen too, but the size follows the 30 x 40 selection, not the 200
    // x 100 page.
    EXPECT_EQ(result.width, 30);
    EXPECT_EQ(result.height, 40);
    ASSERT_EQ(result.countNonFolderLayers(), 1);
    EXPECT_EQ(result.getLayer(0)->kind, tolv::CMangaLayer::kind1);
    // The guide comes along, hidden.
    EXPECT_TRUE(result.comicGuide.present);
    EXPECT_FALSE(result.comicGuide.visible);
}

TEST_F(RasterizeCommandTest, AVisibleGuideOffersTheAreaAndBleedTakesTheWholeCanvas)
{
    tolv::TComicGuide& guide = document().comicGuide;
    guide.present = 1;
    guide.visible = 1;
    bool area = false;
    WidgetChild* made = rasterize(DialogRaster::outputColor, DialogRaster::areaBleed, &area);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(area);
    EXPECT_EQ(canvasEngine(*made).document->width, 200);
    EXPECT_EQ(canvasEngine(*made).document->height, 100);
    EXPECT_EQ(canvasEngine(*made).document->getLayer(0)->kind, tolv::CMangaLayer::kind32);
}

TEST_F(RasterizeCommandTest, AnEditedCloudImageAsksFirstAndCancelStops)
{
    window->groups().layer.onLayerAdd32();
    ASSERT_TRUE(source->hasUnsavedChanges());
    document().artworkId = 7;
    std::vector<TCanvasBoxRequest> asked;
    setCanvasBox([&](const TCanvasBoxRequest& request) {
        asked.push_back(request);
        return QMessageBox::Cancel;
    });
    bool dialogShown = false;
    // The assignment also returns true, so a dialog shown by mistake would be accepted and not
    // just recorded.
    window->hooks().dialogRunner = [&](QDialog&) { return dialogShown = true; };
    window->onFileRasterize();
    // Fatal, because the next lines read asked[0].
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, QStringLiteral("This image has been edited"));
    EXPECT_EQ(asked[0].defaultButton, QMessageBox::Cancel);
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(window->currentChild(), source);

    setCanvasBox([](const TCanvasBoxRequest&) { return QMessageBox::Yes; });
    EXPECT_NE(rasterize(DialogRaster::outputColor), nullptr);
}

TEST_F(RasterizeCommandTest, AReaderOfTheCloudImageIsRefusedWithAWarning)
{
    // The raw pointer is kept to change the permission later; source owns the image once reset
    // takes it.
    auto* image = new Kesv::Illustration(77);
    image->setRequesterPermission(1);
    source->cloudImage.reset(image);
    QStringList warned;
    // The previous runner is kept for the end of the test, since this one refers to the local
    // list. The checks in between are non-fatal, so a failed one still reaches the restore.
    const TCloudBoxRunner kept = setCloudBoxRunner([&](QMessageBox& box) {
        warned << box.informativeText();
        return int(QMessageBox::Ok);
    });
    bool dialogShown = false;
    window->hooks().dialogRunner = [&](QDialog&) { return dialogShown = true; };
    window->onFileRasterize();
    EXPECT_EQ(warned, QStringList{QStringLiteral("Permission denied")});
    EXPECT_FALSE(dialogShown);

    // A writer goes on to the dialog.
    image->setRequesterPermission(2);
    EXPECT_NE(rasterize(DialogRaster::outputColor), nullptr);
    // Still one entry, so the second run raised no new warning.
    EXPECT_EQ(warned.size(), 1);
    setCloudBoxRunner(kept);
}

} // namespace

/*
 * Drives the mosaic dialog over a small canvas to pin down what surrounds a filter: previewing,
 * applying, cancelling, undo, refresh requests and the remembered place and size. Modal tests hand
 * their clicks to whenModal() before calling runFilterDialog(), so that they act on the active
 * modal dialog. The other tests build the dialog on window->current and call it directly. Results
 * are read from the layer's pixels, the undo count, the view's preview capture and the recorded
 * refreshes.
 */
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>

#include "tests/ui/filters/filter_test_support.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/filters/dialog_mosaic.h"
#include "ui/filters/filter_dialog_frame.h"

using namespace filter_test;

class FilterFrameTest : public FilterDialogTest {};

namespace {

// Returns the first spin box found below the dialog, so it relies on that one being the cell size.
// The callers use the pointer unchecked.
QSpinBox* mosaicSpin(DialogMosaic& dialog)
{
    return dialog.findChild<QSpinBox*>();
}

void pressButton(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    // Clicking the real button runs the dialog's own accept or reject wiring.
    dialog.findChild<QDialogButtonBox*>()->button(which)->click();
}

} // namespace

TEST_F(FilterFrameTest, WithoutACanvasTheDialogDoesNothing)
{
    DialogMosaic dialog(window->current);
    dialog.updatePreview();
    dialog.applyToLayer();
    EXPECT_EQ(dialog.canvas(), nullptr);
    open(64, 48);
    window->current = nullptr;
    dialog.applyToLayer();
    EXPECT_EQ(undoCount(), 0);
    EXPECT_FALSE(view().preview.isCaptured());
}

TEST_F(FilterFrameTest, CancelAfterPreviewsLeavesTheLayerAndTheHistory)
{
    open(64, 48);
    const std::vector<uint32_t> before = pixels(layer().image32);
    bool previewed = false;
    // An ASSERT that fails in the lambda leaves only the lambda. previewed therefore starts false
    // and is checked after the dialog has closed.
    whenModal([&] {
        auto* dialog = qobject_cast<DialogMosaic*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        mosaicSpin(*dialog)->setValue(5);
        mosaicSpin(*dialog)->setValue(9);
        // Read while the dialog is open, because closing drops the capture.
        previewed = view().preview.isCaptured() && pixels(view().preview.image32) != before;
        pressButton(*dialog, QDialogButtonBox::Cancel);
    });
    runFilterDialog<DialogMosaic>(*canvas);
    EXPECT_TRUE(previewed);
    EXPECT_EQ(pixels(layer().image32), before);
    EXPECT_EQ(undoCount(), 0);
    EXPECT_FALSE(view().preview.isCaptured());
    EXPECT_TRUE(window->refreshes.empty());
}

TEST_F(FilterFrameTest, OkWithASelectionIsOneUndoEntryOverItsBounds)
{
    open(64, 48);
    const std::vector<uint32_t> before = pixels(layer().image32);
    tolv::CImageTile<tolv::CImage8>& mask = document().activeSelectionMask()->mask;
    // Selects x 16..39 and y 8..23, a 24 by 16 block that lines up with cells of 8.
    for (int32_t y = 8; y < 24; ++y)
        for (int32_t x = 16; x < 40; ++x)
            mask.setPixel(x, y, 255);
    whenModal([&] {
        auto* dialog = qobject_cast<DialogMosaic*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        mosaicSpin(*dialog)->setValue(8);
        pressButton(*dialog, QDialogButtonBox::Ok);
    });
    runFilterDialog<DialogMosaic>(*canvas);
    ASSERT_EQ(undoCount(), 1);
    // The head is the position after the newest entry: with one entry recorded it is 1, and the
    // entry is at 0.
    const tolv::TMangaUndoEntry& entry =
        canvasEngine(*canvas).history->entryAt(canvasEngine(*canvas).history->getHead() - 1);
    EXPECT_EQ(entry.name, std::string());
    // The undo entry keeps whole tiles of the region; the region is the selection's content bounds.
    const std::vector<uint32_t> after = pixels(layer().image32);
    for (int32_t y = 0; y < 48; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            const bool inside = x >= 16 && x < 40 && y >= 8 && y < 24;
            if (!inside) {
                EXPECT_EQ(after[size_t(y * 64 + x)], before[size_t(y * 64 + x)]) << x << "," << y;
            }
        }
    // Cell (16..23, 8..15) takes one colour.
    EXPECT_EQ(layer().image32.getPixel32(16, 8), layer().image32.getPixel32(23, 15));
    // Without this an apply that wrote nothing would pass the loop above.
    EXPECT_NE(after, before);
    EXPECT_EQ(window->refreshes, std::vector<uint32_t>({0x21u}));
    EXPECT_FALSE(view().preview.isCaptured());
    ASSERT_TRUE(canvas->undo());
    EXPECT_EQ(pixels(layer().image32), before);
}

// OK is the one apply for every dialog: cells over a layer of one colour change no pixel, so the step is
// taken back, nothing asks for a refresh, and the capture is still dropped.
TEST_F(FilterFrameTest, OkThatChangesNoPixelLeavesNoStepAndNoRefresh)
{
    open(64, 48);
    tolv::CMangaLayer& plain = layer();
    for (int32_t y = 0; y < 48; ++y)
        for (int32_t x = 0; x < 64; ++x)
            plain.image32.setPixel(x, y, 0xFF336699u);
    plain.rebuildPyramid();
    whenModal([&] {
        auto* dialog = qobject_cast<DialogMosaic*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        mosaicSpin(*dialog)->setValue(8);
        pressButton(*dialog, QDialogButtonBox::Ok);
    });
    runFilterDialog<DialogMosaic>(*canvas);
    EXPECT_EQ(undoCount(), 0);
    EXPECT_TRUE(window->refreshes.empty());
    EXPECT_FALSE(view().preview.isCaptured());
    EXPECT_EQ(layer().image32.getPixel32(5, 5), 0xFF336699u);
}

TEST_F(FilterFrameTest, PreviewCellsShrinkWithTheZoomsLevel)
{
    open(256, 192);
    struct TCase {
        double zoom;
        double scale;
        int32_t cell;
    };
    // In these cases the scale is the smallest power of two not below the zoom, and the cell is 16
    // times the scale: zoom 0.4 gives 0.5 and 8, zoom 0.05 gives 1/16 and 1.
    for (const TCase c : {TCase{1.0, 1.0, 16}, TCase{0.4, 0.5, 8}, TCase{0.25, 0.25, 4}, TCase{0.05, 1.0 / 16, 1}}) {
        view().control.setZoomKeepCenter(c.zoom);
        DialogMosaic dialog(window->current);
        mosaicSpin(dialog)->setValue(16);
        dialog.updatePreview();
        const tolv::CMangaPreview& preview = view().preview;
        ASSERT_TRUE(preview.isCaptured());
        EXPECT_DOUBLE_EQ(preview.scale, c.scale) << c.zoom;
        // A fresh capture of the same place holds the unfiltered pixels.
        tolv::CMangaPreview fresh(&view());
        fresh.capture(filterPreviewMargin);
        const std::vector<uint32_t> filtered = pixels(preview.image32);
        const std::vector<uint32_t> plain = pixels(fresh.image32);
        // A cell of one pixel keeps its own colour, so the preview equals the plain capture and
        // the checks below would fail.
        if (c.cell == 1) {
            EXPECT_EQ(filtered, plain) << c.zoom;
            continue;
        }
        // Cells anchored at the layer's origin take one colour; neighbouring cells differ.
        const tolv::CImageTile<tolv::CImage32>& image = preview.image32;
        // The third cell each way: for cells of 16 it spans 32..47, and its right neighbour starts
        // at 48.
        const int32_t cx = c.cell * 2;
        const int32_t cy = c.cell * 2;
        EXPECT_EQ(image.getPixel32(cx, cy), image.getPixel32(cx + c.cell - 1, cy + c.cell - 1)) << c.zoom;
        EXPECT_NE(image.getPixel32(cx, cy), image.getPixel32(cx + c.cell, cy)) << c.zoom;
        EXPECT_NE(filtered, plain) << c.zoom;
    }
}

TEST_F(FilterFrameTest, APlaceAndTheSizeAreKeptForTheRun)
{
    open(64, 48);
    {
        DialogMosaic dialog(window->current);
        dialog.show();
        // The position that puts the dialog's middle on the window's middle. The check at the end
        // uses the same expression, so integer rounding affects both alike.
        const QPoint centred = window->geometry().center() - dialog.rect().center();
        EXPECT_EQ(dialog.pos(), centred);
        dialog.move(centred + QPoint(37, 11));
        mosaicSpin(dialog)->setValue(40);
        dialog.hide();
    }
    // A new object, so the size and the offset from the window's centre must outlive the first
    // dialog. The size is there before show(); the position is checked after it.
    DialogMosaic again(window->current);
    EXPECT_EQ(again.cellSize(), 40);
    again.show();
    EXPECT_EQ(again.pos(), window->geometry().center() - again.rect().center() + QPoint(37, 11));
    again.hide();
}

TEST_F(FilterFrameTest, AKindTheFilterDoesNotTakeRecordsNothing)
{
    open(64, 48, tolv::CMangaLayer::kind1);
    DialogMosaic dialog(window->current);
    dialog.updatePreview();
    dialog.applyToLayer();
    EXPECT_EQ(undoCount(), 0);
}

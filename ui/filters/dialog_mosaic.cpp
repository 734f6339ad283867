/*
 * Offers one cell size in a spin box and runs the same mosaic kernel for the preview and for the
 * layer. The preview scales the cell down with its capture, while applying uses the full size. The
 * size is kept in a function static that the constructor reads and rememberValues writes.
 */
#include "ui/filters/dialog_mosaic.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "app/app_context.h"
#include "engine/document/manga_layer.h"
#include "engine/view/manga_preview.h"
#include "ui/filters/filter_slider_row.h"

namespace {

enum MosaicText { mosaicTitleText = 0, mosaicSizeText = 1 };
constexpr double mosaicWidthHint = 200;

int& mosaicRememberedSize()
{
    static int size = DialogMosaic::initialSize;
    return size;
}

// Cells of the preview shrink with the capture's scale, never below one pixel.
int32_t mosaicPreviewCell(int size, double scale)
{
    // The product is cut, not rounded: size 10 at scale 0.25 gives 2, and size 3 gives 0, which is
    // raised to 1.
    return std::max(1, int32_t(size * scale));
}

// The described kernels take the cell side alone: no whole cells, each pixel follows its own selection byte.
void mosaicRun(const tolv::CFilterApplier& applier, int32_t kind, tolv::CImageTile<tolv::CImage32>& image32,
               tolv::CImageTile<tolv::CImage8>& image8, int32_t cell)
{
    const double values[] = {double(cell)};
    runDescribedByDepth(tolv::filterDescription(tolv::EFilterId::mosaic), applier, kind, image32, image8, values);
}

} // namespace

DialogMosaic::DialogMosaic(WidgetChild* canvas) : DialogFilterFrame(tolv::EFilterId::mosaic, canvas)
{
    setPreviewsAtFullSize(true);
    const AppContext& context = AppContext::instance();
    setWindowTitle(context.mosaicText(mosaicTitleText));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel(context.mosaicText(mosaicSizeText), this), 1);
    spin_ = new QSpinBox(this);
    // The range has to come before the value, because QSpinBox clamps to its current range, 0 to
    // 99 by default. The signal is connected further down, so restoring the size draws no preview
    // during construction.
    setFilterRange(*spin_, filter().parameter(0));
    spin_->setValue(mosaicRememberedSize());
    spin_->setAttribute(Qt::WA_InputMethodEnabled, false);
    row->addWidget(spin_, 3);
    layout->addLayout(row);
    addOkCancelRow(*this, *layout);
    connect(spin_, &QSpinBox::valueChanged, this, &DialogMosaic::onSpinChange);
}

QSize DialogMosaic::sizeHint() const
{
    return filterDialogSizeHint(mosaicWidthHint);
}

int DialogMosaic::cellSize() const
{
    return spin_->value();
}

int DialogMosaic::rememberedSize()
{
    return mosaicRememberedSize();
}

// With a preview below full size the change goes through requestPreview; otherwise it is drawn at
// once.
void DialogMosaic::onSpinChange(int)
{
    if (previewsBelowFullSize())
        requestPreview();
    else
        updatePreview();
}

// The cell size is read when the run executes, and run.scale fits it to the captured pixels.
void DialogMosaic::updatePreview()
{
    previewWith([this](TFilterPreviewRun& run) {
        mosaicRun(run.applier, run.layerKind, run.image32, run.image8, mosaicPreviewCell(cellSize(), run.scale));
    });
}

// With a side of 10, a pixel at one end of its cell depends on pixels up to 9 away, so 10 covers
// it with one to spare.
int32_t DialogMosaic::previewReach() const
{
    // A pixel's cell, anchored at the layer's origin, ends at most a side less one away.
    return cellSize();
}

void DialogMosaic::applyToLayer()
{
    applyWith(FilterProgress::none, [this](TLayerFilterRun& run) {
        mosaicRun(run.applier, run.layer.kind, run.layer.image32, run.layer.image8, cellSize());
    });
}

void DialogMosaic::rememberValues()
{
    mosaicRememberedSize() = cellSize();
}

// Changes only the kept size; the spin box of an open dialog stays as it is, and its
// rememberValues would store that value again.
void DialogMosaic::resetRemembered()
{
    mosaicRememberedSize() = initialSize;
}

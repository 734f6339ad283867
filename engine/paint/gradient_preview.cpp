/*
 * Draws a preview of the current gradient in three steps: settle the shape and repeat mode, place
 * the gradient line in proportion to the image, then draw. The drawing goes through a colour table
 * built from the gradient's anchors for one colour mode, and straight from the foreground and
 * background colours for the others.
 */
#include "engine/paint/gradient_preview.h"

#include "engine/colour/gradient_draw.h"
#include "engine/colour/gradient_table_draw.h"
#include "engine/paint/redud_state.h"

namespace tolv {

namespace {

constexpr int32_t kGradientPreviewTableKind = 3;

} // namespace

void renderGradientPreview(CImage32& image, CMangaRedudState& state, TGradient& gradient)
{
    image.fillChecker(0xffffffffu, 0xffd0d0d0u, 8);
    const int32_t kind = state.gradientColorMode;
    // This has to come before the two reads below, since the geometry is chosen from them.
    if (kind == kGradientPreviewTableKind) {
        state.gradientShape = gradient.type();
        state.gradientEdgeMode = gradient.wrap();
    }
    const int32_t shape = state.gradientShape;
    const int32_t repeat = state.gradientEdgeMode;
    const double w = image.width;
    const double h = image.height;
    TGradientParam geometry;
    if (shape == 1)
        geometry.set(int32_t(0.2 * w), int32_t(0.2 * h), int32_t(0.6 * w), int32_t(0.8 * h), shape, repeat);
    else if (repeat != 0)
        geometry.set(int32_t(0.2 * w), int32_t(0.5 * h), int32_t(0.8 * w), int32_t(0.5 * h), shape, repeat);
    else
        geometry.set(0, int32_t(0.5 * h), image.width, int32_t(0.5 * h), shape, repeat);
    const TRect whole(0, 0, image.width, image.height);
    if (kind == kGradientPreviewTableKind) {
        // Without a table the checkerboard is left as it is.
        if (gradient.buildTable(state.gradientTable, state.getForeColor(), state.getBackColor()))
            drawGradientWithTable(image, nullptr, whole, 0, 0, geometry, state.gradientTable, noProgressCallback());
        return;
    }
    drawGradient(image, nullptr, whole, 0, 0, geometry, state.getForeColor(), state.getBackColor(), kind,
                 noProgressCallback());
}

} // namespace tolv

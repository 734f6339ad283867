/*
 * Renders a single 128-pixel tile of a layered document and holds it, pixel by pixel, to the same
 * area cut from a composite of the whole page.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/document/document_composite.h"
#include "engine/render/render_document_tile.h"
#include "tests/engine/document/composite_test_support.h"

namespace {

TEST(RenderDocumentTile, OneTileOfTheCompositeOrNothing)
{
    compositetest::CompositeDoc c(300, 290);
    compositetest::buildRichStack(c);
    tolv::CImage32 full(300, 290);
    tolv::compositeLayers(c.doc, full, 1.0, 0xffffffffu);
    tolv::TRenderOptions options;
    options.background = 0xffffffffu;

    tolv::CImage32 tile(128, 128);
    // Tile indices count columns then rows, so (1, 2) starts at pixel (128, 256), leaving 34 of
    // its rows on the page.
    tolv::renderDocumentTile(c.doc, tile, options, 1, 2);
    // Tile (1, 2) reaches past the page's bottom (290 rows): only its rows inside compare.
    for (int32_t y = 0; y < 290 - 256; ++y)
        for (int32_t x = 0; x < 128; ++x)
            ASSERT_EQ(tile.getPixel(x, y), full.getPixel(x + 128, y + 256)) << x << ", " << y;

    tolv::CImage32 half(128, 64);
    // This pattern must survive, since 128 x 64 is no full tile.
    half.fillRect(0, 0, 128, 64, 0x12345678u);
    tolv::renderDocumentTile(c.doc, half, options, 0, 0);
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 128; ++x)
            ASSERT_EQ(half.getPixel(x, y), 0x12345678u) << x << ", " << y;
}

} // namespace

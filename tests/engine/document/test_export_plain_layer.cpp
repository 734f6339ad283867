#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/base/thread_count.h"
#include "engine/composite/export_plain_layer.h"
#include "engine/document/document_composite.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/engine/document/composite_test_support.h"
#include "tests/engine/document/export_tiles_expect.h"

using compositetest::CompositeDoc;
using tolv::CImage32;
using tolv::CImageTile;
using tolv::CMangaLayer;
using tolv::TRenderOptions;

namespace {

constexpr uint32_t plainGreen = 0xff00ff00u;

// Pixel (x, y) of a tile with every kind of alpha: transparent, opaque, 128 and varied.
uint32_t plainMixedPixel(int32_t x, int32_t y)
{
    const uint32_t colour = (uint32_t(x) * 0x010203u + uint32_t(y) * 0x030201u) & 0x00ffffffu;
    const uint32_t alphas[] = {0u, 255u, uint32_t(x * 5 + y * 3) & 0xffu, 128u};
    return (alphas[(x + 2 * y) % 4] << 24) | colour;
}

// The layer's image, tile by tile: (0, 0) mixed alphas, (1, 0) transparent pixels of many
// colours, (0, 1) a translucent fill, (1, 1) opaque pixels, (2, 1) mixed, (2, 2) an opaque fill,
// the rest empty. Painted tiles start as green, which stays in them past the image's edge.
void plainPaintLayer(CMangaLayer& layer)
{
    CImageTile<CImage32>& image = layer.image32;
    const auto paintTile = [&image](int32_t col, int32_t row, const std::function<uint32_t(int32_t, int32_t)>& pixel) {
        if (!image.containsTile(col, row))
            return;
        image.setTileFill(col, row, plainGreen);
        for (int32_t y = row * 128; y < std::min(image.height(), row * 128 + 128); ++y)
            for (int32_t x = col * 128; x < std::min(image.width(), col * 128 + 128); ++x)
                image.setPixel(x, y, pixel(x, y));
    };
    paintTile(0, 0, plainMixedPixel);
    paintTile(1, 0, [](int32_t x, int32_t y) { return plainMixedPixel(x, y) & 0x00ffffffu; });
    if (image.containsTile(0, 1))
        image.setTileFill(0, 1, 0x80336699u);
    paintTile(1, 1, [](int32_t x, int32_t y) { return plainMixedPixel(x, y) | 0xff000000u; });
    paintTile(2, 1, plainMixedPixel);
    if (image.containsTile(2, 2))
        image.setTileFill(2, 2, 0xff112233u);
    layer.rebuildPyramid();
}

struct TPlainCase {
    const char* name;
    bool plain;
    std::function<void(CompositeDoc&, CMangaLayer&, TRenderOptions&)> change;
};

void plainResize(CMangaLayer& layer, int32_t w, int32_t h)
{
    layer.image32.resize(w, h);
    layer.pyramid32.resetLevels();
}

const TPlainCase plainCases[] = {
    {"normal layer", true, [](CompositeDoc&, CMangaLayer&, TRenderOptions&) {}},
    {"opacity 200", true, [](CompositeDoc&, CMangaLayer& l, TRenderOptions&) { l.attributes.alpha = 200; }},
    {"opacity 0", true, [](CompositeDoc&, CMangaLayer& l, TRenderOptions&) { l.attributes.alpha = 0; }},
    {"grey background", true, [](CompositeDoc&, CMangaLayer&, TRenderOptions& o) { o.background = 0xff808080u; }},
    {"larger layer a tile up and left", true,
     [](CompositeDoc& c, CMangaLayer& l, TRenderOptions&) {
         plainResize(l, c.doc.width + 128, c.doc.height + 128);
         l.attributes.ofsx = -128;
         l.attributes.ofsy = -128;
     }},
    {"layer smaller than the page", true,
     [](CompositeDoc&, CMangaLayer& l, TRenderOptions&) { plainResize(l, 200, 150); }},
    {"draft with drafts drawn", true,
     [](CompositeDoc&, CMangaLayer& l, TRenderOptions& o) {
         l.attributes.draft = 1;
         o.includeDrafts = 1;
     }},
    {"transparent background", false, [](CompositeDoc&, CMangaLayer&, TRenderOptions& o) { o.background = 0; }},
    {"translucent background", false,
     [](CompositeDoc&, CMangaLayer&, TRenderOptions& o) { o.background = 0x80ffffffu; }},
    {"multiply mode", false, [](CompositeDoc&, CMangaLayer& l, TRenderOptions&) { l.attributes.mode = 2; }},
    {"clipping", false, [](CompositeDoc&, CMangaLayer& l, TRenderOptions&) { l.attributes.clipping = 1; }},
    {"mask", false, [](CompositeDoc&, CMangaLayer& l, TRenderOptions&) { l.attributes.masking = 1; }},
    {"hidden", false, [](CompositeDoc&, CMangaLayer& l, TRenderOptions&) { l.attributes.visible = 0; }},
    {"draft", false, [](CompositeDoc&, CMangaLayer& l, TRenderOptions&) { l.attributes.draft = 1; }},
    {"another animation frame", false,
     [](CompositeDoc& c, CMangaLayer&, TRenderOptions&) {
         c.doc.animation.enabled = 1;
         c.doc.animation.currentFrame = 1;
     }},
    {"materials", false,
     [](CompositeDoc& c, CMangaLayer& l, TRenderOptions&) {
         int32_t index = 0;
         l.materials.list.appendNew(index);
         l.materials.image.resize(c.doc.width, c.doc.height);
         l.materials.image.fillRect(20, 30, 60, 70, 0xc0ff0000u);
         l.materials.pyramid.rebuildLevels();
     }},
    {"colour managed", false, [](CompositeDoc&, CMangaLayer&, TRenderOptions& o) { o.colorManaged = 1; }},
    {"overlay", false,
     [](CompositeDoc& c, CMangaLayer&, TRenderOptions&) {
         tolv::CMangaOverlayImage* overlay = c.doc.getOverlays().addEmpty();
         ASSERT_NE(overlay, nullptr);
         overlay->image.resize(4, 4);
         overlay->image.fillRect(0, 0, 4, 4, 0xff0000ffu);
         overlay->setPosition(130, 140);
     }},
    {"a second layer, hidden", false,
     [](CompositeDoc& c, CMangaLayer&, TRenderOptions&) { c.add32(0xff0000ffu).attributes.visible = 0; }},
    {"folder pass", false, [](CompositeDoc&, CMangaLayer& l, TRenderOptions& o) { o.folderId = l.id; }},
    {"offset of half a tile", false,
     [](CompositeDoc& c, CMangaLayer& l, TRenderOptions&) {
         plainResize(l, c.doc.width + 64, c.doc.height);
         l.attributes.ofsx = -64;
     }},
};

} // namespace

// A page of one 32-bit normal layer on an opaque background is exported tile by tile from the
// layer's tiles alone; every other page, each differing in one respect, takes the stack
// composite. Either way the slots, fills and bytes (past the page's edge too) and the tile count
// are what storing whole composited bands leaves: whole and cut pages, empty and occupied
// targets, serially and at 2 and 8 threads.
TEST(ExportPlainLayer, OnePlainLayerExportsWhatTheStackComposites)
{
    GlobalPoolGuard guard;
    const bool saved = tolv::isMultiThreadEnabled();
    for (const TPlainCase& test : plainCases) {
        for (const auto& [width, height] : {std::pair{384, 384}, std::pair{300, 290}}) {
            SCOPED_TRACE(testing::Message() << test.name << ", page " << width << " x " << height);
            CompositeDoc c(width, height);
            CMangaLayer& layer = c.add(CMangaLayer::kind32);
            TRenderOptions options;
            test.change(c, layer, options);
            plainPaintLayer(layer);
            tolv::TPlainLayerExport plain;
            EXPECT_EQ(tolv::findPlainLayerExport(c.doc.layerStack(), options, plain), test.plain);
            for (bool occupied : {false, true}) {
                for (int threads : {0, 2, 8}) {
                    SCOPED_TRACE(testing::Message() << "occupied " << occupied << " threads " << threads);
                    exporttest::expectExportStoresWholeBands(c.doc, options, occupied, threads, guard.pool());
                }
            }
        }
    }
    tolv::setMultiThreadEnabled(saved);
}

// What the plain export leaves, worked by hand on a whole 384 x 384 page on white: the slots the
// layer leaves uniform are fills with no tile made (the empty ones white, the opaque fill its own
// colour, the transparent tile white after its pixels are written), the others tiles.
TEST(ExportPlainLayer, UniformSlotsBecomeFills)
{
    CompositeDoc c(384, 384);
    CMangaLayer& layer = c.add(CMangaLayer::kind32);
    plainPaintLayer(layer);
    TRenderOptions options;
    tolv::setMultiThreadEnabled(false);
    CImageTile<CImage32> got;
    ASSERT_TRUE(got.resize(384, 384));
    tolv::renderDocumentToTiles(c.doc, got, options);
    const struct {
        int32_t col;
        int32_t row;
        bool tile;
        uint32_t fill;
    } expectedSlots[] = {{0, 0, true, 0},
                         {1, 0, false, 0xffffffffu},
                         {2, 0, false, 0xffffffffu},
                         {0, 1, false, 0},
                         {1, 1, true, 0},
                         {2, 1, true, 0},
                         {0, 2, false, 0xffffffffu},
                         {1, 2, false, 0xffffffffu},
                         {2, 2, false, 0xff112233u}};
    for (const auto& slot : expectedSlots) {
        uint32_t fill = 0;
        const CImage32* tile = got.tileAndFill(slot.col, slot.row, fill);
        EXPECT_EQ(tile != nullptr, slot.tile) << slot.col << ", " << slot.row;
        if (!slot.tile && slot.fill != 0) {
            EXPECT_EQ(fill, slot.fill) << slot.col << ", " << slot.row;
        }
    }
    // The translucent fill 0x80336699 over white, e = R(128 × 255) = 128: R(0x33 × 128 + 255 × 127)
    // = 152, R(0x66 × 128 + 255 × 127) = 178, R(0x99 × 128 + 255 × 127) = 203.
    uint32_t fill = 0;
    EXPECT_EQ(got.tileAndFill(0, 1, fill), nullptr);
    EXPECT_EQ(fill, 0xff98b2cbu);
    EXPECT_EQ(got.getPixel32(1, 0), 0xff000000u | plainMixedPixel(1, 0));
    EXPECT_EQ(got.getPixel32(0, 0), 0xffffffffu);
}

/*
 * Runs the texture fill command on small documents and checks the filled pixels, the recorded undo
 * entry and its rectangle. A 1 x 1 texture with wrapping on stands for a solid value, so any
 * difference between pixels comes from the layer offset or the selection, not from the texture.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "edit_command_fixture.h"
#include "engine/edit/texture_fill.h"
#include "engine/selection/manga_selection.h"

namespace {

using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaLayer;
using tolv::TRect;

TEST(TextureFillCommand, WholeCanvasAtTheLayerOffsetWithOneEntry)
{
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind8);
    ASSERT_NE(layer, nullptr);
    // A marker that ends up left of the canvas: with an offset of -10, layer x 5 is canvas x -5,
    // while canvas x 0 is layer x 10.
    layer->image8.setPixel(5, 0, 9);
    f.events.moveLayersBy(-10, 0);
    const int32_t ofsx = layer->attributes.ofsx;
    ASSERT_LT(ofsx, 0);
    // Counted after the move, so an entry made by the move itself is not mistaken for the fill's.
    const int32_t entries = f.entries();
    CImageTile<CImage8> texture;
    ASSERT_TRUE(texture.resize(1, 1));
    texture.setPixel(0, 0, 200);
    tolv::TTextureFillParam param;
    param.wrap = true;
    f.events.fillTexture(nullptr, &texture, nullptr, param);
    ASSERT_EQ(f.entries(), entries + 1);
    EXPECT_EQ(f.lastEntry().name, "Fill (Texture)");
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::region8);
    EXPECT_EQ(f.lastEntry().rect, TRect(-ofsx, 0, 256, 256));
    // Canvas (0, 0) is filled, the layer's part left of the canvas is not.
    EXPECT_EQ(layer->image8.getPixel8(-ofsx, 0), 200);
    EXPECT_EQ(layer->image8.getPixel8(-ofsx - 5, 0), 9);
    f.undo();
    EXPECT_EQ(layer->image8.getPixel8(-ofsx, 0), 0);
}

TEST(TextureFillCommand, SelectionBoundsTheFillAndOtherLayersRecordNothing)
{
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind8);
    ASSERT_NE(layer, nullptr);
    f.doc.activeSelectionMask()->mask.setPixel(130, 5, 255);
    CImageTile<CImage8> texture;
    ASSERT_TRUE(texture.resize(1, 1));
    texture.setPixel(0, 0, 255);
    tolv::TTextureFillParam param;
    param.wrap = true;
    f.events.fillTexture(nullptr, &texture, nullptr, param);
    // The recorded area is the 128-pixel block around the selected pixel (130, 5), although only
    // that pixel changes.
    EXPECT_EQ(f.lastEntry().rect, TRect(128, 0, 128, 128));
    EXPECT_EQ(layer->image8.getPixel8(130, 5), 255);
    EXPECT_EQ(layer->image8.getPixel8(131, 5), 0);

    for (const int32_t kind : {CMangaLayer::kindVector, CMangaLayer::kind32}) {
        EditCommandFixture g;
        CMangaLayer* other = g.add(kind);
        ASSERT_NE(other, nullptr);
        // The vector layer stays unlocked, so its refusal comes from its kind; the 32-bit layer is
        // refused while locked.
        other->attributes.locked = kind == CMangaLayer::kind32 ? 1 : 0;
        g.events.fillTexture(nullptr, &texture, nullptr, param);
        EXPECT_EQ(g.entries(), 0);
    }
}

} // namespace

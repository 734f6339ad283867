/*
 * Compares two documents layer by layer for tests, stopping at the first layer count or size that
 * differs, since the loops after it index both sides by the expected one's bounds.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "tests/engine/tile/tile_slots_expect.h"

// Two documents hold the same 32-bit pixels, display levels, thumbnails and edge images, layer by layer.
inline void expectSameLayerLevels(const tolv::CMangaDocument& got, const tolv::CMangaDocument& expected)
{
    ASSERT_EQ(got.layers.count(), expected.layers.count());
    for (int32_t i = 0; i < expected.layers.count(); ++i) {
        SCOPED_TRACE(testing::Message() << "layer " << i);
        const tolv::CMangaLayer& a = *got.layers.at(i);
        const tolv::CMangaLayer& b = *expected.layers.at(i);
        ASSERT_EQ(a.image32.width(), b.image32.width());
        ASSERT_EQ(a.image32.height(), b.image32.height());
        expectSameTileSlots(a.image32, b.image32);
        for (int32_t k = 1; k < tolv::CMipmapTile::levelCount; ++k) {
            // Both sides must agree on whether level k exists; after that, testing b alone is
            // enough before both pointers are dereferenced.
            ASSERT_EQ(a.pyramid32.levelAt(k) != nullptr, b.pyramid32.levelAt(k) != nullptr) << k;
            if (b.pyramid32.levelAt(k))
                expectSameTileSlots(*a.pyramid32.levelAt(k), *b.pyramid32.levelAt(k));
        }
        // Equal sizes come first because the loop runs over b's bounds and reads a with
        // getPixelUnchecked.
        ASSERT_EQ(a.thumbnail.width, b.thumbnail.width);
        ASSERT_EQ(a.thumbnail.height, b.thumbnail.height);
        for (int32_t y = 0; y < b.thumbnail.height; ++y)
            for (int32_t x = 0; x < b.thumbnail.width; ++x)
                ASSERT_EQ(a.thumbnail.getPixelUnchecked(x, y), b.thumbnail.getPixelUnchecked(x, y)) << x << ", " << y;
        expectSameTileSlots(a.edgeImage, b.edgeImage);
    }
}

/*
 * Checks, on a fresh layer for each table row, that the mode alone determines both paste-op codes.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/document/manga_layer.h"

namespace {

TEST(LayerPasteOp, LayerModeGivesItsTwoOps)
{
    struct TCase {
        int32_t mode, keeping, compositing;
    };
    // Modes 19 and -1 must give the same pair as mode 1, 6 and 40, while 18 still has its own.
    const TCase cases[] = {{1, 6, 40}, {2, 8, 41}, {4, 12, 46}, {18, 24, 58}, {19, 6, 40}, {-1, 6, 40}};
    for (const TCase& c : cases) {
        tolv::CMangaLayer layer;
        layer.attributes.mode = c.mode;
        EXPECT_EQ(int(layer.getPasteOp()), c.keeping) << "mode " << c.mode;
        EXPECT_EQ(int(layer.getPasteOp2()), c.compositing) << "mode " << c.mode;
    }
}

} // namespace

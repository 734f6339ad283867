/*
 * Checks the values that save options and document info hold when the caller sets nothing, and
 * that a callback given to the constructor is the one reached through the progress member.
 */
#include <gtest/gtest.h>

#include "engine/format/save_load_options.h"

namespace {

TEST(SaveLoadOptions, Defaults)
{
    const tolv::TSaveOption save;
    EXPECT_EQ(save.zlibTiles, 1);
    EXPECT_EQ(save.writeLayerPixels, 1);
    EXPECT_EQ(save.packWriter, nullptr);
    EXPECT_FALSE(save.progress);

    // Starts at -1, so the 3 expected below can only come from the callback.
    int reported = -1;
    const tolv::TSaveOption autosave(0, [&](int layers) { reported = layers; });
    EXPECT_EQ(autosave.zlibTiles, 0);
    EXPECT_EQ(autosave.writeLayerPixels, 1);
    autosave.progress(3);
    EXPECT_EQ(reported, 3);

    const tolv::TDocInfo info;
    EXPECT_EQ(info.width, 1);
    EXPECT_EQ(info.height, 1);
    EXPECT_EQ(info.dpi, 600);
    EXPECT_EQ(info.layerCount, 0);
    EXPECT_EQ(info.comicFrameCount, 0);
    EXPECT_EQ(info.comicFrame.innerWidth, 18.0);
    EXPECT_EQ(info.comicFrame.outerHeight, 31.0);
    EXPECT_EQ(info.comicFrame.cutSize, 0.3);
}

} // namespace

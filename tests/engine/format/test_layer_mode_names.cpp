/*
 * Pins the words stored for layer blend modes and antialiasing modes, from number to word and
 * back. Unknown input is not an error: it falls back to mode 1 "normal" for blending and mode 0
 * "each" for antialiasing.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/format/layer_mode_names.h"

namespace {

TEST(LayerModeNames, EveryBlendModeRoundTrips)
{
    // The position in the array is the mode number, so the order matters: "through" is 0, "normal"
    // is 1 and "luminosity" is 18.
    const char* const words[] = {"through",   "normal", "mul",        "add",   "inverse",   "div",  "overlay",
                                 "screen",    "light",  "dark",       "diff",  "dodge",     "burn", "softlight",
                                 "hardlight", "hue",    "saturation", "color", "luminosity"};
    for (int mode = 0; mode <= 18; ++mode) {
        EXPECT_EQ(tolv::blendModeToName(mode), words[mode]);
        EXPECT_EQ(tolv::blendModeFromName(words[mode]), mode);
    }
}

TEST(LayerModeNames, UnknownValuesAndWordsAreNormalAndEach)
{
    EXPECT_EQ(tolv::blendModeToName(19), "normal");
    EXPECT_EQ(tolv::blendModeToName(-1), "normal");
    // Near misses show that a word must match in case, spacing and full length.
    for (const char* word : {"Screen", "", " screen", "screen ", "luminosity2", "throug"})
        EXPECT_EQ(tolv::blendModeFromName(word), 1) << word;

    EXPECT_EQ(tolv::aaModeToName(0), "each");
    EXPECT_EQ(tolv::aaModeToName(1), "on");
    EXPECT_EQ(tolv::aaModeToName(2), "off");
    EXPECT_EQ(tolv::aaModeToName(7), "each");
    EXPECT_EQ(tolv::aaModeToName(-1), "each");
    EXPECT_EQ(tolv::aaModeFromName("on"), 1);
    EXPECT_EQ(tolv::aaModeFromName("off"), 2);
    for (const char* word : {"each", "", "On", "OFF", "on "})
        EXPECT_EQ(tolv::aaModeFromName(word), 0) << word;
}

} // namespace

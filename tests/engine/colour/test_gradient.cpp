/*
 * Builds gradients anchor by anchor or from JSON text, then checks the order, positions and
 * colours they hold and the text they write. Anchors read by readJson are pinned like those added
 * directly, so the first tests explain many numbers in the JSON ones. The first anchor of an empty
 * gradient may sit on 0 or 1; later ones are kept between 0.0001 and 0.9999. A failed read returns
 * false but can leave fields and anchors behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/colour/gradient.h"

namespace {

using tolv::TGradient;
using tolv::TGradientAnchor;

// The colours are 0xff000000 and 0xffffffff in decimal; ver 2 stores alpha in 0..255 and positions
// in 0..65535. The text is compared byte for byte, so key order and spacing count.
const char* const kGradientPresetJson =
    "{\"anchorList\":[{\"alpha\":255,\"color\":4278190080,\"colorType\":2,\"pos\":0,\"type\":1},"
    "{\"alpha\":255,\"color\":4294967295,\"colorType\":2,\"pos\":65535,\"type\":1}],"
    "\"hue\":0,\"name\":\"----\",\"type\":0,\"ver\":2,\"wrap\":0}";

// Builds the gradient that kGradientPresetJson describes. The anchor added at 1 is not the first,
// so it is held at 0.9999.
void gradientPreset(TGradient& g)
{
    g.reset(u"----", 0, 0);
    g.addColorAnchor(0xff000000u, 1, 1, 0);
    g.addColorAnchor(0xffffffffu, 1, 1, 1);
}

std::string gradientJson(const TGradient& g)
{
    std::string s;
    g.writeJson(s);
    return s;
}

TEST(Gradient, PinsOnlyTheFirstAnchorOfAnEmptyGradientToTheEnds)
{
    TGradient g;
    // 0.00005 lies under 0.0001, so as the first anchor it snaps to exactly 0.
    g.addColorAnchor(0xff000000u, 1, 1, 0.00005);
    EXPECT_EQ(g.anchorAt(0)->pos, 0.0);
    g.addColorAnchor(0xff000000u, 1, 1, -3);
    g.addColorAnchor(0xff000000u, 1, 1, 1);
    // Added last but found at index 2, because anchors are sorted by position.
    g.addColorAnchor(0xff000000u, 1, 1, 0.5);
    ASSERT_EQ(g.anchorCount(), 4);
    EXPECT_EQ(g.anchorAt(0)->pos, 0.0);
    EXPECT_EQ(g.anchorAt(1)->pos, 0.0001);
    EXPECT_EQ(g.anchorAt(2)->pos, 0.5);
    EXPECT_EQ(g.anchorAt(3)->pos, 0.9999);
    EXPECT_EQ(g.firstAnchor(), g.anchorAt(0));
    EXPECT_EQ(g.lastAnchor(), g.anchorAt(3));
    EXPECT_EQ(g.anchorAt(4), nullptr);
    EXPECT_EQ(g.anchorAt(-1), nullptr);

    TGradient top;
    // The arguments are colour kind, alpha, type and position. 2.0 is past the top, so this first
    // anchor lands on 1.0; with no colour passed it gets opaque black.
    top.addAnchor(1, 0.5, 2, 2.0);
    EXPECT_EQ(top.anchorAt(0)->pos, 1.0);
    EXPECT_EQ(top.anchorAt(0)->color, 0xff000000u);
    EXPECT_EQ(top.anchorAt(0)->colorType, 1);
}

TEST(Gradient, SplitsASegmentAtTheMeanOfItsEnds)
{
    TGradient g;
    // Kind 0 has no colour of its own, so the split uses the foreground argument for this end.
    g.addAnchor(0, 1.0, 3, 0);
    g.addColorAnchor(0x40203040u, 0.5, 1, 0.5);
    // Foreground 0xff806040 and the anchor's own colour: each byte (a + b) >> 1.
    TGradientAnchor* a = g.splitSegment(0, 0xff806041u, 0xff000000u);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, g.anchorAt(1));
    EXPECT_EQ(a->colorType, 2);
    // From the high byte down: (0xff + 0x40) >> 1 = 0x9f, (0x80 + 0x20) >> 1 = 0x50, (0x60 + 0x30)
    // >> 1 = 0x48, and (0x41 + 0x40) >> 1 = 0x40, where the odd sum loses its half.
    EXPECT_EQ(a->color, 0x9f504840u);
    EXPECT_EQ(a->alpha, 0.75);
    EXPECT_EQ(a->pos, 0.25);
    // The type is not averaged: 3 comes from the left end.
    EXPECT_EQ(a->type, 3);
    // After the split, index 2 is the last anchor and starts no segment.
    EXPECT_EQ(g.splitSegment(2, 0, 0), nullptr);
    EXPECT_EQ(g.splitSegment(-1, 0, 0), nullptr);
    EXPECT_EQ(g.anchorCount(), 3);
}

TEST(Gradient, RemovesInnerAnchorsOnly)
{
    TGradient g;
    g.addColorAnchor(0xff000000u, 1, 1, 0);
    TGradientAnchor* mid = g.addColorAnchor(0xff00ff00u, 1, 1, 0.5);
    g.addColorAnchor(0xffffffffu, 1, 1, 1);
    // 0 and 2 are the ends, which removal by index leaves alone; 3 and -1 name no anchor.
    g.removeAnchorAt(0);
    g.removeAnchorAt(2);
    g.removeAnchorAt(3);
    g.removeAnchorAt(-1);
    EXPECT_EQ(g.anchorCount(), 3);
    g.removeAnchor(mid); // handed back to the caller
    EXPECT_EQ(g.anchorCount(), 2);
    EXPECT_EQ(g.anchorAt(1)->color, 0xffffffffu);
    // removeAnchor only takes the anchor out of the gradient, so the pointer is still valid and
    // the test has to free it.
    delete mid;
    g.addColorAnchor(0xff00ff00u, 1, 1, 0.5);
    g.removeAnchorAt(1);
    EXPECT_EQ(g.anchorCount(), 2);
    g.clearAnchors();
    EXPECT_EQ(g.firstAnchor(), nullptr);
    EXPECT_EQ(g.lastAnchor(), nullptr);
}

TEST(Gradient, ReverseMirrorsPositionsWithoutPinning)
{
    TGradient g;
    g.addColorAnchor(0xff000000u, 1, 1, 0);
    g.addColorAnchor(0xff00ff00u, 1, 1, 0.25);
    g.addColorAnchor(0xffffffffu, 1, 1, 0.9999);
    g.reverse();
    // 1 - 0.9999 is not exactly the double 0.0001, hence the tolerance; 0.25 and 0.75 are exact in
    // binary.
    EXPECT_NEAR(g.anchorAt(0)->pos, 0.0001, 1e-12);
    EXPECT_EQ(g.anchorAt(0)->color, 0xffffffffu);
    EXPECT_EQ(g.anchorAt(1)->pos, 0.75);
    // Adding an anchor here would have given 0.9999; reversing has to leave the mirrored 1.0 as it
    // is.
    EXPECT_EQ(g.anchorAt(2)->pos, 1.0);
    EXPECT_EQ(g.lastAnchor()->color, 0xff000000u);
}

TEST(Gradient, CopyRebuildsAnchorsAndDropsTheColourOfKindAnchors)
{
    TGradient source;
    source.reset(u"map", 1, 2);
    source.setHue(30);
    source.addAnchor(0, 0.5, 2, 0);
    // This colour must not reach the copy: a kind 0 anchor is rebuilt without it and shows the
    // default 0xff000000.
    source.anchorAt(0)->color = 0xff123456u;
    source.addColorAnchor(0x80ffffffu, 1, 0, 1);
    TGradient copy;
    // Gives the target an anchor of its own; if copying appended instead of replacing, the count
    // below would be 3.
    copy.addColorAnchor(0xff00ff00u, 1, 1, 0.5);
    copy.copyFrom(source);
    EXPECT_EQ(copy.name(), u"map");
    EXPECT_EQ(copy.type(), 1);
    EXPECT_EQ(copy.wrap(), 2);
    EXPECT_EQ(copy.hue(), 30);
    ASSERT_EQ(copy.anchorCount(), 2);
    EXPECT_EQ(copy.anchorAt(0)->colorType, 0);
    EXPECT_EQ(copy.anchorAt(0)->color, 0xff000000u);
    EXPECT_EQ(copy.anchorAt(0)->alpha, 0.5);
    EXPECT_EQ(copy.anchorAt(1)->color, 0x80ffffffu);
    EXPECT_EQ(copy.anchorAt(1)->type, 0);
    // The second end sits at 0.9999 and is written as the full position.
    EXPECT_NE(gradientJson(copy).find("\"color\":4278190080,\"colorType\":0"), std::string::npos);
}

TEST(GradientJson, WritesThePresetExactlyAndReadsItBack)
{
    TGradient g;
    gradientPreset(g);
    EXPECT_EQ(gradientJson(g), kGradientPresetJson);

    TGradient back;
    ASSERT_TRUE(back.readJson(kGradientPresetJson));
    EXPECT_EQ(back.name(), u"----");
    ASSERT_EQ(back.anchorCount(), 2);
    EXPECT_EQ(back.anchorAt(0)->pos, 0.0);
    EXPECT_EQ(back.anchorAt(1)->pos, 0.9999); // not the first anchor, so kept inside the end
    EXPECT_EQ(back.anchorAt(1)->color, 0xffffffffu);
    // The last position is 0.9999 in memory, and int(0.9999 x 65535) would be 65528. The end is
    // written as 65535 by rule, so the text survives repeated trips.
    EXPECT_EQ(gradientJson(back), kGradientPresetJson);
}

TEST(GradientJson, RoundTripsEveryField)
{
    TGradient g;
    g.reset(u"Ab\u00e9\u4e2d\"\\", 1, 2);
    g.setHue(270);
    g.addAnchor(1, 0.5, 4, 0);
    g.addColorAnchor(0x12345678u, 0.2, 0, 0.5);
    g.addAnchor(0, 1.0, 2, 1);
    const std::string text = gradientJson(g);
    EXPECT_NE(text.find("\"alpha\":127"), std::string::npos); // int(0.5 x 255)
    EXPECT_NE(text.find("\"pos\":32767"), std::string::npos); // int(0.5 x 65535)
    TGradient back;
    ASSERT_TRUE(back.readJson(text));
    EXPECT_EQ(back.name(), g.name());
    EXPECT_EQ(back.hue(), 270);
    EXPECT_EQ(back.type(), 1);
    EXPECT_EQ(back.wrap(), 2);
    EXPECT_EQ(back.anchorAt(0)->colorType, 1);
    EXPECT_EQ(back.anchorAt(0)->type, 4);
    EXPECT_EQ(back.anchorAt(1)->color, 0x12345678u);
    EXPECT_EQ(back.anchorAt(1)->alpha, 51 / 255.0);
    // 0.5 was cut to 32767 on writing and returns slightly under one half. The loss happens once,
    // as the second text equals the first.
    EXPECT_EQ(back.anchorAt(1)->pos, 32767 / 65535.0);
    EXPECT_EQ(gradientJson(back), text);
}

TEST(GradientJson, ScalesByVersion)
{
    const char* anchors = "\"anchorList\":[{\"alpha\":0.5,\"color\":0,\"colorType\":2,\"pos\":0.25,\"type\":1},"
                          "{\"alpha\":1,\"color\":0,\"colorType\":2,\"pos\":0.75,\"type\":1}]";
    // Without ver, alpha and pos are taken as plain fractions.
    TGradient v1;
    ASSERT_TRUE(v1.readJson(std::string("{\"name\":\"a\",\"type\":0,\"wrap\":0,\"hue\":0,") + anchors + "}"));
    EXPECT_EQ(v1.anchorAt(0)->alpha, 0.5);
    EXPECT_EQ(v1.anchorAt(0)->pos, 0.25);
    TGradient v2;
    // The same anchors under ver 2.7 are divided by 255 and 65535.
    ASSERT_TRUE(
        v2.readJson(std::string("{\"name\":\"a\",\"ver\":2.7,\"type\":0,\"wrap\":0,\"hue\":0,") + anchors + "}"));
    EXPECT_EQ(v2.anchorAt(0)->alpha, 0.5 / 255);
    EXPECT_EQ(v2.anchorAt(1)->alpha, 1 / 255.0);
    // 0.25 / 65535 and 0.75 / 65535 are below 0.0001: the first read is pinned to 0, the next
    // kept just inside it.
    EXPECT_EQ(v2.anchorAt(0)->pos, 0.0);
    EXPECT_EQ(v2.anchorAt(1)->pos, 0.0001);
}

TEST(GradientJson, PinsAnAnchorReadIntoAGradientWithAnchors)
{
    // 6 / 65535 is about 0.00009, just under 0.0001, so the result depends on whether the gradient
    // already had an anchor.
    const std::string text = "{\"name\":\"a\",\"ver\":2,\"type\":0,\"wrap\":0,\"hue\":0,\"anchorList\":"
                             "[{\"alpha\":255,\"color\":0,\"colorType\":2,\"pos\":6,\"type\":1}]}";
    TGradient empty;
    ASSERT_TRUE(empty.readJson(text));
    EXPECT_EQ(empty.anchorAt(0)->pos, 0.0);
    TGradient filled;
    // readJson does not clear existing anchors: this one stays, and the one read no longer counts
    // as the first.
    filled.addColorAnchor(0xffffffffu, 1, 1, 0.5);
    ASSERT_TRUE(filled.readJson(text));
    EXPECT_EQ(filled.anchorAt(0)->pos, 0.0001);
    EXPECT_EQ(filled.anchorCount(), 2);
}

TEST(GradientJson, TakesNamesOfAnyKindAndTruncatesNumbers)
{
    struct Case {
        const char* name;
        const char16_t* expected;
    };
    const Case cases[] = {
        {"7", u"7"}, {"null", u"null"}, {"true", u"true"}, {"[1]", u"array"}, {"{}", u"object"}, {"2.5", u"2.5"},
    };
    for (const Case& c : cases) {
        TGradient g;
        // The name goes in unquoted, so the parser meets a number, literal, array or object. The
        // other numbers are cut toward zero: -1.9 gives -1, where rounding down would give -2.
        const std::string text = std::string("{\"name\":") + c.name
            + ",\"type\":1.9,\"wrap\":-1.9,\"hue\":90.5,\"anchorList\":[{\"alpha\":1,\"color\":-1,"
              "\"colorType\":2.2,\"pos\":0.5,\"type\":3.99}]}";
        ASSERT_TRUE(g.readJson(text)) << c.name;
        EXPECT_EQ(g.name(), c.expected);
        EXPECT_EQ(g.type(), 1);
        EXPECT_EQ(g.wrap(), -1);
        EXPECT_EQ(g.hue(), 90);
        EXPECT_EQ(g.anchorAt(0)->color, 0xffffffffu); // -1 in 64 bits, low 32 bits kept
        EXPECT_EQ(g.anchorAt(0)->colorType, 2);
        EXPECT_EQ(g.anchorAt(0)->type, 3);
    }
}

TEST(GradientJson, HoldsHugeAndOutOfRangeNumbersToTheirRanges)
{
    TGradient g;
    // 1e999 is beyond the range of a double. Values have to be held to the target's range before
    // conversion, since casting an out-of-range double to an integer is undefined in C++.
    ASSERT_TRUE(g.readJson("{\"name\":\"x\",\"ver\":1e999,\"type\":1e300,\"wrap\":-1e999,\"hue\":-3e9,\"anchorList\":["
                           "{\"alpha\":1e999,\"color\":1e300,\"colorType\":-1e40,\"pos\":-1e999,\"type\":4294967296},"
                           "{\"alpha\":-7,\"color\":4294967296,\"colorType\":0,\"pos\":1e999,\"type\":-5e9},"
                           "{\"alpha\":300,\"color\":5e9,\"colorType\":0,\"pos\":70000,\"type\":0}]}"));
    EXPECT_EQ(g.type(), INT32_MAX);
    EXPECT_EQ(g.wrap(), INT32_MIN);
    EXPECT_EQ(g.hue(), INT32_MIN);
    ASSERT_EQ(g.anchorCount(), 3);
    const TGradientAnchor& a = *g.anchorAt(0);
    EXPECT_EQ(a.pos, 0.0);
    EXPECT_EQ(a.alpha, 1.0);
    EXPECT_EQ(a.colorType, INT32_MIN);
    EXPECT_EQ(a.type, INT32_MAX);
    EXPECT_EQ(a.color, 0xffffffffu); // held to the 64-bit maximum, whose low half is all ones
    // Positions held to 0..1 before pinning; the gradient already has ends, so both stay at
    // 0.9999 (their order is not defined).
    EXPECT_EQ(g.anchorAt(1)->pos, 0.9999);
    EXPECT_EQ(g.anchorAt(2)->pos, 0.9999);
    // Anchors at equal positions may come in either order, so they are told apart by type: -5e9
    // was held to INT32_MIN, the other has 0.
    const TGradientAnchor& b = *g.anchorAt(g.anchorAt(1)->type == INT32_MIN ? 1 : 2);
    const TGradientAnchor& c = *g.anchorAt(g.anchorAt(1)->type == INT32_MIN ? 2 : 1);
    EXPECT_EQ(b.type, INT32_MIN);
    EXPECT_EQ(b.alpha, 0.0);
    EXPECT_EQ(b.color, 0u); // 2^32 keeps its low half, 0
    EXPECT_EQ(c.alpha, 1.0);
    EXPECT_EQ(c.color, uint32_t(5000000000ull & 0xffffffffull));
}

TEST(GradientJson, FailsCleanlyOnMalformedText)
{
    // The first member with its comma is 11 characters long, which is what good.substr(11) cuts
    // off below to put a bad ver in between.
    const std::string good = "\"name\":\"n\",\"type\":0,\"wrap\":0,\"hue\":0";
    const std::string anchor = "{\"alpha\":1,\"color\":0,\"colorType\":2,\"pos\":0,\"type\":1}";
    // The cases run from broken or non-object text through missing and wrongly typed members to
    // faulty anchors. Faults under the extra key x show that the whole text has to parse, and the
    // deep nesting has to be refused without exhausting the stack.
    const std::string cases[] = {
        "",
        "   ",
        "{",
        "{\"name\":\"n\",",
        "[1,2]",
        "\"text\"",
        "42",
        "{" + good + ",\"anchorList\":[" + anchor + "]} trailing",
        "{" + good + ",\"anchorList\":[" + anchor + ",]}",
        "{\"type\":0,\"wrap\":0,\"hue\":0,\"anchorList\":[" + anchor + "]}",
        "{\"name\":\"n\",\"wrap\":0,\"hue\":0,\"anchorList\":[" + anchor + "]}",
        "{\"name\":\"n\",\"type\":\"0\",\"wrap\":0,\"hue\":0,\"anchorList\":[" + anchor + "]}",
        "{\"name\":\"n\",\"type\":0,\"wrap\":null,\"hue\":0,\"anchorList\":[" + anchor + "]}",
        "{\"name\":\"n\",\"type\":0,\"wrap\":0,\"hue\":[],\"anchorList\":[" + anchor + "]}",
        "{\"name\":\"n\",\"ver\":\"2\"," + good.substr(11) + ",\"anchorList\":[" + anchor + "]}",
        "{" + good + "}",
        "{" + good + ",\"anchorList\":{}}",
        "{" + good + ",\"anchorList\":[]}",
        "{" + good + ",\"anchorList\":[1]}",
        "{" + good + ",\"anchorList\":[{\"alpha\":1,\"color\":0,\"colorType\":2,\"pos\":0}]}",
        "{" + good + ",\"anchorList\":[{\"alpha\":1,\"color\":\"red\",\"colorType\":2,\"pos\":0,\"type\":1}]}",
        "{" + good + ",\"anchorList\":[{\"alpha\":true,\"color\":0,\"colorType\":2,\"pos\":0,\"type\":1}]}",
        "{" + good + ",\"anchorList\":[" + anchor + "],\"x\":-}",
        "{" + good + ",\"anchorList\":[" + anchor + "],\"x\":\"\\ud800\"}",
        std::string(100000, '[') + std::string(100000, ']'),
        "{" + good + ",\"anchorList\":[" + anchor + "],\"x\":" + std::string(5000, '[') + std::string(5000, ']') + "}",
    };
    for (const std::string& text : cases) {
        // A new gradient for each text keeps leftovers of one failed read out of the next.
        TGradient g;
        EXPECT_FALSE(g.readJson(text)) << text.substr(0, 120);
    }
}

TEST(GradientJson, KeepsWhatWasReadBeforeAFault)
{
    TGradient g;
    // The empty anchorList is the fault; the fields before it are already stored and are not
    // rolled back.
    EXPECT_FALSE(g.readJson("{\"name\":\"kept\",\"type\":1,\"wrap\":2,\"hue\":3,\"anchorList\":[]}"));
    EXPECT_EQ(g.name(), u"kept");
    EXPECT_EQ(g.type(), 1);
    EXPECT_EQ(g.hue(), 3);
    EXPECT_EQ(g.anchorCount(), 0);

    TGradient h;
    // With no ver, 40000 and 20000 are fractions held to 1. The first is pinned to 1.0 and the
    // second to 0.9999, so sorting swaps them; the third lacks members and ends the read.
    EXPECT_FALSE(h.readJson("{\"name\":\"n\",\"type\":0,\"wrap\":0,\"hue\":0,\"anchorList\":["
                            "{\"alpha\":255,\"color\":0,\"colorType\":2,\"pos\":40000,\"type\":1},"
                            "{\"alpha\":255,\"color\":0,\"colorType\":2,\"pos\":20000,\"type\":1},"
                            "{\"alpha\":255}]}"));
    ASSERT_EQ(h.anchorCount(), 2);
    EXPECT_LT(h.anchorAt(0)->pos, h.anchorAt(1)->pos); // what was read is still sorted
    EXPECT_EQ(h.firstAnchor(), h.anchorAt(0));
    EXPECT_EQ(h.lastAnchor(), h.anchorAt(1));
}

TEST(GradientJson, RefusesTextsBeyondItsBounds)
{
    std::string many = "{\"name\":\"n\",\"type\":0,\"wrap\":0,\"hue\":0,\"anchorList\":[";
    // 65537 is one more than 2^16. The count of 0 below means the list is refused as a whole,
    // whereas a faulty anchor keeps those read before it.
    for (int i = 0; i < 65537; ++i)
        many += std::string(i ? "," : "") + "{\"alpha\":1,\"color\":0,\"colorType\":2,\"pos\":1,\"type\":1}";
    many += "]}";
    TGradient g;
    EXPECT_FALSE(g.readJson(many));
    EXPECT_EQ(g.anchorCount(), 0);
    TGradient big;
    EXPECT_FALSE(big.readJson("{\"name\":\"" + std::string(17 << 20, 'a') + "\"}"));
}

} // namespace

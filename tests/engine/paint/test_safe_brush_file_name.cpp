/*
 * Runs path-like, overlong and otherwise awkward names through safeBrushFileName and
 * isBareBrushFileName, and checks how brushFolderFilePath joins a folder and a name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/paint/safe_brush_file_name.h"

namespace {

TEST(SafeBrushFileName, ReducesOutsideNamesToBareOnes)
{
    const std::u16string longStem(300, u'a');
    const std::u16string pairs = u"\U0001F58C\U0001F58C";
    // With the two pairs this makes 131 units. A plain cut at 128 would keep half a pair, so the
    // whole pair goes and 127 units remain.
    std::u16string cutPair(127, u'b');
    cutPair += pairs; // the 128th unit is the first half of a pair
    // When a long name has an extension the stem gives way: 124 units plus ".png" make 128.
    const struct {
        std::u16string in;
        std::u16string out;
    } cases[] = {
        {u"tip.png", u"tip.png"},
        {u"../../.bashrc", u"bashrc"},
        {u"C:\\brushes\\t.png", u"t.png"},
        {u"/abs/path/", u""},
        {u"..", u""},
        {u"\u7B46\t\x01.png", u"\u7B46.png"},
        {u"a:b.bs", u"ab.bs"},
        {longStem + u".png", std::u16string(124, u'a') + u".png"},
        {longStem, std::u16string(128, u'a')},
        {cutPair, std::u16string(127, u'b')},
    };
    for (const auto& c : cases) {
        const std::u16string out = tolv::safeBrushFileName(c.in);
        EXPECT_EQ(out, c.out);
        EXPECT_LE(out.size(), tolv::kMaxBrushFileNameLength);
    }
    EXPECT_EQ(tolv::brushFolderFilePath(u"/d", u"x"), u"/d/x");
    EXPECT_EQ(tolv::brushFolderFilePath(u"/d/", u"x"), u"/d/x");
}

TEST(SafeBrushFileName, OnlyANameWithoutFolderOrDriveIsBare)
{
    // The embedded null needs the explicit length 3; a plain literal would end at "a" and count as
    // bare.
    const struct {
        std::u16string name;
        bool bare;
    } cases[] = {
        {u"tip.png", true},   {u".hidden.bs", true},
        {u"", false},         {u".", false},
        {u"..", false},       {u"../x.bs", false},
        {u"sub/x.bs", false}, {u"sub\\x.bs", false},
        {u"C:x.png", false},  {std::u16string(u"a\0b", 3), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tolv::isBareBrushFileName(c.name), c.bare) << &c - cases;
}

} // namespace

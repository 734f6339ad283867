/*
 * Checks StrFilterBase for null strings outside its blocks and for exact texts within them. A last
 * test goes through the list of text sections to find several catalogs by name, and confirms that
 * ids used from other panels still carry the expected English texts.
 */
#include "text/str_filter_base.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "tests/text/test_language.h"
#include "text/text_sections.h"

namespace {

QString filterUtf8(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(StrFilterBase, IdsOutsideTheBlocksAreEmptyInEveryLanguage)
{
    // 499 and 512 enclose the held ids around 506 to 511, and 554 follows the held id 553, so the
    // list tests the edges of the blocks as well as distant values.
    const int ids[] = {8, 13, 35, 499, 512, 549, 554, -1, INT_MIN, INT_MAX, 100};
    for (LanguageKind kind = -1; kind <= 17; ++kind) {
        for (int id : ids)
            EXPECT_TRUE(StrFilterBase(TestLanguage(kind), id).isNull()) << kind << " " << id;
    }
}

TEST(StrFilterBase, TextsOfTheDialogsPresetsAndTag)
{
    struct TCase {
        LanguageKind kind;
        bool translation;
        int id;
        const char* expected;
    };
    // Id 553 is a tag that stays the same in Japanese. Id 510 does change: Japanese gives its own
    // word, and the same kind with translation off gives "Wood Grain" again.
    const TCase cases[] = {
        // Shown by no dialog, held all the same.
        {0, true, 3, "Opacity Level"},
        {0, true, 14, "Create an RGB gradient"},
        // Preset 106 is id 510; presets 107 to 110 are ids 506 to 509.
        {0, true, 510, "Wood Grain"},
        {0, true, 506, "Watercolor Paper 1"},
        {0, true, 511, "Marker Paper 2"},
        {0, true, 553, "#KesvNoiseFilter"},
        {1, true, 553, "#KesvNoiseFilter"},
        {1, true, 510, "木目"},
        {1, false, 510, "Wood Grain"},
        {1, true, 6, "しきい値より低いピクセルには不透明度が影響しません。"},
        {8, false, 6, "The opacity will not affect pixels lower than the threshold."},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(StrFilterBase(TestLanguage(c.kind, c.translation), c.id), filterUtf8(c.expected))
            << c.kind << " " << c.id;
}

// The texts other panels (the gradation map, the new canvas dialog) borrow by id from the filter, hue,
// layer-panel and new-image catalogs.
TEST(StrFilterBase, TheTextsBorrowedByIdAreTheirEnglishNames)
{
    struct TBorrowed {
        const char* section;
        int id;
        const char* english;
    };
    // Borrowers depend on the number alone, so inserting or renumbering an entry in one of these
    // catalogs would change the text in another panel without any build error. "Hue" appears
    // twice, as StrHue 0 and as StrLayerPanel 23, and both must hold.
    const TBorrowed borrowed[] = {
        {"StrFilterBase", 31, "Blend"},
        {"StrFilterBase", 34, "Opacity"},
        {"StrHue", 0, "Hue"},
        {"StrLayerPanel", 10, "Normal"},
        {"StrLayerPanel", 11, "Multiply"},
        {"StrLayerPanel", 12, "Add"},
        {"StrLayerPanel", 13, "Overlay"},
        {"StrLayerPanel", 14, "Screen"},
        {"StrLayerPanel", 16, "Lighten"},
        {"StrLayerPanel", 17, "Darken"},
        {"StrLayerPanel", 18, "Difference"},
        {"StrLayerPanel", 19, "Dodge"},
        {"StrLayerPanel", 20, "Burn"},
        {"StrLayerPanel", 21, "Soft Light"},
        {"StrLayerPanel", 22, "Hard Light"},
        {"StrLayerPanel", 23, "Hue"},
        {"StrLayerPanel", 24, "Saturation"},
        {"StrLayerPanel", 25, "Color"},
        {"StrLayerPanel", 26, "Brightness"},
        {"StrLayerPanel", 28, "Divide"},
        {"StrNew", 2, "Create New Image"},
        {"StrNew", 64, "Standard"},
        {"StrNew", 65, "Comic"},
    };
    for (const TBorrowed& b : borrowed) {
        const TextSection* found = nullptr;
        // Walks the whole list without stopping at a hit, so if a name occurred twice the last
        // section would be the one used.
        for (const TextSection& section : textSections()) {
            if (std::strcmp(section.name, b.section) == 0)
                found = &section;
        }
        // Stops before the call below when the section is unknown or has no lookup function, since
        // either would mean calling through a null pointer.
        ASSERT_TRUE(found && found->catalog) << b.section;
        EXPECT_EQ(found->catalog(TestLanguage(0), b.id), QString::fromUtf8(b.english)) << b.section << " " << b.id;
    }
}

} // namespace

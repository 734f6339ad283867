/*
 * Checks the texts that StrMaterial returns for an id and a language, and the category names built
 * on the same wording. Each test makes a language context with TestLanguage from a kind, in one
 * case with translation switched off, and compares the result with a literal. Ids between the
 * catalog's blocks must give a null string, while held texts must match to the character.
 */
#include "text/str_material.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/text/test_language.h"
#include "text/material_category_text.h"

namespace {

QString materialUtf8(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(StrMaterial, IdsOutsideTheSixBlocksAreEmptyInEveryLanguage)
{
    // Several values sit right beside ids that hold a text: 15 follows 14, 1499 precedes 1500 and
    // 1618 follows 1617. The two INT limits cover the ends of the id range.
    const int ids[] = {-1, 1, 9, 15, 1099, 1103, 1299, 1309, 1401, 1499, 1505, 1600, 1602, 1618, INT_MIN, INT_MAX};
    for (LanguageKind kind = -1; kind <= 17; ++kind) {
        // isNull is stricter than isEmpty: a text held as an empty string would fail here.
        for (int id : ids)
            EXPECT_TRUE(StrMaterial(TestLanguage(kind), id).isNull()) << kind << " " << id;
    }
}

TEST(StrMaterial, TheSecondPartnerIsJapaneseOrOrlet)
{
    // Kind 1 is skipped because its answer depends on the translation flag: the Japanese name with
    // translation on, the Latin one with it off.
    for (LanguageKind kind = 0; kind <= 17; ++kind) {
        if (kind != 1) {
            EXPECT_EQ(StrMaterial(TestLanguage(kind), 14), QStringLiteral("ORLET")) << kind;
        }
    }
    EXPECT_EQ(StrMaterial(TestLanguage(1), 14), materialUtf8("オーレット"));
    EXPECT_EQ(StrMaterial(TestLanguage(1, false), 14), QStringLiteral("ORLET"));
}

TEST(StrMaterial, TextsKeepTheirQuirksAndTheirSinglePlaceholder)
{
    struct TCase {
        LanguageKind kind;
        int id;
        const char* expected;
    };
    // Rows are compared without filling placeholders, so 1614 must still contain a literal %1. The
    // first row also fixes the full-width question mark and the blank after the empty line.
    const TCase cases[] = {
        {0, 1617, "Would you like to continue？\n\n The selected area will be converted into a brush."},
        {0, 1605, "Migrating Material's data...\nPlease wait a moment."},
        {0, 1614, "Do you want to remove \"%1\"?"},
        {0, 1502, "%"},
        {1, 1502, "%"},
        {0, 13, "ZUVO"},
        {1, 13, "ズーボ"},
        {1, 1500, "リセット"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(StrMaterial(TestLanguage(c.kind), c.id), materialUtf8(c.expected)) << c.kind << " " << c.id;

    // arg puts the number in place of %1, so 512 must come out as "(512pixel)" with no blank
    // before the unit.
    EXPECT_EQ(StrMaterial(TestLanguage(0), 1616).arg(512),
              QStringLiteral("The image is above the recommended (512pixel) size."));
    EXPECT_EQ(StrMaterial(TestLanguage(1), 1616).arg(512),
              materialUtf8("画像が推奨サイズ（512ピクセル）を超えています。"));
    EXPECT_EQ(StrMaterial(TestLanguage(0), 1615).arg(3),
              QStringLiteral("A group is selected.\nThis group has 3 items."));
}

TEST(StrMaterial, CategoryKindsNameTheirCategoriesPartnersFirst)
{
    struct TCase {
        LanguageKind language;
        int kind;
        const char* expected;
    };
    const TCase cases[] = {
        {0, 0, "ZUVO"}, {0, 1, "ORLET"},      {0, 2, "Tile"},   {0, 3, "Tone"},
        {0, 4, "Item"}, {1, 1, "オーレット"}, {1, 2, "タイル"}, {7, 1, "ORLET"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(materialCategoryDisplayText(TestLanguage(c.language), c.kind), materialUtf8(c.expected))
            << c.language << " " << c.kind;
    }
    // Kinds on both sides of the range 0 to 4 must give no name.
    for (int kind : {-1, 5, INT_MIN, INT_MAX})
        EXPECT_TRUE(materialCategoryDisplayText(TestLanguage(0), kind).isEmpty()) << kind;
}

} // namespace

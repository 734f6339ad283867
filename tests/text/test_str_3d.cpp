/*
 * Checks that Str3D gives a null string for ids between and beyond its blocks, and pins exact
 * texts for ids it holds. Each lookup gets a context built from a language kind and a translation
 * switch.
 */
#include "text/str_3d.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/text/test_language.h"

namespace {

TEST(Str3D, IdsBetweenTheBlocksAreEmptyInEveryLanguage)
{
    const int ids[] = {8, 9, 17, 19, 25, 29, 36, 39, 42, -1, INT_MIN, INT_MAX};
    // Kinds -1 and 17 lie just outside the valid 0 to 16. The check below uses isNull, which is
    // stricter than isEmpty: a non-null empty string would fail.
    for (LanguageKind kind = -1; kind <= 17; ++kind) {
        for (int id : ids)
            EXPECT_TRUE(Str3D(TestLanguage(kind), id).isNull()) << kind << " " << id;
    }
}

TEST(Str3D, TextsOfTheEditorInEnglishAndJapanese)
{
    struct TCase {
        LanguageKind kind;
        // When false, the kind no longer matters: id 7 is "deg" for kinds 1 and 12 alike.
        bool translation;
        int id;
        const char* expected;
    };
    const TCase cases[] = {
        // No window shows it, yet the catalog holds it.
        {0, true, 15, "Hide the Back Side"},
        {1, true, 15, "裏面を隠す"},
        {0, true, 35, "Camera cannot be controlled"},
        {1, true, 35, "カメラは操作できません"},
        {0, true, 31, "Drag to rotate a camera, Right-drag to move a camera, Use the mouse wheel to zoom"},
        {0, true, 7, "deg"},
        {1, true, 7, "度"},
        {1, false, 7, "deg"},
        {12, false, 7, "deg"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Str3D(TestLanguage(c.kind, c.translation), c.id), QString::fromUtf8(c.expected))
            << c.kind << " " << c.id;
}

} // namespace

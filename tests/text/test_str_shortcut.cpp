/*
 * Checks two small catalogs together, StrShortcut and StrAutoSave: the ids past their ends give
 * null strings, and chosen texts keep their exact blanks and punctuation.
 */
#include "text/str_auto_save.h"
#include "text/str_shortcut.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/text/test_language.h"

namespace {

TEST(StrShortcutAndAutoSave, IdsPastTheCatalogsAreEmptyInEveryLanguage)
{
    for (LanguageKind kind = -1; kind <= 17; ++kind) {
        // The catalogs end at different ids, hence two lists: 11 follows the last shortcut text,
        // 10, and 3 follows the last auto-save text, 2.
        for (int id : {11, -1, INT_MIN, INT_MAX})
            EXPECT_TRUE(StrShortcut(TestLanguage(kind), id).isNull()) << kind << " " << id;
        for (int id : {3, -1, INT_MIN, INT_MAX})
            EXPECT_TRUE(StrAutoSave(TestLanguage(kind), id).isNull()) << kind << " " << id;
    }
}

TEST(StrShortcutAndAutoSave, TextsKeepTheirBlanksAndTheirUnclosedParenthesis)
{
    using Catalog = QString (*)(const LanguageContext&, int);
    // Each row carries the function to call, so one loop serves both catalogs; this works only
    // while both share the signature named by Catalog.
    struct TCase {
        Catalog catalog;
        LanguageKind kind;
        int id;
        const char* expected;
    };
    // Kinds 17 and -1 select no language and expect English. The backup question has a blank on
    // both sides of its line break, and the comparison is exact, so trimming either one fails.
    const TCase cases[] = {
        // Shown by no dialog, held all the same.
        {&StrShortcut, 0, 3, "Prioritize to overwrite"},
        {&StrShortcut, 1, 3, "上書きを優先"},
        {&StrShortcut, 0, 10, "Restore default settings?"},
        {&StrShortcut, 1, 10, "初期設定に戻しますか？"},
        {&StrShortcut, 17, 9, "Overwrite"},
        {&StrAutoSave, 0, 1,
         "A backup file was created. Would you like to open it? \n If not the file will be deleted."},
        {&StrAutoSave, 0, 2, "Creating a Backup（Turn this off in [Application Settings]"},
        {&StrAutoSave, 1, 0, "前回、アプリケーションが異常終了しました。"},
        {&StrAutoSave, -1, 0, "This application closed abnormally last time."},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.catalog(TestLanguage(c.kind), c.id), QString::fromUtf8(c.expected)) << c.kind << " " << c.id;
}

} // namespace

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "text/language_kind.h"
#include "text/text_catalog_list.h"

namespace {

// A tool hint or an option that names a modifier key names it as the menus and the shortcut editor
// show it, in Qt's words for the language: Spanish "Control" and "Mayúsculas", Italian "Ctrl" and
// "Shift". The short Spanish forms and the Italian keyboard's "Maiusc" would name one key two ways on
// one screen.
TEST(KeyNameTexts, SpanishAndItalianNameTheModifiersAsTheMenusDo)
{
    struct TCase {
        LanguageKind kind;
        const char* otherNames;
    };
    const TCase cases[] = {{6, "\\b(Ctrl|Mayús)\\b"}, {10, "\\bMaiusc\\b"}};
    for (const TCase& c : cases) {
        const QRegularExpression other(QString::fromUtf8(c.otherNames), QRegularExpression::UseUnicodePropertiesOption);
        for (const TextCatalog* catalog : compiledTextCatalogs()) {
            const TextCatalogBlock& block = catalog->blocks[c.kind];
            for (uint32_t i = 0; i < block.count; ++i) {
                const QString text = QString::fromUtf8(catalog->pool + block.offsets[i]);
                EXPECT_FALSE(other.match(text).hasMatch()) << catalog->name << " " << languageCodes[c.kind] << " "
                                                           << block.ids[i] << ": " << text.toStdString();
            }
        }
    }
}

} // namespace

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "tests/text/coverage/catalog_coverage.h"

namespace {

constexpr LanguageKind indonesian = 14;

// The Indonesian texts call the cloud service "awan"; an English "cloud" left among them reads as an
// untranslated word. Texts given verbatim are what they are.
TEST(IndonesianTexts, TheCloudIsAwan)
{
    const QRegularExpression english(QStringLiteral("\\bcloud\\b"), QRegularExpression::CaseInsensitiveOption);
    int checked = 0;
    for (const TCatalogCoverage& coverage : catalogCoverages()) {
        const TextCatalogBlock& block = coverage.catalog->blocks[indonesian];
        for (uint32_t i = 0; i < block.count; ++i) {
            if (block.flags[i] & textEntryQuoted)
                continue;
            const QString text = QString::fromUtf8(coverage.catalog->pool + block.offsets[i]);
            EXPECT_FALSE(english.match(text).hasMatch())
                << coverage.catalog->name << " " << block.ids[i] << ": " << text.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

} // namespace

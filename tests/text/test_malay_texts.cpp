#include <gtest/gtest.h>

#include <QRegularExpression>

#include "tests/text/coverage/catalog_coverage.h"

namespace {

constexpr LanguageKind malay = 15;

// Words that Indonesian uses where Malaysian Malay says otherwise (butang, cuba, kerana, tarikh,
// perkhidmatan, rangkaian, boleh, Pemadam ...): a Malay text holding one was copied from Indonesian.
// Texts given verbatim are what they are.
TEST(MalayTexts, UseMalaysianWordsWhereIndonesianDiffers)
{
    const QRegularExpression indonesian(
        QStringLiteral("\\b(coba|karena|tombol|tanggal|layanan|layar|jaringan|bisa|lewat|mengekspor|tantangan|"
                       "tautan|nyalakan|diizinkan|butuh|proporsi|penghapus|referensi|berkas|unggah|unduh|"
                       "pengaturan|sandi|hapus|silakan|kisi)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    int checked = 0;
    for (const TCatalogCoverage& coverage : catalogCoverages()) {
        const TextCatalogBlock& block = coverage.catalog->blocks[malay];
        for (uint32_t i = 0; i < block.count; ++i) {
            if (block.flags[i] & textEntryQuoted)
                continue;
            const QString text = QString::fromUtf8(coverage.catalog->pool + block.offsets[i]);
            const QRegularExpressionMatch match = indonesian.match(text);
            EXPECT_FALSE(match.hasMatch()) << coverage.catalog->name << " " << block.ids[i] << " says \""
                                           << match.captured(1).toStdString() << "\": " << text.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

} // namespace

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "tests/text/coverage/catalog_coverage.h"

namespace {

constexpr LanguageKind traditionalChinese = 3;

// Words that a character-by-character conversion from Simplified Chinese leaves behind where Taiwan
// writes otherwise (類型, 發佈, 帳戶, 權限, 擴張, 8位元, 點陣化, 目前, 取得, 項目, 教學, 自訂, 偏好設定,
// 復原, 重設, 範例, 漸層, 本機, 遞增, 遞減, 註解, 遮色片, 快速鍵, 臨界值, 指令 ...): a Traditional Chinese text holding
// one reads as mainland usage. Texts given verbatim are what they are.
TEST(TraditionalChineseTexts, UseTaiwanWordsWhereMainlandDiffers)
{
    const QRegularExpression mainland(
        QStringLiteral("(型別|釋出|賬|許可權|稽核|擴充套件|點陣圖層|柵格|當前|獲取|條目|教程|自定義|首選項|撤銷|"
                       "重置|示例|漸變|本地|全綵|合並|默認|信息|軟件|屏幕|鼠標|網絡|視頻|用戶|菜單|粘貼|"
                       "資料資料夾|保存|升序|降序|批註|蒙版|快捷鍵|閾值|命令)"));
    int checked = 0;
    for (const TCatalogCoverage& coverage : catalogCoverages()) {
        const TextCatalogBlock& block = coverage.catalog->blocks[traditionalChinese];
        for (uint32_t i = 0; i < block.count; ++i) {
            if (block.flags[i] & textEntryQuoted)
                continue;
            const QString text = QString::fromUtf8(coverage.catalog->pool + block.offsets[i]);
            const QRegularExpressionMatch match = mainland.match(text);
            EXPECT_FALSE(match.hasMatch()) << coverage.catalog->name << " " << block.ids[i] << " says \""
                                           << match.captured(1).toStdString() << "\": " << text.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// 新增 already says "add a new one": "新增新顏色" says new twice.
TEST(TraditionalChineseTexts, AddSaysNewOnce)
{
    for (const TCatalogCoverage& coverage : catalogCoverages()) {
        const TextCatalogBlock& block = coverage.catalog->blocks[traditionalChinese];
        for (uint32_t i = 0; i < block.count; ++i) {
            const QString text = QString::fromUtf8(coverage.catalog->pool + block.offsets[i]);
            EXPECT_FALSE(text.contains(QStringLiteral("新增新")))
                << coverage.catalog->name << " " << block.ids[i] << ": " << text.toStdString();
        }
    }
}

} // namespace

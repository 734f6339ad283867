/*
 * Describes the settings dialog's texts: the English ids, a selection of translations given
 * verbatim, and facts on line breaks, the placeholder and a product name. strEnvCoverage fills the
 * record in one pass and returns it by value. Some ids are covered twice, by a quoted text and by
 * a fact, so a change of wording has to satisfy both.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

namespace {

// Starts at kind 0, so a fact built with this list binds the English text as well as the
// translations.
std::vector<LanguageKind> envEveryKind()
{
    std::vector<LanguageKind> kinds;
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind)
        kinds.push_back(kind);
    return kinds;
}

} // namespace

TCatalogCoverage strEnvCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrEnv;
    // 31 stays empty in every language: the settings dialog hides the label in front of the interval field.
    coverage.englishIds = idsJoined({idRange(0, 30), idRange(32, 46), {50, 51}, idRange(60, 63)});
    // Every language holds exactly the English ids.
    coverage.quoted = {
        {1, 4, "環境設定"},
        {1, 7, "固定ズーム"},
        {1, 19, "起動時にアンチエイリアスを有効にする"},
        {1, 27, "有効にする"},
        {1, 28, "自動バックアップ"},
        {1, 29, "有効にする"},
        {1, 35, "タブレット時にマウスも同時処理する\n(非推奨: 一部環境での不具合回避用)"},
        {1, 36, "キーボードサポート"},
        {1, 37, "ボタンのテキストを表示する"},
        {1, 44, "HUION製タブレットで不具合がある場合にチェック"},
        {1, 46, "%1+レイヤークリックを有効にする"},
        {2, 28, "自动保存"},
        {2, 36, "键盘支持"},
        {2, 37, "显示按键文字"},
        {5, 46, "Ativar %1 + clique em camada"},
        {6, 4, "Configuración del entorno"},
        {6, 7, "Zoom predeterminado"},
        {6, 29, "Activar"},
        {7, 4, "Umwelteinstellung"},
        {7, 27, "Automatisches Speichern aktivieren"},
        {7, 28, "Automatisches Speichern"},
        {7, 35, "Tablet und Maus parallel verwenden. \n (Nicht empfohlen: Zur Vermeidung von Programmfehlern.)"},
        {7, 46, "Ermöglicht das Klicken auf die Ebene %1"},
        {9, 19, "Активируйте сглаживание при запуске"},
        {9, 27, "Активировать"},
        {9, 29, "Активировать"},
        {9, 36, "Поддержка клавиатуры"},
    };
    // For 35 and 38 the kinds fall into two groups, 1 to 4 without blanks at the break and the
    // other thirteen with them. Each kind stands in just one group, as the two facts contradict
    // each other.
    coverage.facts = {
        {"is two lines with one blank on each side of the break",
         {0, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {35, 38},
         [](const QString& t) {
             // Finding " \n " alone would also accept wider gaps, so the two negative tests limit
             // the blanks to one per side. "a \n b" passes, while "a  \n b" fails on the two
             // blanks before the break. The count rules out a further break elsewhere.
             return t.count(QLatin1Char('\n')) == 1 && t.contains(QLatin1String(" \n "))
                 && !t.contains(QLatin1String("  \n")) && !t.contains(QLatin1String("\n  "));
         }},
        {"is two lines with no blank at the break",
         {1, 2, 3, 4},
         {35, 38},
         [](const QString& t) {
             // A blank on either side is enough to fail: "a \nb" is refused by the first test and
             // "a\n b" by the second.
             return t.count(QLatin1Char('\n')) == 1 && !t.contains(QLatin1String(" \n"))
                 && !t.contains(QLatin1String("\n "));
         }},
        {"holds %1 once, the modifier key",
         envEveryKind(),
         {46},
         [](const QString& t) { return t.count(QLatin1String("%1")) == 1; }},
        {"names the tablet maker \"HUION\"",
         envEveryKind(),
         {44},
         [](const QString& t) { return t.contains(QLatin1String("HUION")); }},
    };
    return coverage;
}

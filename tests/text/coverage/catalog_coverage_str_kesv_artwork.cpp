/*
 * Describes the artwork texts and derives the Russian names of the stock materials from their
 * Japanese ones. A single table of ids and Japanese names feeds the expected ids, the list of
 * empty texts, the Japanese quotes and one Russian fact per row. russianStockMaterialName does the
 * conversion by splitting a name into code, word and suffix, and gives an empty string when it
 * cannot. strKesvArtworkCoverage then compares its results with the catalog and adds hand-written
 * quotes and relations.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include <QRegularExpression>

#include "tests/text/stock_material_russian_name.h"
#include "text/text_catalog_data.h"

namespace {

// English, kind 0, is part of the list, so the relations built with it also require the English
// texts to differ.
std::vector<LanguageKind> artworkEveryKind()
{
    std::vector<LanguageKind> kinds;
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind)
        kinds.push_back(kind);
    return kinds;
}

// One row per material. The name is UTF-8 and consists of a code, one blank, and a word with an
// optional suffix, which is the shape russianStockMaterialName takes apart.
struct TArtworkStockName {
    int id;
    const char* japanese;
};

// The stock materials' Japanese names as given; the Russian names follow from them.
const TArtworkStockName artworkStockNames[] = {
    {24008, "MT000001-350 アミ60L10%"},
    {24009, "MT000002-350 アミ60L20%"},
    {24021, "MT000014-350 アミ40L50%"},
    {24022, "MT000015-350 アミ40L60%"},
    {24024, "MT000017-350 アミ40L80%"},
    {24053, "MS000176-350 カケアミA-4"},
    {24054, "MS000177-350 カケアミB-1"},
    {24222, "MT000003-350 アミ60L30%"},
    {24296, "MS000103-350 集中線9"},
    {24297, "MS000104-350 集中線10"},
    {24298, "MS000105-350 集中線11"},
    {24313, "MS000119-350 キラキラ6"},
    {24314, "MS000120-350 キラキラ7"},
    {24319, "MS000125-350 カミナリ"},
    {24320, "MS000126-350 不気味1"},
    {24321, "MS000127-350 不気味2"},
    {24327, "MS000136-350 雲1"},
    {24328, "MS000137-350 雲2"},
    {24329, "MS000138-350 雲3"},
    {24334, "MS000143-350 星空"},
    {24337, "MS000146-350 木1"},
    {24338, "MS000147-350 木2"},
    {24340, "MS000149-350 コスモス"},
    {24341, "MS000150-350 バラ"},
    {24345, "MS000156-350 ハート3"},
    {24346, "MS000157-350 星1"},
    {24369, "MT000004-350 アミ60L40%"},
    {24370, "MT000005-350 アミ60L50%"},
    {24371, "MT000006-350 アミ60L60%"},
    {24372, "MT000007-350 アミ60L70%"},
    {24373, "MT000008-350 アミ60L80%"},
    {24374, "MT000009-350 アミ60L90%"},
    {24375, "MT000010-350 アミ40L10%"},
    {24376, "MT000011-350 アミ40L20%"},
    {24377, "MT000012-350 アミ40L30%"},
    {24378, "MT000013-350 アミ40L40%"},
    {24379, "MT000016-350 アミ40L70%"},
    {24380, "MT000018-350 アミ40L90%"},
    {24381, "MT000019-350 アミ30L10%"},
    {24382, "MT000020-350 アミ30L20%"},
    {24383, "MT000021-350 アミ30L30%"},
    {24384, "MT000022-350 アミ30L40%"},
    {24385, "MT000023-350 アミ30L50%"},
    {24386, "MT000024-350 アミ30L60%"},
    {24387, "MT000025-350 アミ30L70%"},
    {24388, "MT000026-350 アミ30L80%"},
    {24389, "MT000027-350 アミ30L90%"},
    {24390, "MT000028-350 アミ10L5%"},
    {24391, "MT000029-350 アミ10L10%"},
    {24392, "MT000030-350 アミ10L30%"},
    {24393, "MT000031-350 アミ10L90%"},
    {24394, "MS000163-350 砂A-1"},
    {24395, "MS000164-350 砂A-2"},
    {24396, "MS000165-350 砂A-3"},
    {24397, "MS000166-350 砂A-4"},
    {24398, "MS000167-350 砂A-5"},
    {24406, "MS000173-350 カケアミA-1"},
    {24407, "MS000174-350 カケアミA-2"},
    {24408, "MS000175-350 カケアミA-3"},
    {24410, "MS000178-350 カケアミB-2"},
    {24411, "MS000179-350 カケアミB-3"},
    {24412, "MS000180-350 カケアミB-4"},
    {24435, "MS000091-350 効果線5"},
    {24436, "MS000092-350 効果線6"},
    {24445, "MS000106-350 集中線12"},
    {24446, "MS000107-350 集中線13"},
    {24447, "MS000108-350 集中線14"},
    {24448, "MS000109-350 シャボン玉1"},
    {24450, "MS000111-350 シャボン玉3"},
    {24451, "MS000112-350 シャボン玉4"},
    {24453, "MS000114-350 キラキラ1"},
    {24483, "MS000160-350 グラデーション60L"},
    {24484, "MS000161-350 グラデーション40L"},
    {24485, "MS000162-350 グラデーション30L"},
};

// Keeps the table's order and does not remove duplicates, so an id should stand in one row only.
std::vector<int> artworkStockIds()
{
    std::vector<int> ids;
    for (const TArtworkStockName& name : artworkStockNames)
        ids.push_back(name.id);
    return ids;
}

// The predicate keeps the bare pointer, not a copy of the characters, so the name has to outlive
// the fact; a string literal does. It is read as Latin-1 and compared with regard to case.
TTextFact artworkNames(std::vector<int> ids, const char* name)
{
    return {std::string("names \"") + name + "\" as the English does", artworkEveryKind(), std::move(ids),
            [name](const QString& t) { return t.contains(QLatin1String(name)); }};
}

} // namespace

// Turns "code word-suffix" into its Russian form, or returns an empty string if the blank, the
// word or the suffix is not recognised. For "MT000001-350 アミ60L10%" the code is "MT000001-350",
// the word "アミ" and the suffix "60L10%", which gives "MT000001-350 Точечная сетка 60Л 10%". It
// stands outside the unnamed namespace, so other test sources can link to it.
QString russianStockMaterialName(const QString& japanese)
{
    // Both words are UTF-16 literals, which QString::fromUtf16 reads up to the terminating zero.
    struct TWord {
        const char16_t* japanese;
        const char16_t* russian;
    };
    // Longer words first, so that a word is never taken for the start of a longer one.
    static const TWord words[] = {
        {u"グラデーション", u"Градиент"},
        {u"シャボン玉", u"Пузырь"},
        {u"カケアミ", u"Штриховка"},
        {u"キラキラ", u"Блеск"},
        {u"カミナリ", u"Молния"},
        {u"コスモス", u"Космос"},
        {u"集中線", u"Радиальная"},
        {u"不気味", u"Жуткий"},
        {u"ハート", u"Сердце"},
        {u"効果線", u"Поток"},
        {u"星空", u"Звёздное небо"},
        {u"アミ", u"Точечная сетка"},
        {u"バラ", u"Роза"},
        {u"雲", u"Облако"},
        {u"木", u"Дерево"},
        {u"星", u"Звезда"},
        {u"砂", u"Песок"},
    };
    // The first blank ends the code. In "MT000001-350 アミ60L10%" it is at index 12, so the code is
    // the first 12 characters and the name starts at 13.
    const qsizetype space = japanese.indexOf(QLatin1Char(' '));
    if (space < 0)
        return {};
    const QString code = japanese.left(space);
    const QString name = japanese.mid(space + 1);
    // The first word that fits decides, as each path after the match returns. If "星" came before
    // "星空", the name "星空" would leave the suffix "空", which fits no pattern, and the result would
    // be empty.
    for (const TWord& word : words) {
        const QString japaneseWord = QString::fromUtf16(word.japanese);
        if (!name.startsWith(japaneseWord))
            continue;
        const QString suffix = name.mid(japaneseWord.size());
        QString result = code + QLatin1Char(' ') + QString::fromUtf16(word.russian);
        // The patterns are static, so they are built once and not for each name. All three are
        // anchored at both ends, so a suffix with anything left over is not accepted in part.
        static const QRegularExpression linesAndPercent(QStringLiteral("^(\\d+)L(\\d+%)$"));
        static const QRegularExpression linesOnly(QStringLiteral("^(\\d+)L$"));
        static const QRegularExpression numberOrLetter(QStringLiteral("^([A-Z]-)?\\d+$"));
        // Handles suffixes such as "60L10%": the captures are "60" and "10%", the Latin L becomes
        // the Cyrillic letter U+041B, and a blank is put before the percentage.
        if (const QRegularExpressionMatch m = linesAndPercent.match(suffix); m.hasMatch())
            return result + QLatin1Char(' ') + m.captured(1) + QChar(0x041B) + QLatin1Char(' ') + m.captured(2);
        // Handles "60L" without a percentage, which becomes "60Л".
        if (const QRegularExpressionMatch m = linesOnly.match(suffix); m.hasMatch())
            return result + QLatin1Char(' ') + m.captured(1) + QChar(0x041B);
        // Numbers such as "9" and letter forms such as "A-4" are taken over unchanged, with the
        // Latin letter kept, after a blank.
        if (numberOrLetter.match(suffix).hasMatch())
            return result + QLatin1Char(' ') + suffix;
        // A word without a suffix, as in "カミナリ", is complete as it stands. An unknown suffix gives
        // an empty string instead of a half-translated name.
        return suffix.isEmpty() ? result : QString();
    }
    return {};
}

TCatalogCoverage strKesvArtworkCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrKesvArtwork;
    const std::vector<int> stock = artworkStockIds();
    // The stock ids come from the table, so a new row extends this set, the empty lists, the
    // Japanese quotes and the Russian facts together. If its word is new, russianStockMaterialName
    // needs it as well, or the row's Russian fact fails.
    coverage.englishIds = idsJoined({idRange(0, 17), idRange(20, 31), idRange(100, 105), idRange(1000, 1005),
                                     idRange(2000, 2000), idRange(2002, 2005), idRange(3000, 3020), stock});
    // The stock materials are named in Japanese and Russian only; every other language holds them empty.
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind) {
        // Kinds 1 and 9 are the two that hold the names. English is not exempt: its stock ids are
        // expected to exist, as they are in englishIds, but with empty texts.
        if (kind != 1 && kind != 9)
            coverage.empty.push_back({kind, stock});
    }
    // The four Russian rows at the end are written by hand and do not depend on the conversion.
    // They cover its four suffix forms: lines with percentage (24008), lines only (24483), letter
    // and number (24053) and no suffix (24319).
    coverage.quoted = {
        {1, 1, "再読み込み"},
        {7, 1, "Erneut laden"},
        {8, 1, "Recharger"},
        {1, 7, "(すべてのチーム)"},
        {7, 7, "(Alle Teams)"},
        {8, 7, "(Toutes les équipes)"},
        {1, 10, "合計:"},
        {7, 10, "Gesamt:"},
        {8, 10, "Total :"},
        {1, 12, "Drawmereに投稿"},
        {7, 12, "Bei Drawmere veröffentlichen"},
        {8, 12, "Publier sur Drawmere"},
        {1, 15, "%1に移動する"},
        {7, 15, "Gehe zu %1"},
        {8, 15, "Déplacer vers %1"},
        {1, 101, "本当に削除してもよろしいですか？"},
        {7, 101, "Möchten Sie das wirklich entfernen?"},
        {8, 101, "Voulez-vous vraiment le supprimer?"},
        {1, 2002, "現在のところ投稿機能では、この作品種別をサポートしていません"},
        {7, 2002, "Derzeit wird dieser Typ von der \"Veröffentlichen\"-Funktion nicht unterstützt."},
        {8, 2002, "Actuellement, la fonctionnalité \"Éditer\" ne prend pas en charge ce type."},
        {1, 2005, "キャンバスに未保存の変更があります。\n本当に投稿しますか？"},
        {7, 2005, "Leinwandbild hat nicht gespeicherte Änderungen.\nMöchten Sie wirklich fortfahren?"},
        {8, 2005, "L’image Canvas contient des changements non sauvegardés.\nVoulez-vous vraiment continuer?"},
        {9, 24008, "MT000001-350 Точечная сетка 60Л 10%"},
        {9, 24483, "MS000160-350 Градиент 60Л"},
        {9, 24053, "MS000176-350 Штриховка A-4"},
        {9, 24319, "MS000125-350 Молния"},
    };
    // Has to follow the assignment to quoted, which replaces the whole list and would drop rows
    // added earlier. The facts below are ordered in the same way.
    for (const TArtworkStockName& name : artworkStockNames)
        coverage.quoted.push_back({1, name.id, name.japanese});
    coverage.facts = {
        {"holds one line break",
         {0, 1, 7, 8},
         {2005},
         [](const QString& t) { return t.count(QLatin1Char('\n')) == 1; }},
        artworkNames({12}, "Drawmere"),
    };
    for (const TArtworkStockName& name : artworkStockNames) {
        const QString russian = russianStockMaterialName(QString::fromUtf8(name.japanese));
        // Each row has its own expected text and so its own fact. The string is captured by value,
        // because the local variable ends with the loop pass while the fact lives on.
        coverage.facts.push_back(
            {"is the Russian name made from the Japanese one", {9}, {name.id}, [russian](const QString& t) {
                 // Without the first test, a failed conversion would match an empty catalog text,
                 // as two empty strings are equal.
                 return !russian.isEmpty() && t == russian;
             }});
    }
    // The closing false asks that the texts differ within each group, so that a user can tell the
    // buttons, views or orderings apart.
    coverage.relations = {
        {"are different paging buttons", artworkEveryKind(), idRange(2, 5), false},
        {"are locking and unlocking", artworkEveryKind(), {16, 17}, false},
        {"are the two views", artworkEveryKind(), {3004, 3005}, false},
        {"are different list orderings", artworkEveryKind(), idsJoined({idRange(3000, 3003), idRange(3008, 3017)}),
         false},
    };
    return coverage;
}

/*
 * Describes the image texts: the English ids, quotes in kinds 1, 7 and 8, line-break facts and
 * pairs of texts that must differ. Quotes and facts overlap on some ids; 2023, for one, is quoted
 * with one break and also counted as having one, so both have to change together.
 * strKesvImageCoverage puts the record together and returns it by value.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

namespace {

// Includes English, so the layout fact and the relations below hold for the source texts as well
// as the translations.
std::vector<LanguageKind> imageEveryKind()
{
    std::vector<LanguageKind> kinds;
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind)
        kinds.push_back(kind);
    return kinds;
}

// The count is copied into the predicate, which is run after this call has ended, and also appears
// in the description.
TTextFact imageLineBreaks(std::vector<int> ids, qsizetype count)
{
    return {"holds " + std::to_string(count) + " line break(s), as the English does",
            {},
            std::move(ids),
            [count](const QString& t) { return t.count(QLatin1Char('\n')) == count; }};
}

} // namespace

TCatalogCoverage strKesvImageCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrKesvImage;
    coverage.englishIds = idsJoined(
        {idRange(1001, 1008), idRange(1050, 1093), {1100, 1101, 1200}, idRange(2000, 2042), idRange(3000, 3011)});
    coverage.quoted = {
        {1, 1001, "画像情報:"},
        {7, 1001, "Bildinformationen:"},
        {8, 1001, "Information sur l’image :"},
        {1, 1058, "採用"},
        {7, 1058, "Übernehmen"},
        {8, 1058, "Appliquer"},
        {1, 1064, "親Ver"},
        {7, 1064, "Übergeordnet"},
        {8, 1064, "Parent"},
        {1, 1080, "Ver"},
        {7, 1080, "Ver"},
        {8, 1080, "Vérifier"},
        {7, 1087, "DPI"},
        {1, 1101, "(採用バージョンなし)"},
        {7, 1101, "(noch nicht übernommen)"},
        {8, 1101, "(N’a pas encore été appliquée)"},
        {1, 2003, "この画像は保存することができません"},
        {7, 2003, "Sie dürfen dieses Bild nicht speichern."},
        {8, 2003, "Vous n’êtes pas autorisé à sauvegarder cette image."},
        {1, 2023, "バージョン: %1\nコメント: %2"},
        {7, 2023, "Version: %1\nKommentare: %2"},
        {8, 2023, "Version : %1\nCommentaires : %2"},
        {1, 3006, "%1に対する権限が不足しているため、処理を継続できません。"},
        {7, 3006, "%1 kann nicht abgeschlossen werden, da Sie keine Berechtigung haben."},
        {8, 3006, "En raison du manque d'autorisation %1, le traitement de ce document ne peut continuer."},
    };
    coverage.facts = {
        imageLineBreaks({2020, 2022, 2023, 2031, 2036, 2038, 2041, 2042, 3005, 3011}, 1),
        imageLineBreaks({2039, 2040}, 3),
        // The saving notices set the title apart on a line of its own after an empty line, and end the text
        // with a line break.
        {"has an empty second line and ends with a line break",
         imageEveryKind(),
         {2039, 2040},
         [](const QString& t) {
             const qsizetype first = t.indexOf(QLatin1Char('\n'));
             // A text without a break gives -1 and one that starts with a break gives 0, and both
             // are refused. In "Saved\n\nTitle\n" the first break is at 5, the two characters from
             // there are both breaks, and a third one ends the text, which agrees with the count
             // of 3 asked of the same ids above.
             return first > 0 && t.mid(first, 2) == QLatin1String("\n\n") && t.endsWith(QLatin1Char('\n'));
         }},
    };
    // Each pair is a relation of its own, so the same wording may appear in two pairs, but not on
    // both sides of one.
    coverage.relations = {
        {"are the two sides", imageEveryKind(), {1055, 1057}, false},
        {"are the two sides", imageEveryKind(), {1068, 1069}, false},
        {"are the two sides", imageEveryKind(), {1085, 1086}, false},
        {"are the two backgrounds", imageEveryKind(), {1075, 1076}, false},
    };
    return coverage;
}

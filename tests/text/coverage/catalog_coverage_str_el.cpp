/*
 * Assembles the expectations for one text catalog: the ids English holds, four hint texts given
 * verbatim for kind 15, facts that test texts with a predicate, and groups of ids that share one
 * English text. strELCoverage builds the record afresh on each call and returns it by value. The
 * helpers before it only produce language lists and line-break facts. Id lists needed twice are
 * kept in locals, so that the id set and the facts cannot drift apart.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include <QRegularExpression>

#include "text/text_catalog_data.h"

namespace {

// Counts from 0, so English is included. A kind added below languageKindCount joins the facts that
// use this list by itself, while the facts with written-out kinds have to be extended by hand.
std::vector<LanguageKind> elEveryKind()
{
    std::vector<LanguageKind> kinds;
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind)
        kinds.push_back(kind);
    return kinds;
}

// The count goes into both the description and the predicate, so a failure message names the
// number really tested. The lambda copies it because the fact outlives this call. A count of 0
// demands a text on one line.
TTextFact elLineBreaks(std::vector<LanguageKind> kinds, std::vector<int> ids, qsizetype count)
{
    return {"holds " + std::to_string(count) + " line break(s)", std::move(kinds), std::move(ids),
            [count](const QString& t) { return t.count(QLatin1Char('\n')) == count; }};
}

} // namespace

TCatalogCoverage strELCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrEL;
    // The line-effect, sharpening, blur and pattern dialogs: plain one-line labels in every language.
    const std::vector<int> filterLabels =
        idsJoined({idRange(1000, 1012), idRange(1100, 1108), idRange(1200, 1209), idRange(1300, 1303),
                   idRange(1400, 1403), idRange(1500, 1517), idRange(1550, 1558)});
    // Both ends of a range belong to it: idRange(2022, 2024) gives 2022, 2023 and 2024, and 2021
    // stays out as a gap.
    coverage.englishIds = idsJoined({{0},
                                     idRange(10, 17),
                                     {20, 21},
                                     idRange(30, 33),
                                     idRange(100, 105),
                                     idRange(200, 207),
                                     idRange(300, 303),
                                     {400, 401, 500, 600, 601},
                                     idRange(700, 702),
                                     idRange(800, 816),
                                     {900, 901},
                                     filterLabels,
                                     {1600, 1601, 1605, 1606, 1610, 1611, 1615, 1616},
                                     idRange(1620, 1629),
                                     idRange(1700, 1705),
                                     idRange(1800, 1803),
                                     idRange(2000, 2006),
                                     idRange(2010, 2013),
                                     {2020},
                                     idRange(2022, 2024)});
    const std::vector<int> dropHints = idRange(1702, 1705);
    coverage.quoted = {
        {15, 1702, "Untuk membuka sebagai kanvas baharu lepaskannya di sini."},
        {15, 1703, "Untuk menambah sebagai lapisan jatuhkannya di sini."},
        {15, 1704, "Untuk membukanya sebagai \"Rujukan\" jatuhkannya di sini."},
        {15, 1705, "Untuk menambah sebagai berus jatuhkannya di sini."},
    };
    // The two facts on 104 split kinds 0 to 16 between them without overlap, and so do the two on
    // the drop hints. A kind whose text gains or loses its break has to move from one list to the
    // other.
    coverage.facts = {
        // The export note keeps only its first sentence in some languages.
        elLineBreaks({2, 3, 4, 5, 6, 8, 12}, {104}, 0),
        elLineBreaks({0, 1, 7, 9, 10, 11, 13, 14, 15, 16}, {104}, 1),
        elLineBreaks({15}, dropHints, 0),
        elLineBreaks({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16}, dropHints, 1),
        {"holds no placeholder, no line break and no blank at either end", elEveryKind(), filterLabels,
         [](const QString& t) {
             // A bare percent sign is allowed: "10%" passes, while "%1" fails because a digit from
             // 1 to 9 follows the sign.
             return !t.contains(QLatin1Char('\n')) && !t.startsWith(QLatin1Char(' ')) && !t.endsWith(QLatin1Char(' '))
                 && !t.contains(QRegularExpression(QStringLiteral("%[1-9]")));
         }},
        {"ends in the brush-script file pattern",
         elEveryKind(),
         {2023},
         [](const QString& t) { return t.endsWith(QLatin1String("(*.bs)")); }},
    };
    // The closing true asks for equal texts. It is claimed for kind 0 alone, so translations may
    // word each place differently.
    coverage.relations = {
        {"are one \"Reset\" in English", {0}, {207, 303, 401}, true},
        {"are one \"Linear\" in English", {0}, {1610, 1627}, true},
        {"are one \"Width\" in English", {0}, {1801, 2022}, true},
    };
    return coverage;
}

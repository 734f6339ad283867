/*
 * Assembles the expectations for the project catalog: the ids English holds, the ones other
 * languages lack, exact quotes, facts about single texts and relations between two texts.
 * Languages are plain numbers, 0 being English and 1 Japanese. One id can fall under several rules
 * at once, as 4232 does with a quote, a line-break count and a rule on where the break sits, so a
 * changed text has to satisfy them all. The builder only fills and returns the table; the
 * predicates run when a caller invokes them.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include <QStringList>

#include "text/text_catalog_data.h"

namespace {

std::vector<LanguageKind> projectEveryKind()
{
    std::vector<LanguageKind> kinds;
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind)
        kinds.push_back(kind);
    return kinds;
}

TTextFact projectLineBreaks(std::vector<int> ids, qsizetype count)
{
    return {"holds " + std::to_string(count) + " line break(s), as the English does",
            {},
            std::move(ids),
            [count](const QString& t) { return t.count(QLatin1Char('\n')) == count; }};
}

TTextFact projectNames(std::vector<int> ids, const char* name)
{
    // The lambda holds name as a bare pointer, so it has to outlive the fact. The match is
    // case-sensitive and may sit anywhere in the text.
    return {std::string("names \"") + name + "\" as the English does", projectEveryKind(), std::move(ids),
            [name](const QString& t) { return t.contains(QLatin1String(name)); }};
}

// A Japanese page-size name: the size on the first line, what it is used for on a second one.
bool projectTwoLinesSecondHolding(const QString& text, std::initializer_list<const char16_t*> parts)
{
    // split keeps empty pieces, so "A\nB\n" gives three and is refused, while "\nB" gives two but
    // fails on its empty first line.
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() != 2 || lines[0].isEmpty())
        return false;
    for (const char16_t* part : parts) {
        if (!lines[1].contains(QString::fromUtf16(part)))
            return false;
    }
    return true;
}

} // namespace

TCatalogCoverage strKesvProjectCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrKesvProject;
    // Held in a local because englishIds and the fact about blanks further down both need the same
    // ids.
    const std::vector<int> english = idsJoined({idRange(0, 15),
                                                idRange(100, 108),
                                                idRange(1000, 1030),
                                                idRange(1032, 1051),
                                                idRange(1100, 1107),
                                                idRange(1200, 1221),
                                                {2000},
                                                idRange(2004, 2021),
                                                idRange(3000, 3003),
                                                idRange(4000, 4006),
                                                idRange(4100, 4109),
                                                idRange(4200, 4236)});
    coverage.englishIds = english;
    // The B6 sizes are English and Japanese only: the other languages show them in English.
    for (LanguageKind kind = 2; kind < languageKindCount; ++kind)
        coverage.lacking.push_back({kind, {1220, 1221}});
    coverage.quoted = {
        {1, 1, "%1プロジェクト「%2」"},
        {1, 4226, "ページの結合"},
        {1, 4227, "結合対象のページ"},
        {1, 4232, "%1\nから作成"},
        {1, 4235, "一括出力できるのはマンガプロジェクトだけです。"},
        {1, 4236, "この操作を行うには、作品に対するオーナー権限が必要です。"},
        {9, 4222, "%2 у %1 не могут быть установлены (%3%4)."},
        {9, 4235, "Экспортировать все только можно в проекте манги."},
        {9, 4236, "Это действие может только Owner."},
    };
    // QLatin1String reads each byte as one character, so the corner brackets, guillemets and
    // full-width slash are written as char16_t literals instead. The Japanese quote for id 1
    // above, which holds 「%2」, also meets the corner-bracket fact.
    coverage.facts = {
        {"neither begins nor ends with a blank",
         {0},
         english,
         [](const QString& t) { return !t.startsWith(QLatin1Char(' ')) && !t.endsWith(QLatin1Char(' ')); }},
        {"ends with a line break", {0}, {4232}, [](const QString& t) { return t.endsWith(QLatin1Char('\n')); }},
        {"breaks the line right after the placeholder",
         {1, 2, 3, 4, 16},
         {4232},
         [](const QString& t) { return t.contains(QLatin1String("%1\n")); }},
        {"sets the project's title in corner brackets",
         {1, 2, 3, 4, 11},
         {1, 1001},
         [](const QString& t) { return t.contains(QString::fromUtf16(u"「%2」")); }},
        {"sets the project's title in guillemets",
         {9},
         {1, 1001},
         [](const QString& t) { return t.contains(QString::fromUtf16(u"«%2»")); }},
        {"reads as in English", {1}, {1200}, [](const QString& t) { return t == QLatin1String("Web (960*1280px)"); }},
        {"reads as in English",
         {1},
         {1201},
         [](const QString& t) { return t == QLatin1String("Web@2 (960*1280px@2)"); }},
        {"names the two magazines on a second line, joined by a full-width slash",
         {1},
         idRange(1211, 1219),
         [](const QString& t) {
             // "A\nZuvo／Orlet" passes, and so does "A\nOrlet／Zuvo", since each part is looked for
             // on its own and their order is not checked.
             return projectTwoLinesSecondHolding(t, {u"Zuvo", u"Orlet", u"／"});
         }},
        {"names the Zuvo web service on a second line",
         {1},
         {1220, 1221},
         [](const QString& t) { return projectTwoLinesSecondHolding(t, {u"Zuvo"}); }},
        projectLineBreaks({4006, 4204, 4232}, 1),
        projectLineBreaks({4001}, 4),
        projectNames({4001, 4006}, "Storvane"),
        projectNames(idRange(1210, 1219), "Zuvo"),
    };
    // The last value says whether the texts must be equal: false wants 4226 and 4227 to differ,
    // true wants them alike. Together the two lists name kinds 0 to 16 once each. They are written
    // by hand, so unlike projectEveryKind they do not grow with languageKindCount.
    coverage.relations = {
        {"are two page merges told apart", {1, 2, 3, 4, 9}, {4226, 4227}, false},
        {"are one page merge", {0, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16}, {4226, 4227}, true},
    };
    return coverage;
}

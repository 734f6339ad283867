/*
 * Makes ready facts about mnemonics, placeholders and line breaks that a table can put into its
 * own list. Each names all languages through everyLanguage(), because an empty list would leave
 * English out.
 */
#include "tests/text/coverage/catalog_coverage_menu_facts.h"

#include <QRegularExpression>

namespace {

bool menuFactsHasBareMnemonic(const QString& text)
{
    // Stopping one short of the end keeps text[i + 1] in range. "&File" counts, "Cut & Paste" does
    // not.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && !text[i + 1].isSpace() && text[i + 1] != QLatin1Char('&'))
            return true;
    }
    return false;
}

} // namespace

std::vector<LanguageKind> everyLanguage()
{
    std::vector<LanguageKind> kinds;
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind)
        kinds.push_back(kind);
    return kinds;
}

bool endsWithMnemonicGroup(const QString& text)
{
    // Only this copy loses the dots; the mnemonic count below still scans the whole text.
    QString rest = text;
    if (rest.endsWith(QLatin1String("...")))
        rest.chop(3);
    const qsizetype n = rest.size();
    // The length test must come first, as it guards the indexes. "Save(&S)..." is cut to 8
    // characters, and positions 4 to 7 hold the group.
    return n >= 4 && rest[n - 4] == QLatin1Char('(') && rest[n - 3] == QLatin1Char('&') && !rest[n - 2].isSpace()
        && rest[n - 1] == QLatin1Char(')') && text.count(QLatin1Char('&')) == 1;
}

std::vector<TTextFact> menuMnemonicFacts(const std::vector<int>& groupIds, const std::vector<int>& bareIds,
                                         const std::vector<int>& noneIds)
{
    return {
        {"ends with its one mnemonic group", everyLanguage(), groupIds, &endsWithMnemonicGroup},
        {"carries one mnemonic", everyLanguage(), bareIds,
         [](const QString& t) { return t.count(QLatin1Char('&')) == 1 && menuFactsHasBareMnemonic(t); }},
        {"carries no mnemonic", everyLanguage(), noneIds,
         [](const QString& t) { return !t.contains(QLatin1Char('&')); }},
    };
}

TTextFact plainMenuTextFact(const std::vector<int>& ids)
{
    return {"holds neither a placeholder nor a line break", everyLanguage(), ids, [](const QString& t) {
                return !t.contains(QLatin1Char('\n')) && !t.contains(QRegularExpression(QStringLiteral("%[0-9]")));
            }};
}

TTextFact onePlaceholderFact(const std::vector<int>& ids)
{
    // Both counts are needed: "%1 %2" passes the first alone, "%2" the second alone.
    return {"holds exactly one %1 and no other placeholder", everyLanguage(), ids, [](const QString& t) {
                return t.count(QLatin1String("%1")) == 1 && t.count(QRegularExpression(QStringLiteral("%[0-9]"))) == 1;
            }};
}

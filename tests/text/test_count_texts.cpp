#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "text/text_catalog_list.h"

namespace {

// Russian and Polish nouns take one of three forms after a number, chosen by its last digits (1 and 21,
// 2 to 4 and 22, 5 to 20 and 25), and one text is filled with every count. So a count placeholder is
// never followed by a word of the language that agrees with it: what may follow is a form that stays the
// same for every count (an abbreviation, a unit symbol, a word in Latin script where the language has its
// own), and a sentence that needs the noun puts it before the number ("Листов: %1").
struct TCountGrammar {
    LanguageKind kind;
    // Written in another script than the language's own, a following word (px, dpi) does not inflect.
    bool latinIsForeign;
    // The language's count abbreviations and unit symbols, and its nouns whose forms for every count above
    // one are the same word.
    std::vector<std::u16string_view> invariantForms;
};

const TCountGrammar countGrammars[] = {
    {9, true, {u"мин.", u"ч", u"дн.", u"сек.", u"с", u"стр.", u"пикс.", u"симв.", u"кадр/с"}},
    // "dni" is both the nominative and the genitive plural of "dzień": 2, 5 and 22 dni.
    {13, false, {u"px", u"dpi", u"L", u"min", u"godz.", u"s", u"str.", u"ark.", u"zn.", u"kl./s", u"dni"}},
};

// The word after a placeholder: letters, an abbreviation's period, a "per" unit's slash.
const QRegularExpression& followingWord()
{
    static const QRegularExpression word(QStringLiteral("%(\\d{1,2})[ \\x{00A0}]*(\\p{L}+(?:\\.?/\\p{L}+)?\\.?)"));
    return word;
}

// The words after a placeholder of the text that agree with the number put there: the placeholder's
// number, then the word.
std::vector<std::pair<int, QString>> agreeingWordsAfterPlaceholders(const TCountGrammar& grammar, const QString& text)
{
    static const QRegularExpression latin(QStringLiteral("^[A-Za-z./]+$"));
    const auto invariant = [&](const QString& word) {
        return std::any_of(grammar.invariantForms.begin(), grammar.invariantForms.end(),
                           [&](std::u16string_view form) { return QStringView(form) == word; });
    };
    std::vector<std::pair<int, QString>> found;
    QRegularExpressionMatchIterator it = followingWord().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString word = match.captured(2);
        // A sentence's own full stop after a unit symbol.
        const bool stopped = word.endsWith(QLatin1Char('.')) && invariant(word.chopped(1));
        if (invariant(word) || stopped || (grammar.latinIsForeign && latin.match(word).hasMatch()))
            continue;
        found.emplace_back(match.captured(1).toInt(), word);
    }
    return found;
}

// A placeholder that is not a count: a name, a version, a page's label, or the one count the text is
// only ever filled with (the "one minute ago" texts). The same slot in every language.
struct TNonCountSlot {
    std::string_view catalog;
    int id;
    int placeholder;
};

const TNonCountSlot nonCountSlots[] = {
    {"StrKesvMisc", 8000, 1},    {"StrKesvMisc", 8002, 1},    {"StrKesvMisc", 8004, 1},    {"StrKesvImage", 2042, 1},
    {"StrKesvImage", 3007, 1},   {"StrKesvMisc", 9703, 1},    {"StrKesvMisc", 9707, 2},    {"StrKesvMisc", 10189, 1},
    {"StrKesvMisc", 50047, 1},   {"StrKesvNetwork", 8102, 1}, {"StrKesvProject", 4108, 1}, {"StrKesvProject", 4202, 1},
    {"StrKesvProject", 4220, 1}, {"StrKesvProject", 4222, 1}, {"StrKesvProject", 4222, 2}, {"StrKesvProject", 4223, 1},
    {"StrKesvProject", 4203, 3},
};

const TNonCountSlot* nonCountSlot(std::string_view catalog, int id, int placeholder)
{
    const auto* found =
        std::find_if(std::begin(nonCountSlots), std::end(nonCountSlots), [&](const TNonCountSlot& slot) {
            return slot.catalog == catalog && slot.id == id && slot.placeholder == placeholder;
        });
    return found == std::end(nonCountSlots) ? nullptr : found;
}

// The rule itself, on texts made for it: a full noun after the count fails, whatever follows it; an
// abbreviation, a unit, a noun before the number or a form that fits every count passes.
TEST(CountTexts, TheRuleFailsAFullNounAfterTheCountAndPassesTheFormsThatFitEveryCount)
{
    struct TCase {
        size_t grammar;
        const char16_t* text;
        bool agrees;
    };
    const TCase cases[] = {
        {0, u"%1 минут назад", true},  {0, u"не больше %1 слоёв.", true}, {0, u"%1 лист(ов)", true},
        {0, u"%2 новых кадров", true}, {0, u"%1 мин. назад", false},      {0, u"Листов: %1", false},
        {0, u"длиной %1 с.", false},   {0, u"%1px и %2 dpi", false},      {0, u"через %1\u00A0сек. ", false},
        {1, u"o %1 pikseli", true},    {1, u"%1 godzin temu", true},      {1, u"o %1 px", false},
        {1, u"%1 dni temu", false},    {1, u"%1 kl./s", false},           {1, u"%1 ark.", false},
    };
    for (const TCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(!agreeingWordsAfterPlaceholders(countGrammars[c.grammar], text).empty(), c.agrees)
            << text.toStdString();
    }
}

// Every Russian and Polish text of every catalog: no word after a count placeholder agrees with the count.
// Each slot listed as no count is one that a word follows, or the list would pass a count put there later.
TEST(CountTexts, NoRussianOrPolishTextPutsANounThatAgreesWithItAfterACount)
{
    std::set<const TNonCountSlot*> followed;
    for (const TextCatalog* catalog : compiledTextCatalogs()) {
        for (const TCountGrammar& grammar : countGrammars) {
            const TextCatalogBlock& block = catalog->blocks[grammar.kind];
            for (uint32_t i = 0; i < block.count; ++i) {
                const QString text = QString::fromUtf8(catalog->pool + block.offsets[i]);
                for (const auto& [placeholder, word] : agreeingWordsAfterPlaceholders(grammar, text)) {
                    const TNonCountSlot* slot = nonCountSlot(catalog->name, block.ids[i], placeholder);
                    followed.insert(slot);
                    EXPECT_TRUE(slot) << catalog->name << " " << languageCodes[grammar.kind] << " " << block.ids[i]
                                      << " %" << placeholder << " \"" << word.toStdString()
                                      << "\": " << text.toStdString();
                }
            }
        }
    }
    for (const TNonCountSlot& slot : nonCountSlots)
        EXPECT_TRUE(followed.count(&slot)) << slot.catalog << " " << slot.id << " %" << slot.placeholder;
}

} // namespace

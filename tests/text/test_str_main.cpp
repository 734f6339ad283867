#include "text/str_main.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/text/test_language.h"

namespace {

TEST(StrMain, IdsTheCatalogDoesNotHoldAreEmptyInEveryLanguage)
{
    std::vector<int> ids = {0, 49, 53, 241, -1, 59, 69, 74, 84, 96, 99, 103, 109, 124, 134, 165, 233, 239, 100000};
    for (int id = 176; id <= 230; ++id)
        ids.push_back(id);
    for (LanguageKind kind = 0; kind < 17; ++kind) {
        for (bool translation : {true, false}) {
            for (int id : ids)
                EXPECT_TRUE(StrMain(TestLanguage(kind, translation), id).isEmpty()) << kind << " " << id;
        }
    }
}

TEST(StrMain, JapaneseShowsItsOwnTextsAndEnglishShowsWhileTranslationsAreOff)
{
    struct TCase {
        LanguageKind kind;
        bool translation;
        int id;
        const char* expected;
    };
    const TCase cases[] = {
        {1, true, 1, "ブラシツール"},
        {1, true, 17, "十字"},
        {1, false, 1, "Brush Tool"},
        {1, false, 17, "Grid"},
        {0, true, 1, "Brush Tool"},
        {0, true, 17, "Grid"},
        {1, true, 22, "丸める"},
        {1, true, 140, "角を丸める"}, // one English text, two Japanese ones
        {1, true, 24, "参照"},
        {1, true, 47, "資料"},
        {0, true, 22, "Round Corners"},
        {0, true, 140, "Round Corners"},
        {7, true, 17, "Kreuz-und-Quer-Schnappfunktion"},
        {0, true, 52, " is already opened, proceed?"},
        {0, true, 66,
         "In order to update the language setting, the program will be closed.  Please restart the program after "
         "closing."},
        {0, true, 87,
         "In order to update the shortcut setting, the program will be closed.  Please restart the program after "
         "closing."},
        {0, true, 94, "Open \"LamoraDouga\", the animated GIF convert service, in a browser?"},
        {0, true, 118,
         "Please use a resolution higher than %1dpi when using Halftone layers. \n Change your resoluton?"},
        {0, true, 132,
         "Auto Save Disabled (Insufficient Memory)\n\nThe stability of the application is significantly reduced"},
        {5, true, 52, "%1 já está aberto. Continuar?"},
        {7, true, 52, " ist bereits geöffnet.  Weitermachen?"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(StrMain(TestLanguage(c.kind, c.translation), c.id), QString::fromUtf8(c.expected))
            << c.kind << " " << c.id;
}

TEST(StrMain, ThePathFillsItsPlaceWhereEachLanguagePutsIt)
{
    const QString path = QStringLiteral("/home/user/a.kzp");
    struct TCase {
        LanguageKind kind;
        const char* expected;
    };
    const TCase cases[] = {
        {0, "/home/user/a.kzp could not be opened because it isn’t a valid KZP file."},
        {1, "/home/user/a.kzp は正しい形式のKZPファイルではないため開けません。"},
        {10, "Impossibile aprire /home/user/a.kzp perché non è un file KZP valido."},
        {16, "Geçerli bir KZP dosyası olmadığı için /home/user/a.kzp açılamadı."},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(StrMain(TestLanguage(c.kind), 92).arg(path), QString::fromUtf8(c.expected)) << c.kind;

    // Both menu names go in with one substitution, so a name holding "%2" stays as it is.
    const QString filled =
        StrMain(TestLanguage(1), 102).arg(QStringLiteral("編集%2"), QStringLiteral("キャンバスサイズ"));
    EXPECT_TRUE(filled.contains(QStringLiteral("[編集%2]->[キャンバスサイズ]"))) << filled.toStdString();
}

// The sentence of a file that uses something no reader handles is filled with the name of that thing,
// one of the fragments 254 to 264. Languages inflect: a frame whose relative clause agrees with one
// gender, or whose verb wants another case than the fragments are in, reads wrong with most of them.
constexpr int unreadableFrameId = 250;
constexpr int firstFeatureId = 254;
constexpr int lastFeatureId = 264;

// Every language, every fragment: the filled sentence has no placeholder left, no doubled or stranded
// punctuation, and a fragment inside a sentence starts in lower case where the script has case (German
// nouns aside), unless it starts with an acronym or the colour model's name.
TEST(StrMain, EveryUnreadableFeatureFitsItsSentence)
{
    const QRegularExpression doubled(QStringLiteral("[,.;:!?，。、：；]\\s*[,.;:!?，。、：；]|\\s[,.]|%"));
    const QRegularExpression capitalisedWord(QStringLiteral("^\\p{Lu}\\p{Ll}"));
    constexpr LanguageKind german = 7;
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind) {
        const QString frame = StrMain(TestLanguage(kind), unreadableFrameId);
        ASSERT_EQ(frame.count(QStringLiteral("%1")), 1) << kind;
        const bool inSentence = !frame.startsWith(QStringLiteral("%1"));
        for (int id = firstFeatureId; id <= lastFeatureId; ++id) {
            const QString feature = StrMain(TestLanguage(kind), id);
            ASSERT_FALSE(feature.isEmpty()) << kind << " " << id;
            const QString text = frame.arg(feature);
            const QRegularExpressionMatch bad = doubled.match(text);
            EXPECT_FALSE(bad.hasMatch()) << kind << " " << id << " \"" << bad.captured().toStdString()
                                         << "\": " << text.toStdString();
            if (inSentence && kind != german && !feature.startsWith(QStringLiteral("Lab"))) {
                EXPECT_FALSE(capitalisedWord.match(feature).hasMatch())
                    << kind << " " << id << ": " << text.toStdString();
            }
        }
    }
}

// The frame reads with every fragment by the agreement rules of its language, as far as the frame can
// break them: the case the frame gives the place (by the verb or preposition of its clause, the nominative
// where none governs it) is one the fragment is written in, and a relative pronoun right after the place
// has the fragment's gender and number. Beside each fragment stands its gender and the cases its form can
// stand in, held to the text: German fragments that start with an article to what that article can be,
// Polish and Russian ones to what the ending of their first word (the noun, or an adjective agreeing with
// it) can be.
enum class Gender { masculine, feminine, neuter, plural };
enum class Case { nominative, genitive, dative, accusative };
using Cases = std::set<Case>;

struct TFragmentGrammar {
    int id;
    Gender gender;
    Cases cases;
};

struct TGoverningWord {
    std::u16string_view word;
    Case governs;
};

struct TArticleForm {
    std::u16string_view article;
    Gender gender;
    Cases cases;
};

// A word ending and the genders and cases a word with it can be in (of those the frame can ask for).
struct TEnding {
    std::u16string_view ending;
    std::vector<std::pair<Gender, Cases>> readings;
};

struct TFrameGrammar {
    LanguageKind kind;
    std::vector<TGoverningWord> governing;
    // Every form of the relative pronoun, by the gender and number it refers back to.
    std::vector<std::pair<Gender, std::vector<std::u16string_view>>> relativePronouns;
    std::vector<TArticleForm> articles;
    std::vector<TFragmentGrammar> fragments;
    // Where the words of a fragment show their gender and case by their ending: each ending with every
    // reading an adjective or a noun with it has. A word is read by the longest ending it has.
    std::vector<TEnding> endings;
};

const Cases nominativeAccusative = {Case::nominative, Case::accusative};
const Cases nominative = {Case::nominative};
const Cases genitive = {Case::genitive};
const Cases dative = {Case::dative};
const Cases accusative = {Case::accusative};

const TFrameGrammar frameGrammars[] = {
    {7,
     {{u"verwendet", Case::accusative},
      {u"nutzt", Case::accusative},
      {u"benutzt", Case::accusative},
      {u"enthält", Case::accusative},
      {u"mit", Case::dative},
      {u"wegen", Case::genitive}},
     {{Gender::masculine, {u"der", u"dessen", u"dem", u"den"}},
      {Gender::feminine, {u"die", u"deren", u"der"}},
      {Gender::neuter, {u"das", u"dessen", u"dem"}},
      {Gender::plural, {u"die", u"deren", u"denen"}}},
     {{u"der", Gender::masculine, {Case::nominative}},
      {u"den", Gender::masculine, {Case::accusative}},
      {u"ein", Gender::masculine, {Case::nominative}},
      {u"einen", Gender::masculine, {Case::accusative}},
      {u"die", Gender::feminine, nominativeAccusative},
      {u"eine", Gender::feminine, nominativeAccusative},
      {u"das", Gender::neuter, nominativeAccusative},
      {u"ein", Gender::neuter, nominativeAccusative},
      {u"die", Gender::plural, nominativeAccusative}},
     {{254, Gender::neuter, nominativeAccusative},
      {255, Gender::plural, {Case::nominative, Case::dative, Case::accusative}},
      {256, Gender::plural, {Case::nominative, Case::dative, Case::accusative}},
      {257, Gender::feminine, nominativeAccusative},
      {258, Gender::feminine, nominativeAccusative},
      {259, Gender::feminine, nominativeAccusative},
      {260, Gender::masculine, {Case::accusative}},
      {261, Gender::plural, nominativeAccusative},
      {262, Gender::plural, nominativeAccusative},
      {263, Gender::plural, nominativeAccusative},
      {264, Gender::neuter, nominativeAccusative}},
     // German shows the gender and case by the article (checked above), not by the ending.
     {}},
    // "16 bitów" is the same in the nominative and the genitive; "32 bity" and the other phrases are not.
    {13,
     {{u"używa", Case::genitive},
      {u"korzysta", Case::genitive},
      {u"zawiera", Case::accusative},
      {u"ma", Case::accusative},
      {u"z", Case::genitive}},
     {{Gender::masculine, {u"który", u"którego", u"któremu", u"którym"}},
      {Gender::feminine, {u"która", u"której", u"którą"}},
      {Gender::neuter, {u"które", u"którego", u"któremu", u"którym"}},
      {Gender::plural, {u"które", u"których", u"którym", u"którymi"}}},
     {},
     {{254, Gender::masculine, nominativeAccusative},
      {255, Gender::plural, {Case::nominative, Case::genitive, Case::accusative}},
      {256, Gender::plural, nominativeAccusative},
      {257, Gender::masculine, nominativeAccusative},
      {258, Gender::masculine, nominativeAccusative},
      {259, Gender::masculine, nominativeAccusative},
      {260, Gender::masculine, nominativeAccusative},
      {261, Gender::plural, nominativeAccusative},
      {262, Gender::plural, nominativeAccusative},
      {263, Gender::plural, nominativeAccusative},
      {264, Gender::feminine, {Case::nominative}}},
     // Adjectives' and nouns' endings together, for the things these fragments name (no persons): the
     // bare stem is a masculine noun in the nominative or accusative, or a genitive plural.
     {{u"", {{Gender::masculine, nominativeAccusative}, {Gender::plural, genitive}}},
      {u"a", {{Gender::feminine, nominative}, {Gender::masculine, genitive}, {Gender::plural, nominativeAccusative}}},
      {u"ą", {{Gender::feminine, accusative}}},
      {u"ę", {{Gender::feminine, accusative}, {Gender::neuter, nominativeAccusative}}},
      {u"y",
       {{Gender::masculine, nominativeAccusative},
        {Gender::plural, nominativeAccusative},
        {Gender::feminine, genitive}}},
      {u"i",
       {{Gender::masculine, nominativeAccusative},
        {Gender::plural, nominativeAccusative},
        {Gender::plural, genitive},
        {Gender::feminine, genitive},
        {Gender::feminine, dative}}},
      {u"e",
       {{Gender::neuter, nominativeAccusative}, {Gender::plural, nominativeAccusative}, {Gender::feminine, dative}}},
      {u"o", {{Gender::neuter, nominativeAccusative}}},
      {u"u", {{Gender::masculine, genitive}, {Gender::masculine, dative}}},
      {u"ego", {{Gender::masculine, genitive}, {Gender::neuter, genitive}}},
      {u"emu", {{Gender::masculine, dative}, {Gender::neuter, dative}}},
      {u"owi", {{Gender::masculine, dative}}},
      {u"ej", {{Gender::feminine, genitive}, {Gender::feminine, dative}}},
      {u"ych", {{Gender::plural, genitive}}},
      {u"ich", {{Gender::plural, genitive}}},
      {u"ów", {{Gender::plural, genitive}}},
      {u"ym", {{Gender::plural, dative}}},
      {u"im", {{Gender::plural, dative}}},
      {u"om", {{Gender::plural, dative}}}}},
    // Inanimate nouns read alike in the nominative and the accusative, and "16 бит" in the genitive too.
    {9,
     {{u"использует", Case::accusative},
      {u"содержит", Case::accusative},
      {u"из-за", Case::genitive},
      {u"с", Case::genitive}},
     {{Gender::masculine, {u"который", u"которого", u"которому", u"котором", u"которым"}},
      {Gender::feminine, {u"которая", u"которой", u"которую"}},
      {Gender::neuter, {u"которое", u"которого", u"которому", u"котором", u"которым"}},
      {Gender::plural, {u"которые", u"которых", u"которым", u"которыми"}}},
     {},
     {{254, Gender::masculine, nominativeAccusative},
      {255, Gender::plural, {Case::nominative, Case::genitive, Case::accusative}},
      {256, Gender::plural, nominativeAccusative},
      {257, Gender::masculine, nominativeAccusative},
      {258, Gender::masculine, nominativeAccusative},
      {259, Gender::masculine, nominativeAccusative},
      {260, Gender::masculine, nominativeAccusative},
      {261, Gender::plural, nominativeAccusative},
      {262, Gender::plural, nominativeAccusative},
      {263, Gender::plural, nominativeAccusative},
      {264, Gender::masculine, nominativeAccusative}},
     // Adjectives' and nouns' endings together, for inanimate things: the bare stem is a masculine noun in
     // the nominative or accusative, or a genitive plural.
     {{u"", {{Gender::masculine, nominativeAccusative}, {Gender::plural, genitive}}},
      {u"а", {{Gender::feminine, nominative}, {Gender::masculine, genitive}, {Gender::neuter, genitive}}},
      {u"я", {{Gender::feminine, nominative}, {Gender::masculine, genitive}, {Gender::neuter, genitive}}},
      {u"у", {{Gender::feminine, accusative}, {Gender::masculine, dative}, {Gender::neuter, dative}}},
      {u"ю", {{Gender::feminine, accusative}, {Gender::masculine, dative}, {Gender::neuter, dative}}},
      {u"ы", {{Gender::plural, nominativeAccusative}, {Gender::feminine, genitive}}},
      {u"и", {{Gender::plural, nominativeAccusative}, {Gender::feminine, genitive}, {Gender::feminine, dative}}},
      {u"е", {{Gender::neuter, nominativeAccusative}, {Gender::feminine, dative}}},
      {u"о", {{Gender::neuter, nominativeAccusative}}},
      {u"ь", {{Gender::masculine, nominativeAccusative}, {Gender::feminine, nominativeAccusative}}},
      {u"й", {{Gender::masculine, nominativeAccusative}}},
      {u"ый", {{Gender::masculine, nominativeAccusative}}},
      {u"ий", {{Gender::masculine, nominativeAccusative}, {Gender::plural, genitive}}},
      {u"ой", {{Gender::masculine, nominativeAccusative}, {Gender::feminine, genitive}, {Gender::feminine, dative}}},
      {u"ей",
       {{Gender::masculine, nominativeAccusative},
        {Gender::feminine, genitive},
        {Gender::feminine, dative},
        {Gender::plural, genitive}}},
      {u"ая", {{Gender::feminine, nominative}}},
      {u"яя", {{Gender::feminine, nominative}}},
      {u"ую", {{Gender::feminine, accusative}}},
      {u"юю", {{Gender::feminine, accusative}}},
      {u"ое", {{Gender::neuter, nominativeAccusative}}},
      {u"ее", {{Gender::neuter, nominativeAccusative}}},
      {u"ие", {{Gender::plural, nominativeAccusative}, {Gender::neuter, nominativeAccusative}}},
      {u"ые", {{Gender::plural, nominativeAccusative}}},
      {u"ого", {{Gender::masculine, genitive}, {Gender::neuter, genitive}}},
      {u"его", {{Gender::masculine, genitive}, {Gender::neuter, genitive}}},
      {u"ому", {{Gender::masculine, dative}, {Gender::neuter, dative}}},
      {u"ему", {{Gender::masculine, dative}, {Gender::neuter, dative}}},
      {u"ых", {{Gender::plural, genitive}}},
      {u"их", {{Gender::plural, genitive}}},
      {u"ов", {{Gender::plural, genitive}}},
      {u"ев", {{Gender::plural, genitive}}},
      {u"ым", {{Gender::plural, dative}}},
      {u"им", {{Gender::plural, dative}}},
      {u"ам", {{Gender::plural, dative}}},
      {u"ям", {{Gender::plural, dative}}}}},
};

const char* caseName(Case c)
{
    static constexpr const char* names[] = {"nominative", "genitive", "dative", "accusative"};
    return names[int(c)];
}

// The case the frame gives its place: that of the first governing word in the place's clause (between
// the punctuation marks around it), the nominative where none stands there.
Case caseOfPlace(const TFrameGrammar& grammar, const QString& frame)
{
    static const QRegularExpression boundary(QStringLiteral("[,.:;]"));
    const qsizetype place = frame.indexOf(QStringLiteral("%1"));
    const qsizetype begin = frame.lastIndexOf(boundary, place) + 1;
    qsizetype end = frame.indexOf(boundary, place);
    if (end < 0)
        end = frame.size();
    const QStringList words = frame.mid(begin, end - begin).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        for (const TGoverningWord& governing : grammar.governing) {
            if (QStringView(governing.word) == word)
                return governing.governs;
        }
    }
    return Case::nominative;
}

// The relative pronoun right after the place ("%1, das ..."), empty where none follows it.
QString relativeAfterPlace(const TFrameGrammar& grammar, const QString& frame)
{
    static const QRegularExpression after(QStringLiteral("%1\\s*,\\s*(\\p{L}+)"));
    const QString word = after.match(frame).captured(1);
    for (const auto& [gender, forms] : grammar.relativePronouns) {
        for (std::u16string_view form : forms) {
            if (QStringView(form) == word)
                return word;
        }
    }
    return QString();
}

// The ending a word is read by: the longest one the grammar lists that the word has; null where it lists
// none.
const TEnding* endingOf(const TFrameGrammar& grammar, const QString& word)
{
    const TEnding* longest = nullptr;
    for (const TEnding& ending : grammar.endings) {
        if (word.endsWith(QStringView(ending.ending)) && (!longest || ending.ending.size() > longest->ending.size()))
            longest = &ending;
    }
    return longest;
}

bool relativeFits(const TFrameGrammar& grammar, const QString& relative, Gender gender)
{
    for (const auto& [formsGender, forms] : grammar.relativePronouns) {
        if (formsGender == gender && std::any_of(forms.begin(), forms.end(), [&](std::u16string_view f) {
                return QStringView(f) == relative;
            }))
            return true;
    }
    return false;
}

TEST(StrMain, TheUnreadableFeatureFrameAgreesWithEachFragmentInGermanPolishAndRussian)
{
    for (const TFrameGrammar& grammar : frameGrammars) {
        const QString frame = StrMain(TestLanguage(grammar.kind), unreadableFrameId);
        const Case placeCase = caseOfPlace(grammar, frame);
        const QString relative = relativeAfterPlace(grammar, frame);
        ASSERT_EQ(grammar.fragments.size(), size_t(lastFeatureId - firstFeatureId + 1)) << grammar.kind;
        for (const TFragmentGrammar& fragment : grammar.fragments) {
            const QString text = StrMain(TestLanguage(grammar.kind), fragment.id);
            EXPECT_TRUE(fragment.cases.count(placeCase))
                << grammar.kind << " " << fragment.id << ": the frame gives its place the " << caseName(placeCase)
                << ", which \"" << text.toStdString() << "\" is not in: " << frame.toStdString();
            if (!relative.isEmpty()) {
                EXPECT_TRUE(relativeFits(grammar, relative, fragment.gender))
                    << grammar.kind << " " << fragment.id << ": \"" << relative.toStdString()
                    << "\" does not refer back to \"" << text.toStdString() << "\": " << frame.toStdString();
            }
            // What the fragment's own article says of it.
            const QString first = text.section(QLatin1Char(' '), 0, 0);
            bool isArticle = false;
            bool fits = false;
            for (const TArticleForm& article : grammar.articles) {
                if (QStringView(article.article) != first)
                    continue;
                isArticle = true;
                fits = fits
                    || (article.gender == fragment.gender
                        && std::includes(article.cases.begin(), article.cases.end(), fragment.cases.begin(),
                                         fragment.cases.end()));
            }
            EXPECT_TRUE(!isArticle || fits) << grammar.kind << " " << fragment.id << ": the article of \""
                                            << text.toStdString() << "\" is not that of its recorded gender and cases";
            // What the ending of its first word says of it. A fragment that begins with a count is left out: the
            // count, in figures, shows no case, and the counted noun takes the form the count asks for.
            const QString word = first.toLower();
            const TEnding* ending = endingOf(grammar, word);
            if (!ending || word.isEmpty() || word.front().isDigit())
                continue;
            for (const Case c : fragment.cases) {
                EXPECT_TRUE(std::any_of(ending->readings.begin(), ending->readings.end(),
                                        [&](const std::pair<Gender, Cases>& reading) {
                                            return reading.first == fragment.gender && reading.second.count(c);
                                        }))
                    << grammar.kind << " " << fragment.id << ": \"" << text.toStdString() << "\" is not in the "
                    << caseName(c) << " of its recorded gender, by the ending of \"" << word.toStdString() << "\"";
            }
        }
    }
}

} // namespace

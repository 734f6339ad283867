/*
 * Holds every compiled catalog against its coverage table, which states by hand which ids each
 * language has, which texts are empty or quoted, and which facts the texts must meet. The tests
 * walk catalogCoverages() and read texts either straight from a catalog's blocks or by id through
 * catalogText, which gives null for an id a language lacks. The checks on ids, entries and facts
 * are plain functions taking one coverage, so the fixture tests at the end can run them on small
 * catalogs built in memory. Those show that a check fails on a broken entry and passes on an
 * intact one.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QList>

#include <algorithm>
#include <deque>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "tests/text/coverage/catalog_coverage.h"
#include "tests/text/coverage/catalog_coverage_menu_facts.h"
#include "text/text_catalog_list.h"

namespace {

// The index is a position in the block, not an id, and must be below block.count. The offset leads
// into the pool shared by all languages, where the text runs to its null.
QString validatorText(const TextCatalog& catalog, const TextCatalogBlock& block, uint32_t index)
{
    return QString::fromUtf8(catalog.pool + block.offsets[index]);
}

const char* validatorCode(LanguageKind kind)
{
    return languageCodes[kind].data();
}

// A set drops repeats and sorts, as the set differences in checkLanguageIds need. A block with no
// entries gives an empty set.
std::set<int> validatorIdsOf(const TextCatalogBlock& block)
{
    return std::set<int>(block.ids, block.ids + block.count);
}

bool validatorListed(const std::vector<TLanguageIds>& lists, LanguageKind kind, int id)
{
    // The search goes on after a list of the right language without the id, so a language may be
    // spread over several lists.
    for (const TLanguageIds& list : lists) {
        if (list.kind == kind && std::find(list.ids.begin(), list.ids.end(), id) != list.ids.end())
            return true;
    }
    return false;
}

// The ids a language holds once its file is complete.
std::set<int> validatorLanguageIds(const TCatalogCoverage& coverage, LanguageKind kind)
{
    // Starts from the English ids, takes away those the language lacks and then adds its own. With
    // English {1, 2, 3}, 2 lacking and 9 added, the result is {1, 3, 9}. English itself returns
    // before either list is read.
    std::set<int> ids(coverage.englishIds.begin(), coverage.englishIds.end());
    if (kind == 0)
        return ids;
    for (const TLanguageIds& list : coverage.lacking) {
        if (list.kind == kind) {
            for (int id : list.ids)
                ids.erase(id);
        }
    }
    // Runs after the removal, so an id named in both lists ends up in the set.
    for (const TLanguageIds& list : coverage.adding) {
        if (list.kind == kind)
            ids.insert(list.ids.begin(), list.ids.end());
    }
    return ids;
}

// The placeholders %1..%99 of a text, each as often as it stands there.
std::vector<int> validatorPlaceholders(const QString& text)
{
    std::vector<int> found;
    // Looks at pairs, so a % at the very end is never read past. In "%%1" the first % is followed
    // by no digit and is skipped, and the second still yields 1.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('%') || text[i + 1] < QLatin1Char('1') || text[i + 1] > QLatin1Char('9'))
            continue;
        int number = text[i + 1].unicode() - '0';
        // Takes a second digit if there is one, and no third: "%12" is 12, while "%100" is 10
        // followed by a plain 0. The extra step here and the one below move past the digits.
        if (i + 2 < text.size() && text[i + 2].isDigit()) {
            number = number * 10 + (text[i + 2].unicode() - '0');
            ++i;
        }
        found.push_back(number);
        ++i;
    }
    // Sorted because a translation may change the order: "%2 of %1" and "%1: %2" both give {1, 2}.
    // Repeats are kept, so using %1 twice differs from using it once.
    std::sort(found.begin(), found.end());
    return found;
}

bool validatorInRanges(const QString& text, std::initializer_list<std::pair<char32_t, char32_t>> ranges)
{
    // Decoded to whole code points first, since a character beyond U+FFFF is two units in a
    // QString. Ranges include both ends, one match is enough, and an empty text gives false.
    for (const char32_t c : text.toUcs4()) {
        for (const auto& [first, last] : ranges) {
            if (c >= first && c <= last)
                return true;
        }
    }
    return false;
}

// Whether a text holds a character of its language's script; true for languages of the Latin script.
bool validatorInOwnScript(LanguageKind kind, const QString& text)
{
    constexpr std::pair<char32_t, char32_t> han{0x4E00, 0x9FFF}, hanA{0x3400, 0x4DBF};
    // The cases are places in languageCodes and must move with them if the languages are
    // reordered. Japanese accepts Han characters besides kana because a short label may be kanji
    // alone. A kind without a case passes unchecked, so a new language in its own script needs one
    // here.
    switch (kind) {
    case 1:
        return validatorInRanges(text, {{0x3040, 0x30FF}, han, hanA});
    case 2:
    case 3:
        return validatorInRanges(text, {han, hanA});
    case 4:
        return validatorInRanges(text, {{0xAC00, 0xD7AF}, {0x1100, 0x11FF}, {0x3130, 0x318F}});
    case 9:
        return validatorInRanges(text, {{0x0400, 0x04FF}});
    case 11:
        return validatorInRanges(text, {{0x0E00, 0x0E7F}});
    default:
        return true;
    }
}

// Runs a check for every entry of every language file of a catalog.
template <typename Check>
void forEveryEntryOf(const TCatalogCoverage& coverage, Check check)
{
    const TextCatalog& catalog = *coverage.catalog;
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind) {
        const TextCatalogBlock& block = catalog.blocks[kind];
        // A language with no entries has a count of 0, so its arrays are never touched.
        for (uint32_t i = 0; i < block.count; ++i)
            check(coverage, kind, block.ids[i], validatorText(catalog, block, i), block.flags[i]);
    }
}

// The same for every catalog.
template <typename Check>
void forEveryEntry(Check check)
{
    for (const TCatalogCoverage& coverage : catalogCoverages())
        forEveryEntryOf(coverage, check);
}

// English is complete, and a file whose status line says complete holds exactly its language's ids.
void checkLanguageIds(const TCatalogCoverage& coverage)
{
    const TextCatalog& catalog = *coverage.catalog;
    SCOPED_TRACE(catalog.name);
    EXPECT_EQ(catalog.blocks[0].status, TextFileStatus::complete);
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind) {
        const TextCatalogBlock& block = catalog.blocks[kind];
        const std::set<int> expected = validatorLanguageIds(coverage, kind);
        const std::set<int> held = validatorIdsOf(block);
        // A complete file is compared both ways. Any other status falls through to the loop below,
        // where missing ids are accepted and only ids foreign to the language fail.
        if (block.status == TextFileStatus::complete) {
            // Name the ids themselves: a long set is cut short in the failure message.
            std::vector<int> extra, missing;
            std::set_difference(held.begin(), held.end(), expected.begin(), expected.end(), std::back_inserter(extra));
            std::set_difference(expected.begin(), expected.end(), held.begin(), held.end(),
                                std::back_inserter(missing));
            // One expectation for both directions, so a file gives at most one failure here. The
            // fixture test for a lacking id relies on that.
            EXPECT_TRUE(extra.empty() && missing.empty())
                << validatorCode(kind) << " holds ids it must not: " << testing::PrintToString(extra)
                << "; lacks ids it must hold: " << testing::PrintToString(missing);
            continue;
        }
        for (int id : held)
            EXPECT_TRUE(expected.count(id)) << validatorCode(kind) << " holds " << id << ", which it must not";
    }
}

// Every text is empty exactly when flagged and listed so; a translation equals the English exactly when
// flagged so and keeps the English placeholders unless listed otherwise.
void checkEntries(const TCatalogCoverage& coverage)
{
    forEveryEntryOf(
        coverage, [](const TCatalogCoverage& coverage, LanguageKind kind, int id, const QString& text, uint8_t flags) {
            SCOPED_TRACE(testing::Message() << coverage.catalog->name << " " << validatorCode(kind) << " " << id);
            // Three sources must agree on emptiness: the text, the flag in the data file and the
            // list in the coverage table. Changing one alone fails here or on the next line.
            EXPECT_EQ(text.isEmpty(), (flags & textEntryEmpty) != 0);
            EXPECT_EQ(text.isEmpty(), validatorListed(coverage.empty, kind, id));
            if (kind == 0)
                return;
            const char* englishUtf8 = catalogText(*coverage.catalog, 0, id);
            // An id the language adds has no English text, so there is nothing to compare it with.
            if (!englishUtf8)
                return;
            const QString english = QString::fromUtf8(englishUtf8);
            // An empty translation is not held to the flag for sameness; the two checks on
            // emptiness above cover it.
            if (!text.isEmpty()) {
                EXPECT_EQ(text == english, (flags & textEntrySame) != 0) << text.toStdString();
            }
            // Empty translations are compared too: one whose English has a %1 fails unless the id
            // is listed.
            if (!validatorListed(coverage.ownPlaceholders, kind, id)) {
                EXPECT_EQ(validatorPlaceholders(text), validatorPlaceholders(english)) << text.toStdString();
            }
        });
}

// The facts of the texts hold wherever a file holds them, and ids meant to share a text share it.
void checkFacts(const TCatalogCoverage& coverage)
{
    const TextCatalog& catalog = *coverage.catalog;
    for (const TTextFact& fact : coverage.facts) {
        std::vector<LanguageKind> kinds = fact.kinds;
        // No languages named means every translation. English is left out, so a fact about English
        // must name kind 0.
        if (kinds.empty()) {
            for (LanguageKind kind = 1; kind < languageKindCount; ++kind)
                kinds.push_back(kind);
        }
        for (LanguageKind kind : kinds) {
            for (int id : fact.ids) {
                // An id the file does not hold is passed over, which lets partial files through.
                if (const char* text = catalogText(catalog, kind, id)) {
                    EXPECT_TRUE(fact.holds(QString::fromUtf8(text)))
                        << catalog.name << " " << validatorCode(kind) << " " << id << " " << fact.what << ": " << text;
                }
            }
        }
    }
    for (const auto& [first, second] : coverage.equalIds) {
        for (LanguageKind kind = 0; kind < languageKindCount; ++kind) {
            const char* a = catalogText(catalog, kind, first);
            const char* b = catalogText(catalog, kind, second);
            // Both ids or neither must be held; one without the other fails even in a partial
            // file. The texts are compared only when both are there.
            EXPECT_EQ(!a, !b) << catalog.name << " " << validatorCode(kind);
            if (a && b) {
                EXPECT_STREQ(a, b) << catalog.name << " " << validatorCode(kind);
            }
        }
    }
}

// The validator walks the catalogs the build compiled: one without a coverage table would go unchecked.
TEST(CatalogValidator, EveryCompiledCatalogHasItsCoverageTable)
{
    std::vector<std::string> untabled;
    const std::vector<TCatalogCoverage> coverages = catalogCoverages(&untabled);
    EXPECT_TRUE(untabled.empty()) << "compiled catalogs without a coverage table: " << testing::PrintToString(untabled);
    // The sizes are compared as well, so a coverage listed twice fails even when no catalog is
    // without one.
    EXPECT_EQ(coverages.size(), compiledTextCatalogs().size());
}

TEST(CatalogValidator, EnglishIsCompleteAndEveryFileHoldsOnlyItsLanguagesIds)
{
    for (const TCatalogCoverage& coverage : catalogCoverages())
        checkLanguageIds(coverage);
}

TEST(CatalogValidator, TranslationsKeepTheEnglishPlaceholdersAndAreNeitherEmptyNorEnglishUnlessFlagged)
{
    for (const TCatalogCoverage& coverage : catalogCoverages())
        checkEntries(coverage);
}

TEST(CatalogValidator, TranslationsOfLanguagesWithTheirOwnScriptAreWrittenInIt)
{
    forEveryEntry([](const TCatalogCoverage& coverage, LanguageKind kind, int id, const QString& text, uint8_t flags) {
        // A text given verbatim may stand in another script (a product name, an untranslated sentence), and so
        // may the listed size and code texts.
        if ((flags & (textEntrySame | textEntryEmpty | textEntryQuoted))
            || validatorListed(coverage.scriptFree, kind, id))
            return;
        EXPECT_TRUE(validatorInOwnScript(kind, text))
            << coverage.catalog->name << " " << validatorCode(kind) << " " << id << ": " << text.toStdString();
    });
}

TEST(CatalogValidator, QuotedTextsAreTheGivenOnesVerbatimAndOnlyThoseAreFlaggedQuoted)
{
    // First direction: each listed text is in the catalog byte for byte. A missing one ends the
    // whole test, so the check of the flags below does not run.
    for (const TCatalogCoverage& coverage : catalogCoverages()) {
        for (const TQuotedText& quoted : coverage.quoted) {
            const char* text = catalogText(*coverage.catalog, quoted.kind, quoted.id);
            ASSERT_TRUE(text) << coverage.catalog->name << " " << validatorCode(quoted.kind) << " " << quoted.id;
            EXPECT_STREQ(text, quoted.text);
        }
    }
    // Second direction: an entry carries the quoted flag exactly when the table lists it. A text
    // marked quoted in a data file therefore has to be added to the table too.
    forEveryEntry([](const TCatalogCoverage& coverage, LanguageKind kind, int id, const QString&, uint8_t flags) {
        const bool given = std::any_of(coverage.quoted.begin(), coverage.quoted.end(),
                                       [&](const TQuotedText& q) { return q.kind == kind && q.id == id; });
        EXPECT_EQ((flags & textEntryQuoted) != 0, given)
            << coverage.catalog->name << " " << validatorCode(kind) << " " << id;
    });
}

TEST(CatalogValidator, FactsOfTheTextsHoldWhereverAFileHoldsThem)
{
    for (const TCatalogCoverage& coverage : catalogCoverages())
        checkFacts(coverage);
}

TEST(CatalogValidator, IdsAreOneTextOrDifferentTextsInTheLanguagesTheirRelationNames)
{
    for (const TCatalogCoverage& coverage : catalogCoverages()) {
        const TextCatalog& catalog = *coverage.catalog;
        for (const TIdRelation& relation : coverage.relations) {
            for (LanguageKind kind : relation.kinds) {
                // Collects just the ids this language holds. With fewer than two there is no pair,
                // and the relation passes.
                std::vector<std::pair<int, std::string>> held;
                for (int id : relation.ids) {
                    if (const char* text = catalogText(catalog, kind, id))
                        held.emplace_back(id, text);
                }
                // Compares every pair, since differing is not transitive: with texts A, B, A each
                // neighbour differs, but the first and third are equal.
                for (size_t i = 0; i < held.size(); ++i) {
                    for (size_t j = i + 1; j < held.size(); ++j) {
                        EXPECT_EQ(held[i].second == held[j].second, relation.equal)
                            << catalog.name << " " << validatorCode(kind) << " " << held[i].first << " and "
                            << held[j].first << " " << relation.what << ": " << held[i].second << " / "
                            << held[j].second;
                    }
                }
            }
        }
    }
}

TEST(CatalogValidator, EachLanguageHoldsItsTotalOfIdsOnceComplete)
{
    for (const TCatalogCoverage& coverage : catalogCoverages()) {
        const TextCatalog& catalog = *coverage.catalog;
        for (const auto& [kind, total] : coverage.totals) {
            // The table itself must agree with the totals, whatever the files hold so far.
            EXPECT_EQ(validatorLanguageIds(coverage, kind).size(), static_cast<size_t>(total))
                << catalog.name << " " << validatorCode(kind);
            // The block's count is the raw number of entries, so a repeated id shows up here
            // though the sets used elsewhere would hide it. Unfinished files are not held to the
            // total.
            if (catalog.blocks[kind].status == TextFileStatus::complete) {
                EXPECT_EQ(catalog.blocks[kind].count, static_cast<uint32_t>(total))
                    << catalog.name << " " << validatorCode(kind);
            }
        }
    }
}

// A small catalog made by hand, English and German, to show that each check fails on a broken entry.
struct TFixtureEntry {
    int32_t id;
    std::string text;
};

// Owns the arrays and the pool that its TextCatalog points into, laid out as in a compiled
// catalog. The pointers are valid as long as the object stays where it was built.
class FixtureCatalog {
public:
    FixtureCatalog(const std::vector<TFixtureEntry>& english, const std::vector<TFixtureEntry>& german,
                   TextFileStatus germanStatus)
    {
        catalog_.name = "Fixture";
        // Every language starts without arrays and with a count of 0, so the checks pass over all
        // but the two filled in below.
        for (TextCatalogBlock& block : catalog_.blocks)
            block = {nullptr, nullptr, nullptr, 0, TextFileStatus::absent};
        for (const auto& [kind, entries] : {std::pair{0, &english}, std::pair{germanKind, &german}}) {
            TLanguage& language = languages_[kind == 0 ? 0 : 1];
            for (const TFixtureEntry& entry : *entries) {
                language.ids.push_back(entry.id);
                // The offset is the pool's size before the text is added. For English "One", "Two"
                // and German "Eins" the offsets are 0, 4 and 8, each text taking its length plus a
                // null.
                language.offsets.push_back(uint32_t(pool_.size()));
                // No flags, so checkEntries expects every fixture text to be non-empty and each
                // German one to differ from its English.
                language.flags.push_back(0);
                pool_ += entry.text;
                pool_ += '\0';
            }
        }
        const TextFileStatus statuses[] = {TextFileStatus::complete, germanStatus};
        const LanguageKind kinds[] = {0, germanKind};
        // A second pass, once all entries are in: a vector or string may move its storage while it
        // grows, and a pointer taken earlier would dangle. The pool pointer is set after the loops
        // for the same reason.
        for (int i = 0; i < 2; ++i) {
            const TLanguage& language = languages_[i];
            catalog_.blocks[kinds[i]] = {language.ids.data(), language.offsets.data(), language.flags.data(),
                                         uint32_t(language.ids.size()), statuses[i]};
        }
        catalog_.pool = pool_.c_str();
    }
    // A copy would still point into the first object's arrays. Deleting the copy also leaves the
    // class without a move, so it has to be built in place.
    FixtureCatalog(const FixtureCatalog&) = delete;
    FixtureCatalog& operator=(const FixtureCatalog&) = delete;

    // The place among the catalog's blocks; in languages_ German is at 1.
    static constexpr LanguageKind germanKind = 7;
    const TextCatalog& catalog() const { return catalog_; }

private:
    struct TLanguage {
        std::vector<int32_t> ids;
        std::vector<uint32_t> offsets;
        std::vector<uint8_t> flags;
    };
    std::string pool_;
    TLanguage languages_[2];
    TextCatalog catalog_{};
};

// The coverage of a fixture that lives for the whole run, since the coverage points at it.
TCatalogCoverage fixtureCoverage(const std::vector<TFixtureEntry>& english, const std::vector<TFixtureEntry>& german,
                                 TextFileStatus germanStatus = TextFileStatus::complete)
{
    // A deque keeps its elements in place when one is added at the end, so coverages handed out
    // earlier stay valid. A vector would have to move them, which the class does not allow.
    static std::deque<FixtureCatalog> made;
    TCatalogCoverage coverage;
    coverage.catalog = &made.emplace_back(english, german, germanStatus).catalog();
    // The other lists stay empty, so German is expected to hold exactly the English ids and to
    // have no exceptions.
    for (const TFixtureEntry& entry : english)
        coverage.englishIds.push_back(entry.id);
    return coverage;
}

TCatalogCoverage placeholderFixture(bool dropped)
{
    // Dropped, the German text gives {1} against the English {1, 2}; the texts differ and neither
    // is empty, so nothing else fails.
    return fixtureCoverage({{1, "Save %1 to %2"}}, {{1, dropped ? "Speichere %1" : "Speichere %1 in %2"}});
}

TCatalogCoverage mnemonicFixture(bool dropped)
{
    TCatalogCoverage coverage =
        fixtureCoverage({{1, "&Lock Palette"}}, {{1, dropped ? "Palette sperren" : "Palette &sperren"}});
    // The coverage has no facts by default, and checkFacts would pass on anything without this
    // line.
    coverage.facts = menuMnemonicFacts({}, {1}, {});
    return coverage;
}

TCatalogCoverage statusLineFixture(bool lacking)
{
    // The status is left at its default, complete. That is what makes the missing id 2 a failure;
    // a partial file with the same gap would pass.
    std::vector<TFixtureEntry> german{{1, "Eins"}};
    if (!lacking)
        german.push_back({2, "Zwei"});
    return fixtureCoverage({{1, "One"}, {2, "Two"}}, german);
}

// Each fixture passes intact and fails with its one broken entry, through the same check every catalog gets.
TEST(CatalogValidatorFixtures, ADroppedPlaceholderFails)
{
    checkEntries(placeholderFixture(false));
    // The macro demands exactly one failure, with this text in its message. A fixture that broke
    // two expectations would fail the test, so each broken entry must offend in one way only.
    EXPECT_NONFATAL_FAILURE(checkEntries(placeholderFixture(true)), "Speichere %1");
}

TEST(CatalogValidatorFixtures, ADroppedMnemonicFails)
{
    checkFacts(mnemonicFixture(false));
    // The expected text joins the fact's description and the German text, which shows that the
    // right fact failed on the right entry.
    EXPECT_NONFATAL_FAILURE(checkFacts(mnemonicFixture(true)), "carries one mnemonic: Palette sperren");
}

TEST(CatalogValidatorFixtures, AFileThatSaysCompleteButLacksAnIdFails)
{
    checkLanguageIds(statusLineFixture(false));
    // The braces are how GoogleTest prints a vector, here the one id that is missing.
    EXPECT_NONFATAL_FAILURE(checkLanguageIds(statusLineFixture(true)), "lacks ids it must hold: { 2 }");
}

} // namespace

#include <gtest/gtest.h>

#include <QList>

#include <algorithm>
#include <iterator>
#include <set>
#include <string_view>

#include "tests/text/coverage/catalog_coverage.h"

namespace {

QString validatorText(const TextCatalog& catalog, const TextCatalogBlock& block, uint32_t index)
{
    return QString::fromUtf8(catalog.pool + block.offsets[index]);
}

const char* validatorCode(LanguageKind kind)
{
    return languageCodes[kind].data();
}

std::set<int> validatorIdsOf(const TextCatalogBlock& block)
{
    return std::set<int>(block.ids, block.ids + block.count);
}

bool validatorListed(const std::vector<TLanguageIds>& lists, LanguageKind kind, int id)
{
    for (const TLanguageIds& list : lists) {
        if (list.kind == kind && std::find(list.ids.begin(), list.ids.end(), id) != list.ids.end())
            return true;
    }
    return false;
}

// The ids a language holds once its file is complete.
std::set<int> validatorLanguageIds(const TCatalogCoverage& coverage, LanguageKind kind)
{
    std::set<int> ids(coverage.englishIds.begin(), coverage.englishIds.end());
    if (kind == 0)
        return ids;
    for (const TLanguageIds& list : coverage.lacking) {
        if (list.kind == kind) {
            for (int id : list.ids)
                ids.erase(id);
        }
    }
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
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('%') || text[i + 1] < QLatin1Char('1') || text[i + 1] > QLatin1Char('9'))
            continue;
        int number = text[i + 1].unicode() - '0';
        if (i + 2 < text.size() && text[i + 2].isDigit()) {
            number = number * 10 + (text[i + 2].unicode() - '0');
            ++i;
        }
        found.push_back(number);
        ++i;
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool validatorInRanges(const QString& text, std::initializer_list<std::pair<char32_t, char32_t>> ranges)
{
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

// Runs a check for every entry of every language file of every catalog.
template <typename Check>
void forEveryEntry(Check check)
{
    for (const TCatalogCoverage& coverage : catalogCoverages()) {
        const TextCatalog& catalog = *coverage.catalog;
        for (LanguageKind kind = 0; kind < languageKindCount; ++kind) {
            const TextCatalogBlock& block = catalog.blocks[kind];
            for (uint32_t i = 0; i < block.count; ++i)
                check(coverage, kind, block.ids[i], validatorText(catalog, block, i), block.flags[i]);
        }
    }
}

TEST(CatalogValidator, EnglishIsCompleteAndEveryFileHoldsOnlyItsLanguagesIds)
{
    for (const TCatalogCoverage& coverage : catalogCoverages()) {
        const TextCatalog& catalog = *coverage.catalog;
        SCOPED_TRACE(catalog.name);
        EXPECT_EQ(catalog.blocks[0].status, TextFileStatus::complete);
        for (LanguageKind kind = 0; kind < languageKindCount; ++kind) {
            const TextCatalogBlock& block = catalog.blocks[kind];
            const std::set<int> expected = validatorLanguageIds(coverage, kind);
            const std::set<int> held = validatorIdsOf(block);
            if (block.status == TextFileStatus::complete) {
                // Name the ids themselves: a long set is cut short in the failure message.
                std::vector<int> extra, missing;
                std::set_difference(held.begin(), held.end(), expected.begin(), expected.end(),
                                    std::back_inserter(extra));
                std::set_difference(expected.begin(), expected.end(), held.begin(), held.end(),
                                    std::back_inserter(missing));
                EXPECT_TRUE(extra.empty() && missing.empty())
                    << validatorCode(kind) << " holds ids it must not: " << testing::PrintToString(extra)
                    << "; lacks ids it must hold: " << testing::PrintToString(missing);
                continue;
            }
            for (int id : held)
                EXPECT_TRUE(expected.count(id)) << validatorCode(kind) << " holds " << id << ", which it must not";
        }
    }
}

TEST(CatalogValidator, TranslationsKeepTheEnglishPlaceholdersAndAreNeitherEmptyNorEnglishUnlessFlagged)
{
    forEveryEntry([](const TCatalogCoverage& coverage, LanguageKind kind, int id, const QString& text, uint8_t flags) {
        SCOPED_TRACE(testing::Message() << coverage.catalog->name << " " << validatorCode(kind) << " " << id);
        EXPECT_EQ(text.isEmpty(), (flags & textEntryEmpty) != 0);
        EXPECT_EQ(text.isEmpty(), validatorListed(coverage.empty, kind, id));
        if (kind == 0)
            return;
        const char* englishUtf8 = catalogText(*coverage.catalog, 0, id);
        if (!englishUtf8)
            return;
        const QString english = QString::fromUtf8(englishUtf8);
        if (!text.isEmpty()) {
            EXPECT_EQ(text == english, (flags & textEntrySame) != 0) << text.toStdString();
        }
        if (!validatorListed(coverage.ownPlaceholders, kind, id)) {
            EXPECT_EQ(validatorPlaceholders(text), validatorPlaceholders(english)) << text.toStdString();
        }
    });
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
    for (const TCatalogCoverage& coverage : catalogCoverages()) {
        for (const TQuotedText& quoted : coverage.quoted) {
            const char* text = catalogText(*coverage.catalog, quoted.kind, quoted.id);
            ASSERT_TRUE(text) << coverage.catalog->name << " " << validatorCode(quoted.kind) << " " << quoted.id;
            EXPECT_STREQ(text, quoted.text);
        }
    }
    forEveryEntry([](const TCatalogCoverage& coverage, LanguageKind kind, int id, const QString&, uint8_t flags) {
        const bool given = std::any_of(coverage.quoted.begin(), coverage.quoted.end(),
                                       [&](const TQuotedText& q) { return q.kind == kind && q.id == id; });
        EXPECT_EQ((flags & textEntryQuoted) != 0, given)
            << coverage.catalog->name << " " << validatorCode(kind) << " " << id;
    });
}

TEST(CatalogValidator, FactsOfTheTextsHoldWhereverAFileHoldsThem)
{
    for (const TCatalogCoverage& coverage : catalogCoverages()) {
        const TextCatalog& catalog = *coverage.catalog;
        for (const TTextFact& fact : coverage.facts) {
            std::vector<LanguageKind> kinds = fact.kinds;
            if (kinds.empty()) {
                for (LanguageKind kind = 1; kind < languageKindCount; ++kind)
                    kinds.push_back(kind);
            }
            for (LanguageKind kind : kinds) {
                for (int id : fact.ids) {
                    if (const char* text = catalogText(catalog, kind, id)) {
                        EXPECT_TRUE(fact.holds(QString::fromUtf8(text)))
                            << catalog.name << " " << validatorCode(kind) << " " << id << " " << fact.what << ": "
                            << text;
                    }
                }
            }
        }
        for (const auto& [first, second] : coverage.equalIds) {
            for (LanguageKind kind = 0; kind < languageKindCount; ++kind) {
                const char* a = catalogText(catalog, kind, first);
                const char* b = catalogText(catalog, kind, second);
                EXPECT_EQ(!a, !b) << catalog.name << " " << validatorCode(kind);
                if (a && b) {
                    EXPECT_STREQ(a, b) << catalog.name << " " << validatorCode(kind);
                }
            }
        }
    }
}

TEST(CatalogValidator, IdsAreOneTextOrDifferentTextsInTheLanguagesTheirRelationNames)
{
    for (const TCatalogCoverage& coverage : catalogCoverages()) {
        const TextCatalog& catalog = *coverage.catalog;
        for (const TIdRelation& relation : coverage.relations) {
            for (LanguageKind kind : relation.kinds) {
                std::vector<std::pair<int, std::string>> held;
                for (int id : relation.ids) {
                    if (const char* text = catalogText(catalog, kind, id))
                        held.emplace_back(id, text);
                }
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
            if (catalog.blocks[kind].status == TextFileStatus::complete) {
                EXPECT_EQ(catalog.blocks[kind].count, static_cast<uint32_t>(total))
                    << catalog.name << " " << validatorCode(kind);
            }
        }
    }
}

} // namespace

#include "text/text_catalog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "tests/text/test_language.h"

namespace {

// English holds 1, 2 and 5; Japanese holds 1, 7 (which English lacks) and 9 as an empty text; German
// holds 2. Texts in the pool: "One", "Two", "Five", "イチ", "ナナ", "", "Zwei".
const char lookupPool[] = "One\0Two\0Five\0\xE3\x82\xA4\xE3\x83\x81\0\xE3\x83\x8A\xE3\x83\x8A\0\0Zwei";
const int32_t lookupIdsEn[] = {1, 2, 5};
const uint32_t lookupOffsetsEn[] = {0, 4, 8};
const int32_t lookupIdsJa[] = {1, 7, 9};
const uint32_t lookupOffsetsJa[] = {13, 20, 27};
const int32_t lookupIdsDe[] = {2};
const uint32_t lookupOffsetsDe[] = {28};
const uint8_t lookupFlags[] = {0, 0, textEntryEmpty};

TextCatalog lookupFixture()
{
    TextCatalog catalog{"Fixture", lookupPool, {}};
    for (TextCatalogBlock& block : catalog.blocks)
        block = {nullptr, nullptr, nullptr, 0, TextFileStatus::absent};
    catalog.blocks[0] = {lookupIdsEn, lookupOffsetsEn, lookupFlags, 3, TextFileStatus::complete};
    catalog.blocks[1] = {lookupIdsJa, lookupOffsetsJa, lookupFlags, 3, TextFileStatus::complete};
    catalog.blocks[7] = {lookupIdsDe, lookupOffsetsDe, lookupFlags, 1, TextFileStatus::partial};
    return catalog;
}

struct TLookupCase {
    LanguageKind kind;
    bool translation;
    int32_t id;
    const char* expected; // null: the null text
};

TEST(TextCatalogLookup, CommonFormFallsBackToEnglishAndGivesNothingForIdsNoBlockHolds)
{
    const TextCatalog catalog = lookupFixture();
    const TLookupCase cases[] = {
        {0, true, 1, "One"},    {1, true, 1, "イチ"},
        {1, false, 1, "One"}, // translations off: English whatever the kind
        {1, true, 2, "Two"},  // Japanese lacks 2
        {7, true, 2, "Zwei"},   {7, false, 2, "Two"},
        {1, true, 7, "ナナ"}, // only Japanese holds 7
        {0, true, 7, nullptr},  {7, true, 7, nullptr},
        {1, false, 7, nullptr}, {1, true, 9, ""},      // Japanese holds 9 as an empty text, which is what it shows
        {17, true, 1, "One"},                          // kinds out of range select no language
        {-1, true, 5, "Five"},  {1, true, 3, nullptr}, // a gap
        {1, true, -1, nullptr}, {0, true, 100000, nullptr},
    };
    for (const TLookupCase& c : cases) {
        const QString text = lookupCatalogText(catalog, TestLanguage(c.kind, c.translation), c.id);
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " translation " << c.translation << " id " << c.id);
        if (c.expected)
            EXPECT_EQ(text, QString::fromUtf8(c.expected));
        else
            EXPECT_TRUE(text.isNull());
    }
}

TEST(TextCatalogLookup, EngineFormTakesEnglishOnlyWhenTheLanguageGaveNothing)
{
    const TextCatalog catalog = lookupFixture();
    const TLookupCase cases[] = {
        {1, true, 1, "イチ"}, {1, true, 2, "Two"},
        {1, true, 9, ""}, // an empty own text falls back, but English does not hold 9 either
        {7, true, 1, "One"},  {0, true, 7, ""},
        {1, true, 7, "ナナ"},
    };
    for (const TLookupCase& c : cases) {
        EXPECT_EQ(lookupCatalogText(catalog, TestLanguage(c.kind, c.translation), c.id, engineTextLookupForm),
                  QString::fromUtf8(c.expected))
            << c.kind << " " << c.id;
    }
}

TEST(TextCatalogLookup, BlockIndexIsABinarySearchOverAscendingIds)
{
    const int32_t ids[] = {0, 3, 4, 90, 1000};
    const TextCatalogBlock block{ids, nullptr, nullptr, 5, TextFileStatus::complete};
    const std::pair<int32_t, int32_t> cases[] = {{0, 0},   {3, 1},  {4, 2},   {90, 3},   {1000, 4},
                                                 {-5, -1}, {2, -1}, {91, -1}, {1001, -1}};
    for (const auto& [id, index] : cases)
        EXPECT_EQ(textBlockIndex(block, id), index) << id;
    const TextCatalogBlock empty{nullptr, nullptr, nullptr, 0, TextFileStatus::absent};
    EXPECT_EQ(textBlockIndex(empty, 0), -1);
}

// Answers for the texts it knows under the context "QObject", with no disambiguation and no plural form.
class QObjectContextTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        if (QLatin1String(context) == QLatin1String("QObject") && !disambiguation && n == -1)
            return QString::fromUtf8(source) == QLatin1String("Zwei") ? QStringLiteral("Zwo") : QString();
        return QString();
    }
    bool isEmpty() const override { return false; }
};

TEST(TextCatalogLookup, EveryChosenTextGoesThroughQtsTranslationLookup)
{
    int argc = 1;
    char name[] = "test_text";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QObjectContextTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    const TextCatalog catalog = lookupFixture();
    EXPECT_EQ(lookupCatalogText(catalog, TestLanguage(7), 2), QStringLiteral("Zwo"));
    EXPECT_EQ(lookupCatalogText(catalog, TestLanguage(0), 2), QStringLiteral("Two"));
    QCoreApplication::removeTranslator(&translator);
}

} // namespace

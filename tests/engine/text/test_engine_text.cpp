/*
 * Checks the process-wide table that getEngineText reads. A recording catalog stands in for the
 * real texts: makeEngineTextTable calls it while the table is built, and setEngineTextTable then
 * makes that table current. Each test starts with no table and an empty record.
 */
#include "engine/text/engine_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every id the catalog is asked for, in call order; SetUp clears it, as it outlives a single test.
std::vector<int32_t> engineTextAsked;

// "L<language>:<id>", so each text tells where it came from.
std::u16string engineTextCatalog(int32_t id, int32_t language)
{
    engineTextAsked.push_back(id);
    std::string text = "L";
    text += std::to_string(language);
    text += ':';
    text += std::to_string(id);
    return std::u16string(text.begin(), text.end());
}

class EngineTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tolv::setEngineTextTable(nullptr);
        engineTextAsked.clear();
    }
    void TearDown() override { tolv::setEngineTextTable(nullptr); }
};


TEST_F(EngineTextTest, EmptyUntilATableIsInstalled)
{
    // Covers ids on both sides of the valid range as well as real ones.
    for (int32_t id : {-1, 0, 6, 38, 39})
        EXPECT_TRUE(tolv::getEngineText(id).empty()) << id;
}

TEST_F(EngineTextTest, LanguageTableHoldsTheEngineIdsInOrder)
{
    tolv::setEngineTextTable(tolv::makeEngineTextTable(&engineTextCatalog, 2));
    // The ids run from 0 to 20 and from 27 to 38, which makes 21 + 12 = 33. Comparing the whole
    // list also proves that each is asked for once.
    std::vector<int32_t> ids;
    for (int32_t id = 0; id <= 20; ++id)
        ids.push_back(id);
    for (int32_t id = 27; id <= 38; ++id)
        ids.push_back(id);
    ASSERT_EQ(ids.size(), 33u);
    EXPECT_EQ(engineTextAsked, ids);

    EXPECT_EQ(tolv::getEngineText(0), u"L2:0");
    EXPECT_EQ(tolv::getEngineText(20), u"L2:20");
    EXPECT_EQ(tolv::getEngineText(27), u"L2:27");
    EXPECT_EQ(tolv::getEngineText(38), u"L2:38");
    for (int32_t id : {-1, 21, 24, 26, 39})
        EXPECT_TRUE(tolv::getEngineText(id).empty()) << id;

    // A null catalog still yields a table object, just one without entries.
    EXPECT_TRUE(tolv::makeEngineTextTable(nullptr, 2)->empty());
}

TEST_F(EngineTextTest, ANewTableReplacesTheOldAndEarlierCopiesStay)
{
    tolv::setEngineTextTable(tolv::makeEngineTextTable(&engineTextCatalog, 1));
    // Kept as a string of its own, so it must survive both the replacement and the removal of its
    // table.
    const std::u16string before = tolv::getEngineText(3);
    auto second = std::make_unique<tolv::TEngineTextTable>();
    (*second)[3] = u"Folder";
    tolv::setEngineTextTable(std::move(second));
    EXPECT_EQ(before, u"L1:3");
    EXPECT_EQ(tolv::getEngineText(3), u"Folder");
    EXPECT_TRUE(tolv::getEngineText(4).empty()); // the first table is gone entirely

    tolv::setEngineTextTable(nullptr);
    EXPECT_TRUE(tolv::getEngineText(3).empty());
    EXPECT_EQ(before, u"L1:3");
}

} // namespace

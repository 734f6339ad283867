/*
 * Checks how the engine's text table is installed, filled, read and replaced. The table is one
 * piece of state shared by the whole process, so the fixture clears it around each test. A table
 * built from a lookup must ask for ids 0 to 38 in rising order, and reads outside that range or
 * without a table give an empty string.
 */
#include "text/engine_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::u16string engineTestText(int32_t id)
{
    const std::string text = "T:" + std::to_string(id);
    return std::u16string(text.begin(), text.end());
}

// "T:<id>", so each text tells where it came from; the ids asked are recorded in order.
struct RecordingLookup {
    // Not owned: the vector must outlive the lookup. Being a pointer, it lets copies of the lookup
    // record into the same vector, and lets the const call operator append to it.
    std::vector<int32_t>* asked;
    std::u16string operator()(int32_t id) const
    {
        asked->push_back(id);
        return engineTestText(id);
    }
};

class EngineTextTest : public ::testing::Test {
protected:
    void SetUp() override { tolv::setEngineTextTable(nullptr); }
    void TearDown() override { tolv::setEngineTextTable(nullptr); }
};

TEST_F(EngineTextTest, EmptyUntilATableIsInstalled)
{
    for (int32_t id : {-1, 0, 6, 38, 39})
        EXPECT_TRUE(tolv::getEngineText(id).empty()) << id;
}

TEST_F(EngineTextTest, TheTableHoldsEveryIdFromZeroToThirtyEightAskedInAscendingOrder)
{
    std::vector<int32_t> asked;
    tolv::setEngineTextTable(tolv::makeEngineTextTable(RecordingLookup{&asked}));
    std::vector<int32_t> ids;
    for (int32_t id = 0; id <= 38; ++id)
        ids.push_back(id);
    // Comparing the whole vectors catches a skipped id, a repeated id and a wrong order at once.
    EXPECT_EQ(asked, ids);

    // The shape words 21..25 are among them: new shapes are named "1 Rect", not "1 ".
    for (int32_t id : {0, 20, 21, 25, 26, 27, 38})
        EXPECT_EQ(tolv::getEngineText(id), engineTestText(id)) << id;
    for (int32_t id : {-1, 39})
        EXPECT_TRUE(tolv::getEngineText(id).empty()) << id;
}

TEST_F(EngineTextTest, ANewTableReplacesTheOldAndEarlierCopiesStay)
{
    std::vector<int32_t> asked;
    tolv::setEngineTextTable(tolv::makeEngineTextTable(RecordingLookup{&asked}));
    // Held as a string of its own, so the checks below can show that replacing or removing the
    // table leaves text already read untouched.
    const std::u16string before = tolv::getEngineText(3);
    // Only id 3 is filled here, so an empty id 4 later proves that the tables are swapped and not
    // merged.
    auto second = std::make_unique<tolv::TEngineTextTable>();
    (*second)[3] = u"Folder";
    tolv::setEngineTextTable(std::move(second));
    EXPECT_EQ(before, u"T:3");
    EXPECT_EQ(tolv::getEngineText(3), u"Folder");
    EXPECT_TRUE(tolv::getEngineText(4).empty()); // the first table is gone entirely

    tolv::setEngineTextTable(nullptr);
    EXPECT_TRUE(tolv::getEngineText(3).empty());
    EXPECT_EQ(before, u"T:3");
}

} // namespace

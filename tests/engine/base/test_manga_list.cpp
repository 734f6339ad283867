/*
 * Exercises the list that creates and owns its elements, holds them in order up to a fixed
 * capacity, and tracks a current index that is -1 when empty. Most tests build a list with
 * listFill, act on it once, and read the order back as a string through listOrder, so a row such
 * as "AXBC" shows the whole result. New and moved elements become current, while refused calls
 * must change neither order, count nor current index. TListFailingItem simulates running out of
 * memory for the last test.
 */
#include "engine/base/manga_list.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <string>

namespace {

struct TListTestItem {
    char tag = '?';
};
using TestList = tolv::CMangaList<TListTestItem>;

// Appends one element per letter, tagged with it.
void listFill(TestList& list, const char* tags)
{
    for (const char* c = tags; *c; ++c) {
        int32_t index = -1;
        // The element is used at once, so the list must have room for all the tags.
        list.appendNew(index)->tag = *c;
    }
}

std::string listOrder(const TestList& list)
{
    std::string order;
    for (int32_t i = 0; i < list.count(); ++i)
        order += list.at(i)->tag;
    return order;
}

// An element whose creation can be made to fail as if memory ran out.
struct TListFailingItem {
    static inline bool failCreation = false;
    // Declaring this form in the class hides the global ones, so the list has to create elements
    // with nothrow new. A null from here makes the whole new expression null, and no constructor
    // runs.
    static void* operator new(std::size_t n, const std::nothrow_t&) noexcept
    {
        return failCreation ? nullptr : ::operator new(n, std::nothrow);
    }
    static void operator delete(void* p) noexcept { ::operator delete(p); }
    // The counterpart of the nothrow new above, which the language calls if a constructor throws.
    static void operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
};

} // namespace

TEST(MangaList, EmptyListAnswers)
{
    TestList list;
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.capacity(), 1024);
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(list.at(0), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);
    EXPECT_FALSE(list.removeAt(0));
    EXPECT_FALSE(list.move(0, 0));
    // There is no element 0 yet, so the request is ignored and the index stays -1.
    list.setCurrent(0);
    EXPECT_EQ(list.currentIndex(), -1);
}

TEST(MangaList, AppendTakesTheEndAndBecomesCurrent)
{
    TestList list;
    for (int32_t expected = 0; expected < 3; ++expected) {
        int32_t index = -1;
        TListTestItem* item = list.appendNew(index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(index, expected);
        EXPECT_EQ(list.at(expected), item);
        EXPECT_EQ(list.currentIndex(), expected);
    }
    list.setCurrent(1);
    EXPECT_EQ(list.currentIndex(), 1);
    // 3 is the count, one past the last element, so the current index stays at 1.
    list.setCurrent(3);
    EXPECT_EQ(list.currentIndex(), 1);
}

TEST(MangaList, InsertPutsTheNewElementAtTheIndexOrAtTheEnd)
{
    struct TInsertCase {
        int32_t index;
        const char* order;
        int32_t current;
    };
    // An index equal to the count, below 0 or beyond the count appends: -1, 3 and 7 all give
    // "ABCX".
    const TInsertCase cases[] = {{0, "XABC", 0}, {1, "AXBC", 1},  {2, "ABXC", 2},
                                 {3, "ABCX", 3}, {-1, "ABCX", 3}, {7, "ABCX", 3}};
    for (const TInsertCase& c : cases) {
        TestList list;
        listFill(list, "ABC");
        // Filling left 2 as current; starting from 0 makes the change to the new element visible.
        list.setCurrent(0);
        TListTestItem* item = list.insertNew(c.index);
        ASSERT_NE(item, nullptr) << c.index;
        item->tag = 'X';
        EXPECT_EQ(listOrder(list), c.order) << c.index;
        EXPECT_EQ(list.currentIndex(), c.current) << c.index;
    }
}

TEST(MangaList, RemoveShiftsLaterElementsAndKeepsTheCurrentNumberInRange)
{
    struct TRemoveCase {
        int32_t current;
        int32_t index;
        const char* order;
        int32_t newCurrent;
    };
    // The current index keeps its number unless it falls off the end.
    const TRemoveCase cases[] = {
        {3, 3, "ABC", 2}, {1, 0, "BCD", 1}, {3, 0, "BCD", 2}, {2, 2, "ABD", 2}, {0, 3, "ABC", 0}};
    // In the row {1, 0} the current index stays 1 but now means C instead of B. In {3, 0} only
    // three elements remain, so 3 drops to 2.
    for (const TRemoveCase& c : cases) {
        TestList list;
        listFill(list, "ABCD");
        list.setCurrent(c.current);
        EXPECT_TRUE(list.removeAt(c.index));
        EXPECT_EQ(listOrder(list), c.order) << c.current << " " << c.index;
        EXPECT_EQ(list.currentIndex(), c.newCurrent) << c.current << " " << c.index;
        EXPECT_EQ(list.at(list.count()), nullptr);
    }
    TestList list;
    listFill(list, "ABCD");
    EXPECT_FALSE(list.removeAt(4));
    EXPECT_FALSE(list.removeAt(-1));
    EXPECT_EQ(listOrder(list), "ABCD");

    TestList single;
    listFill(single, "A");
    EXPECT_TRUE(single.removeAt(0));
    EXPECT_EQ(single.count(), 0);
    EXPECT_EQ(single.currentIndex(), -1);
    int32_t index = -1;
    // An emptied list must be usable again: the next element gets index 0 and becomes current.
    ASSERT_NE(single.appendNew(index), nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(single.currentIndex(), 0);
}

TEST(MangaList, MoveReordersAndMakesTheMovedElementCurrent)
{
    struct TMoveCase {
        int32_t to, from;
        bool moved;
        const char* order;
        int32_t current;
    };
    const TMoveCase cases[] = {
        {0, 3, true, "DABC", 0},  {3, 0, true, "BCDA", 3},  {1, 2, true, "ACBD", 1},   {2, 1, true, "ACBD", 2},
        {2, 2, false, "ABCD", 1}, {4, 0, false, "ABCD", 1}, {0, -1, false, "ABCD", 1}, {-1, 2, false, "ABCD", 1},
    };
    // The target comes first and counts in the finished order: {3, 0} takes A out of "ABCD" and
    // puts it back as the last, "BCDA". Swapping neighbours gives "ACBD" from either side, and
    // only the current index, 1 or 2, tells which one moved.
    for (const TMoveCase& c : cases) {
        TestList list;
        listFill(list, "ABCD");
        // No successful row with a different target ends at 1, so the refused rows show that the
        // index was left alone.
        list.setCurrent(1);
        EXPECT_EQ(list.move(c.to, c.from), c.moved) << c.to << " " << c.from;
        EXPECT_EQ(listOrder(list), c.order) << c.to << " " << c.from;
        EXPECT_EQ(list.currentIndex(), c.current) << c.to << " " << c.from;
    }
    TestList single;
    listFill(single, "A");
    EXPECT_FALSE(single.move(0, 0));
}

TEST(MangaList, FullListRefusesTheNextElement)
{
    TestList list;
    for (int32_t i = 0; i < 1024; ++i) {
        int32_t index = -1;
        ASSERT_NE(list.appendNew(index), nullptr) << i;
    }
    list.setCurrent(5);
    EXPECT_EQ(list.insertNew(0), nullptr);
    // The marker must survive, since a refused append doesn't write the index.
    int32_t index = -7;
    EXPECT_EQ(list.appendNew(index), nullptr);
    EXPECT_EQ(index, -7);
    EXPECT_EQ(list.count(), 1024);
    EXPECT_EQ(list.currentIndex(), 5);

    // A room is free again after a removal.
    ASSERT_TRUE(list.removeAt(0));
    EXPECT_NE(list.insertNew(0), nullptr);
}

TEST(MangaList, CapacityIsAParameterOfTheList)
{
    TestList selections(16);
    // Here i equals the count each time, so every insert appends.
    for (int32_t i = 0; i < 16; ++i)
        ASSERT_NE(selections.insertNew(i), nullptr) << i;
    EXPECT_EQ(selections.insertNew(0), nullptr);
    EXPECT_EQ(selections.count(), 16);

    TestList none(0);
    EXPECT_EQ(none.insertNew(0), nullptr);
    TestList negative(-3);
    // A negative capacity is treated as 0, and such a list refuses its first element.
    EXPECT_EQ(negative.capacity(), 0);
    EXPECT_EQ(negative.insertNew(0), nullptr);
}

TEST(MangaList, ClearDeletesEveryElement)
{
    TestList list;
    listFill(list, "ABCD");
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.at(0), nullptr);
    EXPECT_EQ(list.currentIndex(), -1);
    listFill(list, "E");
    EXPECT_EQ(listOrder(list), "E");
}

TEST(MangaList, ElementThatCannotBeMadeLeavesTheListAsItWas)
{
    tolv::CMangaList<TListFailingItem> list;
    int32_t index = -1;
    ASSERT_NE(list.appendNew(index), nullptr);
    ASSERT_NE(list.appendNew(index), nullptr);
    // The appends left 1 as current; 0 differs from it, so a failed append that moved the index
    // would show up.
    list.setCurrent(0);

    TListFailingItem::failCreation = true;
    EXPECT_EQ(list.insertNew(0), nullptr);
    index = -5;
    EXPECT_EQ(list.appendNew(index), nullptr);
    // The flag is static and shared by all items of this type, so it is reset before the checks.
    TListFailingItem::failCreation = false;

    EXPECT_EQ(index, -5);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_NE(list.at(0), nullptr);
    EXPECT_NE(list.at(1), nullptr);
}

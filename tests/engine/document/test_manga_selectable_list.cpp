/*
 * Exercises a list that keeps one selection flag beside each of its elements, through its own
 * calls and by reaching into its two inner lists. Small helpers fill a list with one-letter tags
 * and read order and selection back as strings, so an expected state is a short literal. Tags
 * identify elements where indices cannot, because inserting, removing and moving shift the
 * indices. The rule behind the tests is that flags and elements agree in number and that the
 * current element of a list with content is selected. The last test looks at the default values of
 * elements made by three concrete lists.
 */
#include "engine/base/manga_selectable_list.h"
#include "engine/document/manga_layer_list.h"
#include "engine/material/manga_material_list.h"
#include "engine/vector/manga_vector_list.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <new>
#include <string>

namespace {

// The default tag shows up for elements that no test has named, as in the expected order "?ABCD"
// after an insert at the bottom.
struct TSelectTestItem {
    char tag = '?';
};
using SelectList = tolv::CMangaSelectableList<TSelectTestItem>;

// Each append makes the new element current and deselects the others, so filling with "ABC" leaves
// only C selected. The returned pointer is used unchecked, so a fill must stay within the capacity
// of the list.
void selectFill(SelectList& list, const char* tags)
{
    for (const char* c = tags; *c; ++c) {
        int32_t index = -1;
        list.appendNew(index)->tag = *c;
    }
}

std::string selectOrder(const SelectList& list)
{
    std::string order;
    for (int32_t i = 0; i < list.count(); ++i)
        order += list.at(i)->tag;
    return order;
}

// The tags of the selected elements, bottom first.
std::string selectedTags(const SelectList& list)
{
    std::string tags;
    for (int32_t i = 0; i < list.count(); ++i)
        if (list.isSelected(i))
            tags += list.at(i)->tag;
    return tags;
}

// What must hold after every operation of the list.
::testing::AssertionResult selectionHolds(const SelectList& list)
{
    // The counts are compared before the test for an empty list, so flags left behind after the
    // last element has gone are reported too.
    if (list.flags.count() != list.objects.count())
        return ::testing::AssertionFailure() << list.flags.count() << " flags for " << list.objects.count();
    // An empty list has current index -1 and nothing that could be selected, so the rule below
    // applies only to lists with content.
    if (list.count() == 0)
        return ::testing::AssertionSuccess();
    if (!list.isSelected(list.currentIndex()))
        return ::testing::AssertionFailure() << "current " << list.currentIndex() << " is not selected";
    return ::testing::AssertionSuccess();
}

// An element whose allocation can be made to fail. Declaring operator new in the class hides the
// global forms, so only new (std::nothrow) compiles for it, and a null result makes that
// expression yield null without running the constructor.
struct TSelectFailingItem {
    // The switch is shared by the whole process, so a test that turns it on has to turn it off
    // again.
    static inline bool failCreation = false;
    static void* operator new(std::size_t n, const std::nothrow_t&) noexcept
    {
        return failCreation ? nullptr : ::operator new(n, std::nothrow);
    }
    static void operator delete(void* p) noexcept { ::operator delete(p); }
    // The language calls this form only when a constructor throws inside a nothrow new; ordinary
    // deletion uses the one above.
    static void operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
};

} // namespace

TEST(MangaSelectableList, EmptyList)
{
    SelectList list;
    EXPECT_EQ(list.countSelected(), 0);
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_FALSE(list.isSelected(0));
    // On an empty list these calls have nothing to act on; they must neither fail nor leave a flag
    // behind.
    list.ensureSelection();
    list.selectOnly(0);
    list.setCurrentAndSelectOnly(0);
    EXPECT_FALSE(list.removeAt(0));
    EXPECT_EQ(list.flags.count(), 0);
    EXPECT_EQ(list.countSelected(), 0);
}

TEST(MangaSelectableList, InsertedElementIsCurrentAndTheOnlySelected)
{
    SelectList list;
    selectFill(list, "ABC");
    EXPECT_EQ(selectedTags(list), "C");
    // A is selected next to C, so the insert has two elements to deselect. X goes in at 1, B and C
    // move up to 2 and 3, and X alone stays selected.
    list.setSelected(0, true);
    ASSERT_NE(list.insertNew(1), nullptr);
    list.at(1)->tag = 'X';
    EXPECT_EQ(selectOrder(list), "AXBC");
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_EQ(selectedTags(list), "X");
    EXPECT_TRUE(selectionHolds(list));
}

// Each row starts from A B C D with B and C selected and C current, runs one operation and
// checks order, current element and selection, all worked out by hand.
TEST(MangaSelectableList, SelectionInvariantsAfterEachOperation)
{
    // The expected current element is given as a tag, because its index may change while the
    // element stays the same. Operations without a result of their own return true from their
    // lambda.
    struct TOpCase {
        const char* name;
        std::function<bool(SelectList&)> op;
        bool result;
        const char* order;
        char current;
        const char* selected;
    };
    // In move the first argument is the target and the second the source: move(0, 2) takes C from
    // 2 to 0 and gives CABD. Removing the current C hands the role to B, which is still selected.
    // Removing A leaves C current, though its index drops from 2 to 1.
    const TOpCase cases[] = {
        {"remove the current", [](SelectList& l) { return l.removeAt(2); }, true, "ABD", 'B', "B"},
        {"remove below the current", [](SelectList& l) { return l.removeAt(0); }, true, "BCD", 'C', "BC"},
        {"remove the bottom selected", [](SelectList& l) { return l.removeAt(1); }, true, "ACD", 'C', "C"},
        {"remove above the current", [](SelectList& l) { return l.removeAt(3); }, true, "ABC", 'C', "BC"},
        {"remove outside", [](SelectList& l) { return l.removeAt(4); }, false, "ABCD", 'C', "BC"},
        {"move the current down", [](SelectList& l) { return l.move(0, 2); }, true, "CABD", 'C', "CB"},
        {"move an unselected one up", [](SelectList& l) { return l.move(3, 0); }, true, "BCDA", 'C', "BC"},
        {"move onto itself", [](SelectList& l) { return l.move(1, 1); }, false, "ABCD", 'C', "BC"},
        {"insert at the bottom", [](SelectList& l) { return l.insertNew(0) != nullptr; }, true, "?ABCD", '?', "?"},
        {"select only the bottom",
         [](SelectList& l) {
             l.selectOnly(0);
             return true;
         },
         true, "ABCD", 'A', "A"},
        {"select only outside",
         [](SelectList& l) {
             // Index 9 lies outside the four elements, so selection and current element stay as
             // they were.
             l.selectOnly(9);
             return true;
         },
         true, "ABCD", 'C', "BC"},
        {"make D current alone",
         [](SelectList& l) {
             l.setCurrentAndSelectOnly(3);
             return true;
         },
         true, "ABCD", 'D', "D"},
        {"deselect the current",
         [](SelectList& l) {
             // With C deselected, B is the only selected element, and after ensureSelection it is
             // the current one.
             l.setSelected(2, false);
             l.ensureSelection();
             return true;
         },
         true, "ABCD", 'B', "B"},
        {"deselect everything",
         [](SelectList& l) {
             // With no selected element to move to, C stays current and is selected again.
             l.clearSelection();
             l.ensureSelection();
             return true;
         },
         true, "ABCD", 'C', "C"},
    };
    for (const TOpCase& c : cases) {
        SelectList list;
        selectFill(list, "ABCD");
        list.clearSelection();
        list.setSelected(1, true);
        list.setCurrentAndSelectOnly(2);
        // The call before this one deselected everything but C, so B has to be selected after it
        // to reach the starting state.
        list.setSelected(1, true);
        ASSERT_EQ(selectedTags(list), "BC");

        EXPECT_EQ(c.op(list), c.result) << c.name;
        EXPECT_EQ(selectOrder(list), c.order) << c.name;
        // The index is checked with ASSERT because the next line uses it for access; a failure
        // here also ends the remaining rows.
        ASSERT_GE(list.currentIndex(), 0) << c.name;
        EXPECT_EQ(list.at(list.currentIndex())->tag, c.current) << c.name;
        EXPECT_EQ(selectedTags(list), c.selected) << c.name;
        // Every tag is one character, so the length of the expected string is the number of
        // selected elements.
        EXPECT_EQ(list.countSelected(), int32_t(std::string(c.selected).size())) << c.name;
        EXPECT_TRUE(selectionHolds(list)) << c.name;
    }
}

TEST(MangaSelectableList, UnselectedCurrentGivesWayToTheTopmostSelected)
{
    SelectList list;
    selectFill(list, "ABCD");
    list.clearSelection();
    list.setSelected(1, true);
    list.setSelected(3, true);
    // Writing to the inner list goes past the selection handling: A becomes current while only B
    // and D are selected. ensureSelection then has to choose D, the higher of the two, and set the
    // current index of both inner lists to 3.
    list.objects.setCurrent(0);
    list.ensureSelection();
    EXPECT_EQ(list.currentIndex(), 3);
    EXPECT_EQ(list.flags.currentIndex(), 3);
    EXPECT_EQ(selectedTags(list), "BD");
}

TEST(MangaSelectableList, RemovingEveryElementLeavesBothListsEmpty)
{
    SelectList list;
    selectFill(list, "ABC");
    // After each removal another element must have become current, otherwise the next removeAt
    // would get an invalid index and the assertion would fail.
    while (list.count() > 0)
        ASSERT_TRUE(list.removeAt(list.currentIndex()));
    EXPECT_EQ(list.flags.count(), 0);
    EXPECT_EQ(list.countSelected(), 0);
    EXPECT_EQ(list.currentIndex(), -1);
    // A list that has run empty must accept elements again with the usual selection.
    selectFill(list, "D");
    EXPECT_EQ(selectedTags(list), "D");
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.flags.count(), 0);
}

TEST(MangaSelectableList, FullListRefusesTheNextElementAndSelectsOnlyTheCurrent)
{
    SelectList list;
    // The list holds 1024 elements at most; the loop fills it to the last place.
    for (int32_t i = 0; i < 1024; ++i) {
        int32_t index = -1;
        ASSERT_NE(list.appendNew(index), nullptr) << i;
    }
    list.setSelected(10, true);
    list.setSelected(20, true);
    // Now 10, 20 and the last appended element are selected and 20 is current. The refused insert
    // adds nothing, yet it reduces the selection to the current element.
    list.objects.setCurrent(20);

    EXPECT_EQ(list.insertNew(3), nullptr);
    EXPECT_EQ(list.count(), 1024);
    EXPECT_EQ(list.countSelected(), 1);
    EXPECT_EQ(list.currentIndex(), 20);
    EXPECT_TRUE(list.isSelected(20));

    list.setSelected(5, true);
    // A value that is no valid index shows that a refused append leaves its output argument
    // untouched.
    int32_t index = -9;
    EXPECT_EQ(list.appendNew(index), nullptr);
    EXPECT_EQ(index, -9);
    EXPECT_EQ(list.countSelected(), 1);
    EXPECT_TRUE(selectionHolds(list));
}

TEST(MangaSelectableList, ElementThatCannotBeMadeTakesNoFlagWithIt)
{
    tolv::CMangaSelectableList<TSelectFailingItem> list;
    int32_t index = -1;
    ASSERT_NE(list.appendNew(index), nullptr);
    ASSERT_NE(list.appendNew(index), nullptr);
    // Element 0 becomes current, so a failed creation that moved the current index to a new place
    // would be noticed.
    list.selectOnly(0);

    TSelectFailingItem::failCreation = true;
    EXPECT_EQ(list.insertNew(1), nullptr);
    EXPECT_EQ(list.appendNew(index), nullptr);
    // Switched off before the checks, and only EXPECT stands in between, so no failure can leave
    // it on for later tests.
    TSelectFailingItem::failCreation = false;

    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.flags.count(), 2);
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_EQ(list.countSelected(), 1);
    EXPECT_TRUE(list.isSelected(0));
}

TEST(MangaSelectableList, LayerVectorAndMaterialListsCreateDefaultElements)
{
    tolv::CMangaLayerList layers;
    tolv::CMangaLayer* layer = layers.insertNew(0);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->kind, 2);
    // A layer made by a list on its own belongs to no document.
    EXPECT_EQ(layer->document, nullptr);
    EXPECT_EQ(layer->attributes.mode, 1);
    EXPECT_EQ(layer->attributes.alpha, 255);
    EXPECT_EQ(layer->attributes.color, 0xff000000u);
    EXPECT_EQ(layer->attributes.wcEdgePx, 3);
    EXPECT_EQ(layer->attributes.halftoneLine, 60);
    EXPECT_EQ(layer->attributes.halftoneDensityValue, 10);
    EXPECT_EQ(layer->parentId, -1);
    EXPECT_EQ(layer->group, -1);
    EXPECT_EQ(layer->vectors.count(), 0);

    // The vector list inside the new layer follows the same rule: its first element is selected at
    // once.
    tolv::CMangaVector* object = layer->vectors.insertNew(0);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->prop.kind, 0u);
    EXPECT_EQ(object->prop.visible, 1);
    EXPECT_EQ(object->prop.color, 0xFF000000u);
    EXPECT_EQ(object->prop.dpi, 600);
    EXPECT_EQ(layer->vectors.countSelected(), 1);

    tolv::CMangaMaterialList materials;
    tolv::CMangaMaterial* material = materials.insertNew(0);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->type, 0u);
    EXPECT_EQ(material->placement.scaleX, 1.0);
    EXPECT_EQ(material->placement.x1, 100.0);
    EXPECT_EQ(material->placement.colour, 0xff000000u);
    EXPECT_EQ(material->placement.width, 1);
    EXPECT_EQ(material->image.width(), 0);
}

// The material browser's list state without widgets: the query a filter sends, the pages it steps
// through and the conditions that make an edit fetch again.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "ui/kesv/material_list_model.h"

namespace {

using Bound = Kesv::MaterialList::Bound;
using SizeClass = MaterialListFilter::SizeClass;

// A bound the query does not carry.
constexpr int none = -1;

// The resolution bounds a query carries: (minimum, maximum).
std::pair<int, int> dpiBounds(const Kesv::MaterialList& list)
{
    return {list.bound(Bound::dpiMin), list.bound(Bound::dpiMax)};
}

} // namespace

// Small ends at 599 and large begins at 600, so a whole-number resolution falls in exactly one of
// them. Fit picks one of these two ranges by the canvas: 350 dpi gives up to 599, 351 gives from
// 600, and 0 gives no bound. The last two rows show what lifts the bounds of the large class.
TEST(MaterialListModel, TheSizeClassBoundsTheResolutionOfTonesAndTilesOnly)
{
    struct Case {
        const char* what;
        SizeClass sizeClass;
        int canvasDpi;
        // True drops the bounds: the large class alone gives (600, none), with items it gives
        // neither.
        bool items;
        Kesv::MaterialList::ZuvoCategory partner;
        std::pair<int, int> dpi;
    };
    const Case cases[] = {
        {"any", SizeClass::any, 350, false, Kesv::MaterialList::none, {none, none}},
        {"large", SizeClass::large, 0, false, Kesv::MaterialList::none, {600, none}},
        {"small", SizeClass::small, 0, false, Kesv::MaterialList::none, {none, 599}},
        {"fit a 350 dpi canvas", SizeClass::fit, 350, false, Kesv::MaterialList::none, {none, 599}},
        {"fit a 351 dpi canvas", SizeClass::fit, 351, false, Kesv::MaterialList::none, {600, none}},
        {"fit without a canvas", SizeClass::fit, 0, false, Kesv::MaterialList::none, {none, none}},
        {"large items", SizeClass::large, 0, true, Kesv::MaterialList::none, {none, none}},
        {"a large partner set", SizeClass::large, 0, false, Kesv::MaterialList::orlet, {none, none}},
    };
    for (const Case& each : cases) {
        MaterialListModel model;
        MaterialListFilter filter;
        filter.sizeClass = each.sizeClass;
        filter.canvasDpi = each.canvasDpi;
        filter.items = each.items;
        filter.partner = each.partner;
        EXPECT_EQ(dpiBounds(*model.newQuery(filter)), each.dpi) << each.what;
    }
}

// One filter is queried twice, first with its two switches off and then on, so a difference
// between the queries comes from the switches.
TEST(MaterialListModel, TheQueryCarriesTheFiltersGivenAndNothingElse)
{
    MaterialListModel model;
    MaterialListFilter filter;
    filter.materialType = int(Kesv::MaterialType::tone);
    filter.partner = Kesv::MaterialList::zuvo;
    filter.usableOnly = true;
    filter.keyword = QStringLiteral("dots");
    // The places are fixed: width minimum and maximum, height minimum and maximum, resolution
    // minimum and maximum. Here 100 is the least width, 800 the greatest height and 300 the least
    // resolution; an empty text leaves its bound at none.
    filter.sizeBounds = {QStringLiteral("100"), QString(), QString(), QStringLiteral("800"),
                         QStringLiteral("300"), QString()};
    filter.density = QStringLiteral("20");
    filter.lpi = QStringLiteral("60");
    // Custom sizes and details are off: their texts are not sent.
    std::unique_ptr<Kesv::MaterialList> plain = model.newQuery(filter);
    // Walks the bounds by number, which needs the Bound values to run from 0 without gaps up to
    // boundCount.
    for (int bound = 0; bound < Kesv::MaterialList::boundCount; ++bound)
        EXPECT_EQ(plain->bound(Bound(bound)), none) << bound;
    EXPECT_EQ(plain->materialType(), int(Kesv::MaterialType::tone));
    EXPECT_TRUE(plain->isZuvoOnly());
    EXPECT_EQ(plain->zuvoCategory(), Kesv::MaterialList::zuvo);
    EXPECT_TRUE(plain->canUse());
    EXPECT_TRUE(plain->isOfficial());
    EXPECT_EQ(plain->keyword(), QStringLiteral("dots"));
    EXPECT_EQ(plain->itemsPerPage(), 100);

    filter.customSize = true;
    filter.detail = true;
    std::unique_ptr<Kesv::MaterialList> bounded = model.newQuery(filter);
    EXPECT_EQ(std::tuple(bounded->bound(Bound::widthMin), bounded->bound(Bound::widthMax),
                         bounded->bound(Bound::heightMin), bounded->bound(Bound::heightMax),
                         bounded->bound(Bound::dpiMin), bounded->bound(Bound::dpiMax)),
              std::tuple(100, none, none, 800, 300, none));
    // A single number becomes a window of five to each side: density 20 is sent as 15 to 25, and
    // lpi 60 as 55 to 65.
    EXPECT_EQ(std::tuple(bounded->bound(Bound::densityMin), bounded->bound(Bound::densityMax),
                         bounded->bound(Bound::lpiMin), bounded->bound(Bound::lpiMax)),
              std::tuple(15, 25, 55, 65));
}

// requestStep prepares a page and says whether there is one to go to; newQuery then uses it up,
// and showPage sets the page and total that the next step counts from.
TEST(MaterialListModel, PagesAreAskedOnceAndLabelledAtTheEdges)
{
    MaterialListModel model;
    const MaterialListFilter filter;
    EXPECT_EQ(model.pageLabel(), QStringLiteral("0-0 / 0"));
    // Before a list has come only the first page may be asked for.
    EXPECT_FALSE(model.requestStep(PageStep::next));
    EXPECT_FALSE(model.requestStep(PageStep::last));
    EXPECT_TRUE(model.requestStep(PageStep::first));
    EXPECT_EQ(model.newQuery(filter)->page(), 1);

    // 250 items: pages of 100, 100 and 50.
    model.showPage(250, 1);
    // 250 over 100 is rounded up to 3. Page 3 then starts at 2 * 100 + 1 = 201 and ends at the
    // total, 250, instead of 300.
    EXPECT_EQ(model.pageCount(), 3);
    EXPECT_EQ(model.pageLabel(), QStringLiteral("1-100 / 250"));
    ASSERT_TRUE(model.requestStep(PageStep::last));
    // These two calls must stay in this order: the first takes the page the step prepared, the
    // second finds nothing prepared.
    EXPECT_EQ(model.newQuery(filter)->page(), 3);
    EXPECT_EQ(model.newQuery(filter)->page(), 1) << "a fetch no step prepared asks for the first page";
    model.showPage(250, 3);
    EXPECT_EQ(model.pageLabel(), QStringLiteral("201-250 / 250"));
    ASSERT_TRUE(model.requestStep(PageStep::previous));
    EXPECT_EQ(model.newQuery(filter)->page(), 2);

    // Exactly one full page.
    model.showPage(100, 1);
    EXPECT_EQ(model.pageCount(), 1);
    EXPECT_EQ(model.pageLabel(), QStringLiteral("1-100 / 100"));
}

TEST(MaterialListModel, OnlyAChangedConditionFetchesAgain)
{
    MaterialListModel model;
    const QStringList texts = {QStringLiteral("100"), QString(), QStringLiteral("dots")};
    EXPECT_TRUE(model.conditionsChanged(texts)) << "nothing fetched yet";
    model.rememberConditions(texts);
    EXPECT_FALSE(model.conditionsChanged(texts));
    // An empty text and 0 count as different conditions, so the comparison is one of texts and not
    // of numbers.
    EXPECT_TRUE(model.conditionsChanged({QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("dots")}));
    EXPECT_TRUE(model.conditionsChanged({QStringLiteral("100"), QString(), QStringLiteral("dot")}));
}

// The vector owns the records and the cache gets bare pointers, so the cache must not delete what
// it drops. Age counts from a key's first entry: storing a key again changes its record but does
// not make it younger.
TEST(MaterialListModel, TheDetailCacheDropsTheOldestPastItsBound)
{
    MaterialListModel model;
    std::vector<std::unique_ptr<Kesv::Material>> materials;
    QList<QUuid> keys;
    // Runs one past the bound: the extra key is the one that later pushes the cache over.
    for (int i = 0; i <= MaterialListModel::maxCachedDetails; ++i) {
        materials.push_back(std::make_unique<Kesv::Material>(0, i));
        keys << QUuid::createUuid();
    }
    for (int i = 0; i < MaterialListModel::maxCachedDetails; ++i)
        model.cacheDetail(keys[i], materials[size_t(i)].get());
    // Fetched again, the first keeps its place and takes the new record.
    model.cacheDetail(keys[0], materials.back().get());
    EXPECT_EQ(model.cachedDetail(keys[0]), materials.back().get());
    EXPECT_EQ(model.cachedDetails().size(), MaterialListModel::maxCachedDetails);

    // The first new key past the bound. keys[0] was stored last before it, yet it is the one to
    // go, and keys[1] stays.
    model.cacheDetail(keys.back(), materials.back().get());
    EXPECT_EQ(model.cachedDetails().size(), MaterialListModel::maxCachedDetails);
    EXPECT_EQ(model.cachedDetail(keys[0]), nullptr) << "the oldest went";
    EXPECT_EQ(model.cachedDetail(keys[1]), materials[1].get());
    EXPECT_EQ(model.cachedDetail(keys.back()), materials.back().get());
    EXPECT_EQ(model.cachedDetail(QUuid::createUuid()), nullptr);
}

/*
 * Checks annotation marks from stored records through to clicks. Records hold page fractions;
 * clustering turns them into page-pixel centres and groups of list indices, and layout turns those
 * centres into view positions, which drawing and hit testing then use. The order is therefore
 * cluster, layout, then draw, hit test or click, and a change to the list leaves the earlier
 * results standing until they are computed again. The last test drives the same steps through a
 * view's overlay, where two marks on the view request the work.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "engine/view/manga_annotation.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"

using tolv::CImage32;
using tolv::CMangaAnnotation;
using tolv::CMangaAnnotationData;

namespace {

// Icon colours by index: off-screen, focused, inactive, active, unread.
constexpr uint32_t kAnnIcon[5] = {0xff000010, 0xff000011, 0xff000012, 0xff000013, 0xff000014};

// An enabled set with 16-pixel marks and one solid-colour icon per index, so a single pixel read
// from the screen tells which icon was drawn.
struct AnnotationFixture {
    CMangaAnnotation set;

    AnnotationFixture()
    {
        set.enabled = true;
        set.markSize = 16;
        // Placement 3 gathers off-screen clusters at the top right corner: (388.8, 11.2) in a 400
        // x 300 view.
        set.offscreenPlacement = 3;
        for (uint32_t c : kAnnIcon) {
            auto icon = std::make_unique<CImage32>(16, 16);
            icon->fill(c);
            // The set takes ownership of the icon. The push order is the icon index, so it has to
            // follow kAnnIcon.
            set.icons.push_back(std::move(icon));
        }
    }
    // Positions in pixels of a 1000 x 1000 page.
    void add(int64_t id, double x, double y, uint64_t state)
    {
        // Records store fractions of the page, so the pixel positions used by the tests come back
        // only when clustering is given a 1000 x 1000 page.
        set.list.items.emplace_back(id, x / 1000, y / 1000, state, nullptr);
    }
};

// Collects what the click callback receives. The ids add up over calls, so a test can also see
// that a later click added nothing.
struct AnnClickLog {
    int calls = 0;
    std::vector<int64_t> ids;
};

// The user pointer must be the AnnClickLog set as userData. Ids are copied out, so the log doesn't
// depend on the group after the call.
bool annRecordClick(double, double, const std::vector<CMangaAnnotationData>& group, void* user)
{
    auto* log = static_cast<AnnClickLog*>(user);
    ++log->calls;
    for (const CMangaAnnotationData& a : group)
        log->ids.push_back(a.id);
    return true;
}

} // namespace

TEST(AnnotationData, PositionsClampAndInvalidOnesHaveNoCanvasPoint)
{
    CMangaAnnotationData a;
    a.setPosition(1.5, -0.2);
    EXPECT_EQ(a.x, 1.0);
    EXPECT_EQ(a.y, 0.0);
    a.setPositionFromCanvas(50, 75, 200, 100);
    EXPECT_EQ(a.x, 0.25);
    EXPECT_EQ(a.y, 0.75);
    // A zero page width gives no fraction to compute, so the call must leave the earlier 0.25 in
    // place.
    a.setPositionFromCanvas(50, 75, 0, 100); // no page: unchanged
    EXPECT_EQ(a.x, 0.25);
    double x = 0;
    double y = 0;
    a.canvasPosition(200, 100, x, y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 75);
    CMangaAnnotationData unset;
    // A record that was never given a position reports (-1, -1), overwriting the values left in x
    // and y by the call before.
    unset.canvasPosition(200, 100, x, y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

TEST(AnnotationData, ListFindAndRemoveKeepOrder)
{
    tolv::CMangaAnnotationList list;
    for (int64_t id : {1, 2, 3, 2, 4})
        list.items.emplace_back(id, 0.5, 0.5, 2, nullptr);
    ASSERT_NE(list.find(2), nullptr);
    // With a duplicate id, find returns the first match in list order.
    EXPECT_EQ(list.find(2), &list.items[1]);
    EXPECT_EQ(list.find(9), nullptr);
    // Removal takes out every record with the id, here both 2s, and the others keep their order.
    list.remove(2);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].id, 1);
    EXPECT_EQ(list.items[1].id, 3);
    EXPECT_EQ(list.items[2].id, 4);
}

TEST(AnnotationMarks, ChainsClusterThroughMembersAtTheZoomThreshold)
{
    struct Case {
        double zoom;
        size_t clusters;
    };
    // Members at x = 100, 110, 125: 10 and 15 apart; d = 16 / zoom.
    for (Case c : {Case{1.0, 1}, Case{0.25, 1}, Case{4.0, 3}, Case{1.5, 2}}) {
        AnnotationFixture f;
        f.add(1, 100, 500, 2);
        f.add(2, 110, 500, 2);
        f.add(3, 125, 500, 2);
        // At zoom 1 the distance d is 16. The outer members are 25 apart, too far to join
        // directly, and share a cluster only because 110 lies within reach of both. At zoom 4, d
        // is 4 and nobody joins.
        f.set.cluster(1000, 1000, c.zoom);
        ASSERT_EQ(f.set.clusterCenters.size(), c.clusters) << c.zoom;
        ASSERT_EQ(f.set.clusterGroups.size(), c.clusters);
        if (c.clusters == 1) {
            // The centre is the mean of the members, (100 + 110 + 125) / 3 = 111.67, not the
            // middle of their extent, 112.5.
            EXPECT_NEAR(f.set.clusterCenters[0].x, 335.0 / 3, 1e-9);
            EXPECT_NEAR(f.set.clusterCenters[0].y, 500, 1e-9);
            EXPECT_EQ(f.set.clusterGroups[0], (CMangaAnnotation::Group{0, 1, 2}));
        }
    }
    // At 1.5 (d = 10.67) 110 joins 100 but 125 stays alone.
    AnnotationFixture f;
    f.add(1, 100, 500, 2);
    f.add(2, 110, 500, 2);
    f.add(3, 125, 500, 2);
    f.set.cluster(1000, 1000, 1.5);
    EXPECT_EQ(f.set.clusterGroups[0], (CMangaAnnotation::Group{0, 1}));
    // The clusters keep the zoom and page size they were built for.
    EXPECT_EQ(f.set.clusterZoom, 1.5);
    EXPECT_EQ(f.set.clusterDocW, 1000);
}

TEST(AnnotationMarks, NothingWhileDisabledOrBeforeClustering)
{
    AnnotationFixture f;
    f.add(1, 500, 500, 3);
    // Layout places only existing clusters, so without a cluster call first it yields no marks.
    f.set.layout(0, 0, 400, 300, 0, 1, 1); // not clustered yet
    EXPECT_TRUE(f.set.markPositions.empty());
    f.set.enabled = false;
    f.set.cluster(1000, 1000, 1);
    EXPECT_TRUE(f.set.clusterCenters.empty());
    f.set.enabled = true;
    f.set.cluster(1000, 1000, 1);
    f.set.layout(0, 0, 400, 300, 0, 1, 1);
    f.set.enabled = false;
    // Disabling hides the marks from hit tests without discarding the layout: enabling again finds
    // the mark with no new cluster or layout call.
    EXPECT_EQ(f.set.hitTest(200, 150), nullptr);
    f.set.enabled = true;
    EXPECT_NE(f.set.hitTest(200, 150), nullptr);
    // Reset drops the computed marks and the off-screen position but keeps the records themselves.
    f.set.reset();
    EXPECT_EQ(f.set.hitTest(200, 150), nullptr);
    EXPECT_EQ(f.set.offscreenX, -1);
    EXPECT_EQ(f.set.list.items.size(), 1u);
}

TEST(AnnotationMarks, LayoutPlacesMarksAndGathersOffscreenClusters)
{
    AnnotationFixture f;
    f.add(1, 500, 500, 3); // view (200, 150)
    f.add(2, 305, 500, 4); // view (5, 150): within a mark of the left edge
    f.set.cluster(1000, 1000, 1);
    f.set.layout(0, 0, 400, 300, 0, 1, 1);
    ASSERT_EQ(f.set.markPositions.size(), 2u);
    EXPECT_EQ(f.set.markPositions[0].x, 200);
    EXPECT_EQ(f.set.markPositions[0].y, 150);
    // An off-screen cluster keeps its slot with x -1, so positions stay aligned with the cluster
    // indices.
    EXPECT_EQ(f.set.markPositions[1].x, -1);
    EXPECT_EQ(f.set.offscreenGroup, (CMangaAnnotation::Group{1}));
    // The gathered mark's centre sits 11.2 pixels, 0.7 of the mark size, in from the view's edges.
    EXPECT_NEAR(f.set.offscreenX, 400 - 11.2, 1e-9);
    EXPECT_NEAR(f.set.offscreenY, 11.2, 1e-9);

    // Placements 1..8 and an unknown one, on a 401 x 301 view (integer halves 200, 150).
    struct Place {
        int32_t placement;
        double x, y;
    };
    for (Place p : {Place{1, 11.2, 11.2}, Place{2, 200, 11.2}, Place{4, 11.2, 150}, Place{5, 389.8, 150},
                    Place{6, 11.2, 289.8}, Place{7, 200, 289.8}, Place{8, 389.8, 289.8}, Place{9, -1, -1}}) {
        // Only layout reads the placement here, so the same clusters serve for each case. An
        // unknown placement leaves the off-screen mark at (-1, -1).
        f.set.offscreenPlacement = p.placement;
        f.set.layout(0, 0, 401, 301, 0, 1, 1);
        EXPECT_NEAR(f.set.offscreenX, p.x, 1e-9) << p.placement;
        EXPECT_NEAR(f.set.offscreenY, p.y, 1e-9) << p.placement;
    }

    // Pan and a quarter turn: centre (600, 500) is a = 100 + 10, b = -20; turned it becomes
    // (-20, -110), at view (180, 40).
    AnnotationFixture g;
    g.add(1, 600, 500, 3);
    g.set.cluster(1000, 1000, 1);
    g.set.layout(10, -20, 400, 300, std::numbers::pi / 2, 1, 1);
    ASSERT_EQ(g.set.markPositions.size(), 1u);
    EXPECT_NEAR(g.set.markPositions[0].x, 180, 1e-9);
    EXPECT_NEAR(g.set.markPositions[0].y, 40, 1e-9);
    // Mirrored: x factor -1 flips a.
    g.set.layout(0, 0, 400, 300, 0, -1, 1);
    // Without pan or turn, a = 600 - 500 = 100 becomes -100, and 200 - 100 gives 100.
    EXPECT_NEAR(g.set.markPositions[0].x, 100, 1e-9);
}

TEST(AnnotationMarks, DrawChoosesFocusThenHighestState)
{
    AnnotationFixture f;
    f.add(1, 500, 500, 4); // unread
    f.add(2, 506, 500, 2); // focused, same mark
    f.add(3, 300 + 60, 400, 2);
    f.add(4, 300 + 65, 400, 3); // inactive + active -> active
    f.add(5, 600, 600, 0);      // shows nothing
    f.add(6, 305, 500, 2);      // off screen
    // Focus outranks state: record 2 is merely inactive, yet its icon must win over the unread
    // record 1 in the same cluster.
    f.set.focusId = 2;
    f.set.cluster(1000, 1000, 1);
    f.set.layout(0, 0, 400, 300, 0, 1, 1);
    CImage32 screen(400, 300);
    screen.fill(0);
    f.set.draw(screen);
    // Mark centres (203, 150), (62.5, 50), (300, 250); the icon's top-left is centre - 8.
    EXPECT_EQ(screen.getPixel(195, 142), kAnnIcon[1]);
    // Columns 195 to 210 are the icon's 16; the pixels just outside, 194 and 211, must stay
    // untouched.
    EXPECT_EQ(screen.getPixel(194, 142), 0u);
    EXPECT_EQ(screen.getPixel(210, 157), kAnnIcon[1]);
    EXPECT_EQ(screen.getPixel(211, 157), 0u);
    EXPECT_EQ(screen.getPixel(62, 50), kAnnIcon[3]);
    EXPECT_EQ(screen.getPixel(300, 250), 0u);
    // The off-screen mark is centred on (388.8, 11.2), so this pixel lies well inside its icon.
    EXPECT_EQ(screen.getPixel(388, 11), kAnnIcon[0]);
    // The stateless cluster still answers hit tests.
    const CMangaAnnotation::Group* g = f.set.hitTest(300, 250);
    ASSERT_NE(g, nullptr);
    // Groups hold zero-based list indices, not ids: index 4 is the record with id 5.
    EXPECT_EQ(*g, (CMangaAnnotation::Group{4}));
}

TEST(AnnotationMarks, HitAreaIsOneMarkWideAndTwoHigh)
{
    AnnotationFixture f;
    f.add(1, 500, 500, 3);
    f.add(2, 305, 500, 3);
    f.set.cluster(1000, 1000, 1);
    f.set.layout(0, 0, 400, 300, 0, 1, 1);
    struct Probe {
        double x, y;
        bool hit;
    };
    // The mark is at (200, 150). Horizontally the reach is 8 and vertically 16, both exclusive:
    // 207.9 and 165.9 hit, 208 and 166 miss.
    for (Probe p : {Probe{207.9, 150, true}, Probe{208, 150, false}, Probe{200, 165.9, true}, Probe{200, 134.1, true},
                    Probe{200, 166, false}}) {
        const CMangaAnnotation::Group* g = f.set.hitTest(p.x, p.y);
        EXPECT_EQ(g != nullptr, p.hit) << p.x << "," << p.y;
        if (g) {
            EXPECT_EQ(*g, (CMangaAnnotation::Group{0}));
        }
    }
    // The point is 8.8 below the off-screen mark's centre, beyond half a mark, so it hits only
    // because that area is two marks high as well.
    const CMangaAnnotation::Group* off = f.set.hitTest(388.8, 20);
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off, &f.set.offscreenGroup);
}

TEST(AnnotationMarks, ClickHandsCopiesOfTheMembersToTheCallback)
{
    AnnotationFixture f;
    f.add(7, 500, 500, 3);
    f.add(8, 505, 500, 2);
    f.set.cluster(1000, 1000, 1);
    f.set.layout(0, 0, 400, 300, 0, 1, 1);
    // The point lies on the mark, centred at x 202.5, so false comes from the missing callback
    // alone.
    EXPECT_FALSE(f.set.click(202, 150)); // no callback
    AnnClickLog log;
    f.set.callback = annRecordClick;
    f.set.userData = &log;
    EXPECT_FALSE(f.set.click(10, 10)); // no mark there
    EXPECT_EQ(log.calls, 0);
    EXPECT_TRUE(f.set.click(202, 150));
    EXPECT_EQ(log.ids, (std::vector<int64_t>{7, 8}));
}

TEST(AnnotationMarks, ListChangedWithoutResetNeverReachesFreedRecords)
{
    // The host edits the list after the marks were computed and paints before it resets: the
    // marks must not reach records that are gone.
    AnnotationFixture f;
    for (int64_t id = 1; id <= 3; ++id)
        f.add(id, 500 + double(id), 500, 3);
    // All three records form one cluster with mean x 502, which puts its mark at view (202, 150).
    f.set.cluster(1000, 1000, 1);
    f.set.layout(0, 0, 400, 300, 0, 1, 1);
    f.set.list.remove(2);
    f.set.list.remove(3);
    // Asks the vector to release its spare storage, so that a pointer kept from before the
    // removals would refer to memory no longer owned by the list.
    f.set.list.items.shrink_to_fit();
    AnnClickLog log;
    f.set.callback = annRecordClick;
    f.set.userData = &log;
    CImage32 screen(400, 300);
    screen.fill(0);
    f.set.draw(screen);
    // The group still names indices 1 and 2, but the list now has one record; the stale indices
    // must be skipped and only id 1 passed on.
    EXPECT_TRUE(f.set.click(202, 150));
    EXPECT_EQ(log.ids, (std::vector<int64_t>{1}));
    f.set.list.items.clear();
    f.set.list.items.shrink_to_fit();
    f.set.draw(screen);
    EXPECT_TRUE(f.set.click(202, 150));
    // The log was not cleared, so an unchanged {1} shows that the click on the emptied list added
    // no member.
    EXPECT_EQ(log.ids, (std::vector<int64_t>{1}));
}

TEST(AnnotationMarks, OverlayClustersAndLaysOutOnlyWhenTheViewMarksAsk)
{
    tolv::TMangaSettings settings;
    tolv::CMangaSnap snap;
    tolv::CMangaDocument document{&snap, &settings};
    document.width = 1000;
    document.height = 1000;
    tolv::CMangaView view;
    view.setDocument(&document);
    view.resize(400, 300, 1.0);
    view.transform.zoom = 1.0;
    CMangaAnnotation& set = *view.overlay->annotations;
    set.enabled = true;
    set.markSize = 16;
    set.list.items.emplace_back(1, 0.5, 0.5, 3, nullptr);
    // Both marks are set because the first drawing needs clusters as well as a layout; drawing
    // clears them once the work is done.
    view.zoomChangedMark = 1;
    view.viewMovedMark = 1;
    view.overlay->drawAnnotations();
    EXPECT_EQ(view.zoomChangedMark, 0);
    EXPECT_EQ(view.viewMovedMark, 0);
    ASSERT_EQ(set.markPositions.size(), 1u);
    EXPECT_EQ(set.markPositions[0].x, 200);
    EXPECT_EQ(set.markPositions[0].y, 150);
    // A pan without the marks leaves the layout; with the view-moved mark it follows.
    view.transform.panX = 30;
    view.viewMovedMark = 0;
    view.overlay->drawAnnotations();
    // The pan alone changes nothing: the old position stays until viewMovedMark is set, and then
    // 200 + 30 gives 230.
    EXPECT_EQ(set.markPositions[0].x, 200);
    view.viewMovedMark = 1;
    view.overlay->drawAnnotations();
    EXPECT_EQ(set.markPositions[0].x, 230);
}

#include <gtest/gtest.h>

#include <numbers>

#include "tests/engine/view/edit_handle_fixture.h"

TEST(EditHandles, AnchorIsABlackRingAroundAWhiteOneSwappedWhenSelected)
{
    struct Case {
        double ui;
        bool selected;
        int32_t outer, inner; // R = int(6 s), R - int(2 s)
    };
    for (const Case& c : {Case{1.0, false, 6, 4}, Case{1.0, true, 6, 4}, Case{2.0, false, 12, 8}}) {
        EditHandleFixture f;
        tolv::setUiScale(c.ui);
        f.overlay().drawAnchor(f.view.screenImage, 10, 20, c.selected);
        // View point (160, 130), centre pixel (161, 131).
        const uint32_t outer = c.selected ? editWhite : editBlack;
        const uint32_t inner = c.selected ? editBlack : editWhite;
        SCOPED_TRACE(testing::Message() << c.ui << " " << c.selected);
        EXPECT_EQ(f.at(161 + c.outer, 131), outer);
        EXPECT_EQ(f.at(161 - c.outer, 131), outer);
        EXPECT_EQ(f.at(161, 131 + c.outer), outer);
        EXPECT_EQ(f.at(161 + c.inner, 131), inner);
        EXPECT_EQ(f.at(161, 131), editBg);
        EXPECT_EQ(f.at(161 + c.outer + 1, 131), editBg);
    }
}

TEST(EditHandles, VectorPathsShowLinesByKindAndAnchorsOnEveryPoint)
{
    // A polygon shows its straight lines only when its corners are rounded; a polyline always.
    struct Case {
        uint32_t kind;
        bool round, lines;
    };
    for (const Case& c : {Case{2, false, false}, Case{2, true, true}, Case{21, false, true}, Case{1, true, false},
                          Case{6, false, false}}) {
        EditHandleFixture f;
        f.view.overlay->drawVectorPath(*f.addObject(c.kind, {{10, 20}, {50, 20}}, c.round), false);
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.round);
        EXPECT_EQ(f.anchorRing(10, 20), editBlack);
        EXPECT_EQ(f.anchorRing(50, 20), editBlack);
        // Half-way between the points: the black band at y 130 (opacity 128), the white at 131.
        EXPECT_EQ(f.at(180, 130) != editBg, c.lines);
        EXPECT_EQ(f.at(180, 131) != editBg, c.lines);
    }
    // A frame with four corners has eight anchors: its corners and the middles of its four edges,
    // the closing one included; no lines between them.
    EditHandleFixture f;
    f.view.overlay->drawVectorPath(*f.addObject(5, {{10, 10}, {50, 10}, {50, 50}, {10, 50}}), false);
    for (const tolv::TPoint2& p :
         tolv::TPointList{{10, 10}, {30, 10}, {50, 10}, {50, 30}, {50, 50}, {30, 50}, {10, 50}, {10, 30}})
        EXPECT_EQ(f.anchorRing(p.x, p.y), editBlack) << p.x << " " << p.y;
    EXPECT_EQ(f.at(171, 120), editBg);
    EXPECT_EQ(f.at(160, 151), editBg);
    // No points, nothing.
    EditHandleFixture g;
    g.view.overlay->drawVectorPath(*g.addObject(21, {}), false);
    EXPECT_TRUE(g.view.screenImage.isUniformValue(editBg));
}

TEST(EditHandles, SelectedVectorPathsDrawOnlyFlaggedObjectsSelectedWhenSeveral)
{
    EditHandleFixture f;
    f.overlay().drawSelectedVectorPaths(nullptr);
    f.overlay().drawSelectedVectorPaths(f.layer); // no objects
    EXPECT_TRUE(f.view.screenImage.isUniformValue(editBg));

    f.addObject(21, {{10, 20}});
    f.addObject(21, {{50, 20}});
    f.addObject(21, {{10, 60}});
    // The last inserted object is the only one selected: a plain anchor.
    f.overlay().drawSelectedVectorPaths(f.layer);
    EXPECT_EQ(f.anchorRing(10, 60), editBlack);
    EXPECT_EQ(f.anchorRing(10, 20), editBg);
    EXPECT_EQ(f.anchorRing(50, 20), editBg);

    // Two selected: both drawn with selected anchors, the third left out.
    EditHandleFixture g;
    g.addObject(21, {{10, 20}});
    g.addObject(21, {{50, 20}});
    g.addObject(21, {{10, 60}});
    g.layer->vectors.clearSelection();
    g.layer->vectors.setSelected(0, true);
    g.layer->vectors.setSelected(1, true);
    g.layer->vectors.ensureSelection();
    g.overlay().drawSelectedVectorPaths(g.layer);
    EXPECT_EQ(g.anchorRing(10, 20), editWhite);
    EXPECT_EQ(g.anchorRing(50, 20), editWhite);
    EXPECT_EQ(g.anchorRing(10, 60), editBg);
}

TEST(EditHandles, HandlesFollowAZoomedTurnedAndMirroredView)
{
    // Zoom 2, a quarter turn and the mirror: with a = (x - 50) 2 and b = (y - 50) 2, document
    // (x, y) shows at (200 + b, 160 - a). So (10, 20) is at (260, 240) and (10, 40) at (220, 240).
    EditHandleFixture f;
    f.view.transform.zoom = 2.0;
    f.view.transform.setRotation(std::numbers::pi / 2);
    f.view.transform.xFactor = -1.0;

    f.overlay().drawAnchor(f.view.screenImage, 10, 20, false);
    // Centre pixel (261, 241), outer ring radius 6, inner 4.
    EXPECT_EQ(f.at(267, 241), editBlack);
    EXPECT_EQ(f.at(261, 235), editBlack);
    EXPECT_EQ(f.at(265, 241), editWhite);
    EXPECT_EQ(f.at(261, 241), editBg);

    // The document's vertical edge lies across the screen: black band on row 240, white on 241.
    f.overlay().drawHandleLine(f.view.screenImage, 10, 20, 10, 40);
    for (int32_t x : {225, 240, 250}) {
        const uint32_t black = f.at(x, 240);
        const uint32_t white = f.at(x, 241);
        EXPECT_LT(black & 0xff, editBg & 0xff) << x;
        EXPECT_GT(white & 0xff, editBg & 0xff) << x;
        EXPECT_EQ(f.at(x, 239), editBg) << x;
        EXPECT_EQ(f.at(x, 242), editBg) << x;
    }
    EXPECT_EQ(f.at(215, 240), editBg);
}

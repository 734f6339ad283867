#include <gtest/gtest.h>

#include "engine/material/material_placement.h"
#include "tests/engine/view/edit_handle_fixture.h"

namespace {

uint32_t materialIconColour(int32_t i)
{
    return 0xff0000ffu | uint32_t(40 * (i + 1)) << 16;
}

// Three materials: a 40 x 40 picture centred on (50, 20) (corners (30, 0) .. (70, 40)), and two
// rectangle frames, (5, 70) .. (25, 90) and (60, 70) .. (90, 90). Every icon a 30 x 30 square of
// its own colour.
struct MaterialBarFixture : EditHandleFixture {
    MaterialBarFixture()
    {
        tolv::CImage32 picture(40, 40);
        picture.fill(0xff20c020);
        tolv::TMaterialPlacement at;
        at.x = 50;
        at.y = 20;
        layer->materials.addImageMaterial(picture, at, false);
        addFrame(5, 70, 25, 90);
        addFrame(60, 70, 90, 90);
        for (int32_t i = 0; i < tolv::CMangaViewOverlay::materialIconCount; ++i) {
            tolv::CImage32 icon(30, 30);
            icon.fill(materialIconColour(i));
            overlay().setMaterialIcon(i, icon);
        }
    }
    void addFrame(double x0, double y0, double x1, double y1)
    {
        tolv::TMaterialPlacement frame;
        frame.x0 = x0;
        frame.y0 = y0;
        frame.x1 = x1;
        frame.y1 = y1;
        layer->materials.addMaterial(frame, true, false);
    }
    // Button i shows its icon as it is, dimmed over the white bar, or not at all.
    enum { shown, dimmed, missing };
    int buttonState(int32_t i, int32_t b = 30) const
    {
        const tolv::TRect& bar = view.overlay->materialBarRect;
        const uint32_t p = at(bar.x + i * b + b / 2, bar.y + b / 2);
        return p == materialIconColour(i) ? shown : p != editWhite && p != editBg ? dimmed : missing;
    }
};

} // namespace

TEST(MaterialBar, ButtonsAreDimmedByTheCurrentMaterial)
{
    struct Case {
        int32_t current;
        tolv::TRect bar;
        int states[6]; // rotate, flip, up, down, delete, properties
    };
    using M = MaterialBarFixture;
    const Case cases[] = {
        // The picture, first of three: its centre (50, 20) and lowest corner y 40 show at (200, 150).
        {0, {110, 155, 180, 30}, {M::shown, M::shown, M::shown, M::dimmed, M::shown, M::dimmed}},
        // The last frame: centre (75, 80), lowest y 90 at view (225, 200).
        {2, {135, 205, 180, 30}, {M::dimmed, M::dimmed, M::dimmed, M::shown, M::shown, M::shown}},
        // The middle frame moves both ways; its centre (15, 80) shows at view x 165.
        {1, {75, 205, 180, 30}, {M::dimmed, M::dimmed, M::shown, M::shown, M::shown, M::shown}},
    };
    for (const Case& c : cases) {
        MaterialBarFixture f;
        f.layer->materials.list.setCurrentAndSelectOnly(c.current);
        f.overlay().drawMaterialFrames(f.layer);
        SCOPED_TRACE(c.current);
        EXPECT_EQ(f.overlay().materialBarRect, c.bar);
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_EQ(f.buttonState(i), c.states[i]) << "button " << i;
        EXPECT_EQ(f.doc.canMoveMaterialUp(), c.states[2] == M::shown);
        EXPECT_EQ(f.doc.canMoveMaterialDown(), c.states[3] == M::shown);
    }
}

TEST(MaterialBar, BarSitsFivePixelsUnderTheLowestCornerAndScales)
{
    // A frame (20, 40) .. (80, 90): lowest corner at view y 200, centre at view x 200.
    struct Case {
        double ui;
        tolv::TRect bar; // (mx - 3b, int(5 s) + my, 6b, b) with b = int(30 s)
    };
    for (const Case& c : {Case{1.0, {110, 205, 180, 30}}, Case{2.0, {20, 210, 360, 60}}}) {
        EditHandleFixture f;
        tolv::setUiScale(c.ui);
        tolv::TMaterialPlacement frame;
        frame.x0 = 20;
        frame.y0 = 40;
        frame.x1 = 80;
        frame.y1 = 90;
        f.layer->materials.addMaterial(frame, true, false);
        tolv::CImage32 icon(30, 30);
        icon.fill(materialIconColour(4));
        f.overlay().setMaterialIcon(4, icon);
        f.overlay().drawMaterialFrames(f.layer);
        SCOPED_TRACE(c.ui);
        const tolv::TRect& bar = f.overlay().materialBarRect;
        EXPECT_EQ(bar, c.bar);
        // Opaque white where no icon covers it; the delete icon stretched over its whole button.
        EXPECT_EQ(f.at(bar.x, bar.y), editWhite);
        EXPECT_EQ(f.at(bar.x + bar.w - 1, bar.y + bar.h - 1), editWhite);
        EXPECT_EQ(f.at(bar.x + 10, bar.y - 1), editBg);
        EXPECT_EQ(f.at(bar.x + 10, bar.y + bar.h), editBg);
        const int32_t b = bar.h;
        EXPECT_EQ(f.at(bar.x + 4 * b, bar.y), materialIconColour(4));
        EXPECT_EQ(f.at(bar.x + 5 * b - 1, bar.y + b - 1), materialIconColour(4));
    }
}

TEST(MaterialBar, FramesOfTheCurrentMaterialAreStrongerAndCarryItsHandles)
{
    MaterialBarFixture f;
    f.layer->materials.list.setCurrentAndSelectOnly(0);
    f.overlay().drawMaterialFrames(f.layer);
    // The picture's left edge at view x 180 (opacity 128), the first frame's at 155 (64).
    const uint32_t current = f.at(180, 121);
    const uint32_t other = f.at(155, 195);
    EXPECT_NE(other, editBg);
    EXPECT_LT(current & 0xff, other & 0xff);
    // The picture's eight handles carry anchors; the other frames' corners do not.
    for (const tolv::TPoint2& p : tolv::TPointList{{30, 0}, {50, 0}, {70, 0}, {70, 20}, {70, 40}, {30, 20}})
        EXPECT_EQ(f.anchorRing(p.x, p.y), editBlack) << p.x << " " << p.y;
    EXPECT_NE(f.anchorRing(60, 70), editBlack);

    // An outline material: edges all round, anchors on its points and the middles of its edges.
    EditHandleFixture g;
    tolv::TMaterialPlacement outline;
    outline.points = {{20, 20}, {80, 20}, {50, 80}};
    g.layer->materials.addMaterial(outline, false, false);
    g.overlay().drawMaterialFrames(g.layer);
    for (const tolv::TPoint2& p : tolv::TPointList{{20, 20}, {80, 20}, {50, 80}, {50, 20}, {65, 50}, {35, 50}})
        EXPECT_EQ(g.anchorRing(p.x, p.y), editBlack) << p.x << " " << p.y;
    // The closing edge from (50, 80) back to (20, 20) crosses view row 150 at x 180.
    EXPECT_TRUE(g.at(179, 150) != editBg || g.at(180, 150) != editBg);
    // Centre (50, 40), lowest point y 80: the bar under view (200, 190).
    EXPECT_EQ(g.overlay().materialBarRect, tolv::TRect(110, 195, 180, 30));
}

TEST(MaterialBar, NothingWithoutThePathToolMaterialsOrACurrentMaterial)
{
    {
        MaterialBarFixture f;
        f.tool.setBrushTool();
        f.overlay().drawMaterialFrames(f.layer);
        f.overlay().drawMaterialFrames(nullptr);
        EXPECT_TRUE(f.view.screenImage.isUniformValue(editBg));
        EXPECT_TRUE(f.overlay().materialBarRect.isNull());
    }
    {
        MaterialBarFixture f;
        f.view.setEventController(nullptr);
        f.overlay().drawMaterialFrames(f.layer);
        EXPECT_TRUE(f.view.screenImage.isUniformValue(editBg));
    }
    {
        EditHandleFixture f;
        f.overlay().drawMaterialFrames(f.layer);
        EXPECT_TRUE(f.view.screenImage.isUniformValue(editBg));
        EXPECT_FALSE(f.doc.canMoveMaterialUp());
        EXPECT_FALSE(f.doc.canMoveMaterialDown());
    }
    // A current slot that holds no material: the frames of the others, but no bar to guess at.
    MaterialBarFixture f;
    tolv::CMangaMaterialList& list = f.layer->materials.list;
    list.setCurrentAndSelectOnly(1);
    tolv::CMangaMaterial* taken = list.at(1);
    list.objects.setAt(1, nullptr);
    f.overlay().drawMaterialFrames(f.layer);
    list.objects.setAt(1, taken);
    EXPECT_TRUE(f.overlay().materialBarRect.isNull());
    EXPECT_NE(f.at(180, 121), editBg);
}

TEST(MaterialBar, PressesMapToButtonsAcrossTheBar)
{
    EditHandleFixture f;
    EXPECT_EQ(f.overlay().materialBarButtonAt(0, 0), -1); // no bar drawn yet
    f.overlay().materialBarRect = tolv::TRect(110, 205, 180, 30);
    struct Case {
        int32_t x, y, button;
    };
    const Case cases[] = {{110, 205, 0},  {139, 234, 0},  {140, 220, 1},  {200, 220, 3}, {289, 234, 5},
                          {290, 220, -1}, {109, 220, -1}, {200, 204, -1}, {200, 235, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(f.overlay().materialBarButtonAt(c.x, c.y), c.button) << c.x << " " << c.y;
}

#include <gtest/gtest.h>

#include "engine/material/material_placement.h"
#include "engine/view/view_update_options.h"
#include "tests/engine/view/edit_handle_fixture.h"

namespace {

// The edit-handle page rendered: a white document, one selected polyline point at (10, 20) on
// the active layer and a rectangle frame (20, 40) .. (80, 90) placed on it.
struct FinalStageFixture : EditHandleFixture {
    FinalStageFixture()
    {
        settings.viewMarginBand = 0;
        settings.guidesVisible = 0;
        settings.grid.enabled = 0;
        settings.grid.pixelGridVisible = 0;
        doc.checkerBG = 0;
        addObject(21, {{10, 20}});
        tolv::TMaterialPlacement frame;
        frame.x0 = 20;
        frame.y0 = 40;
        frame.x1 = 80;
        frame.y1 = 90;
        layer->materials.addMaterial(frame, true, false);
    }
    void render(uint8_t fast, uint8_t rotating = 0, int32_t w = 0)
    {
        tolv::TViewUpdateOptions options;
        options.fast = fast;
        options.rotating = rotating;
        view.redrawRect(0, 0, w, w, options);
    }
};

} // namespace

TEST(RenderFinalStage, FastRendersKeepMaterialFramesAndDropEditHandles)
{
    {
        FinalStageFixture f;
        f.render(1);
        EXPECT_EQ(f.overlay().materialBarRect, tolv::TRect(110, 205, 180, 30));
        EXPECT_NE(f.anchorRing(10, 20), editBlack);
    }
    {
        FinalStageFixture f;
        f.render(0);
        EXPECT_EQ(f.overlay().materialBarRect, tolv::TRect(110, 205, 180, 30));
        EXPECT_EQ(f.anchorRing(10, 20), editBlack);
    }
    {
        // A hidden layer shows no vector handles.
        FinalStageFixture f;
        f.layer->attributes.visible = 0;
        f.render(0);
        EXPECT_NE(f.anchorRing(10, 20), editBlack);
    }
    // A partial render draws them only in selection pen mode.
    for (uint8_t penMode : {0, 1}) {
        FinalStageFixture f;
        f.settings.selectionPenMode = penMode;
        f.render(0, 0, 30);
        EXPECT_EQ(f.anchorRing(10, 20) == editBlack, penMode == 1) << int(penMode);
    }
}

TEST(RenderFinalStage, TransformFrameShowsItsHandlesByMode)
{
    // Corners (10, 10), (50, 10), (50, 50), (10, 50).
    struct Case {
        int32_t mode;
        bool middles;
    };
    for (const Case& c : {Case{tolv::CMangaTransform::modeNormal, true}, Case{tolv::CMangaTransform::modeFree, true},
                          Case{tolv::CMangaTransform::modeMesh, false}}) {
        FinalStageFixture f;
        f.layer->materials.clear();
        tolv::CMangaTransform& t = f.view.floatingTransform;
        t.active = 1;
        t.mode = c.mode;
        // A scale-rotate-move draws its frame from its lifted rectangle; the other modes from their corners.
        t.x = 10;
        t.y = 10;
        t.w = 40;
        t.h = 40;
        t.corners[0] = {10, 10};
        t.corners[1] = {50, 10};
        t.corners[2] = {50, 50};
        t.corners[3] = {10, 50};
        t.meshColumns = 2;
        t.meshRows = 2;
        t.meshPoints = {{10, 10}, {50, 10}, {10, 50}, {50, 50}};
        f.render(0);
        SCOPED_TRACE(c.mode);
        for (const tolv::TPoint2& p : tolv::TPointList{{10, 10}, {50, 10}, {50, 50}, {10, 50}})
            EXPECT_EQ(f.anchorRing(p.x, p.y), editBlack) << p.x << " " << p.y;
        for (const tolv::TPoint2& p : tolv::TPointList{{30, 10}, {50, 30}, {30, 50}, {10, 30}})
            EXPECT_EQ(f.anchorRing(p.x, p.y) == editBlack, c.middles) << p.x << " " << p.y;
        // The frame's left edge at view x 160 (black band) and 161 (white), between its handles.
        EXPECT_NE(f.at(160, 126), f.at(140, 126));
        EXPECT_NE(f.at(161, 126), f.at(160, 126));
        // Not in a fast render.
        f.render(1);
        EXPECT_NE(f.anchorRing(10, 10), editBlack);
    }
}

TEST(RenderFinalStage, AnnotationsAreLaidOutOnlyInSteadyRenders)
{
    struct Case {
        uint8_t fast, rotating, laidOut;
    };
    for (const Case& c : {Case{1, 0, 0}, Case{0, 1, 0}, Case{1, 1, 0}, Case{0, 0, 1}}) {
        FinalStageFixture f;
        f.view.viewMovedMark = 1;
        f.render(c.fast, c.rotating);
        EXPECT_EQ(f.view.viewMovedMark, c.laidOut ? 0 : 1) << int(c.fast) << " " << int(c.rotating);
    }
}

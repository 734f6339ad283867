#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "edit_command_fixture.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/redud_state.h"
#include "engine/vector/manga_vector.h"

using tolv::CMangaSnap;

namespace {

// The pen (size 8) on a 32-bit layer at zoom 1 over a vector layer that holds 3D objects, whose
// guides the test sets as the view's last drawing would have left them (document pixels).
struct PerspectiveFixture : EditCommandFixture {
    tolv::CMangaRedudState redud;
    CMangaSnap snap;
    tolv::CMangaLayer* guides = nullptr;
    tolv::CMangaLayer* layer = nullptr;
    double centreX = 0.0;
    double centreY = 0.0;

    PerspectiveFixture()
    {
        guides = add(tolv::CMangaLayer::kindVector);
        layer = add(tolv::CMangaLayer::kind32);
        events.attach(&view, nullptr, &history, &redud);
        doc.snapState = &snap;
        snap.setMode(CMangaSnap::mode3D);
        view.resize(256, 256, 1.0);
        view.transform.setZoom(1.0);
        view.getCenterOnCanvas(centreX, centreY);
        redud.strokeInput.setBrush(&redud.defaultBrush);
        redud.defaultBrush.setSize(8);
        doc.snapshotActiveLayer();
        // Strokes stand for the moves of a press the tool handler accepted.
        events.toolState().pressAccepted = 1;
    }
    ~PerspectiveFixture() { doc.snapState = nullptr; }

    // A 3D object with the box and guides, appended to the vector layer.
    tolv::CMangaVector* addGuide(tolv::TRect box, std::vector<tolv::TVector2> vanishing, std::vector<double> angles)
    {
        int32_t index = -1;
        tolv::CMangaVector* object = guides->vectors.appendNew(index);
        EXPECT_NE(object, nullptr);
        object->setScene3D(u"3D");
        object->rect = box;
        object->camera3D.vanishingPoints = std::move(vanishing);
        object->camera3D.parallelAngles = std::move(angles);
        return object;
    }
    // A box of 20 x 20 around the view's centre, or with its centre d pixels right of it.
    tolv::TRect boxAtCentre(int32_t d = 0) const
    {
        return tolv::TRect(int32_t(centreX) - 10 + d, int32_t(centreY) - 10, 20, 20);
    }

    void stroke(double x0, double y0, double x1, double y1)
    {
        events.toolState().pressCanvasX = x0;
        events.toolState().pressCanvasY = y0;
        for (int32_t i = 0; i <= 20; ++i) {
            tolv::TStrokePoint p;
            p.x = x0 + (x1 - x0) * i / 20.0;
            p.y = y0 + (y1 - y0) * i / 20.0;
            p.pressure = 1.0;
            p.time = uint64_t(i) * 100;
            events.strokeHandler().addPoint(nullptr, p, false);
        }
        events.strokeHandler().penUp(nullptr, x1, y1, 1.0);
    }
    bool inked(int32_t x, int32_t y) const { return (layer->image32.getPixel32(x, y) >> 24) != 0; }
    int32_t guidesIndex() const
    {
        for (int32_t i = 0; i < doc.layers.count(); ++i)
            if (doc.getLayer(i) == guides)
                return i;
        return -1;
    }
};

} // namespace

TEST(PerspectiveRuler, StrokeFollowsTheRayFromTheVanishingPoint)
{
    // Vanishing point (0, 100), press (100, 100): the ray is y = 100. The stroke's end (200, 120)
    // keeps its distance hypot(200, 20) = 201.0 from the vanishing point: it lands on (201, 100).
    PerspectiveFixture f;
    f.addGuide(f.boxAtCentre(), {{0.0, 100.0}}, {});
    f.stroke(100, 100, 200, 120);
    EXPECT_EQ(f.snap.perspectiveChosen, 0);
    EXPECT_EQ(f.snap.perspectiveVanishing, 0);
    EXPECT_EQ(f.snap.perspectiveDirection, -1);
    for (const int32_t x : {110, 150, 195})
        EXPECT_TRUE(f.inked(x, 100)) << x;
    EXPECT_FALSE(f.inked(195, 119));
    EXPECT_FALSE(f.inked(150, 110));
    double x = 200.0;
    double y = 120.0;
    f.events.strokeHandler().projectOnPerspectiveRuler(x, y);
    EXPECT_NEAR(x, 0.0 + std::hypot(200.0, 20.0), 1e-9);
    EXPECT_NEAR(y, 100.0, 1e-9);
}

TEST(PerspectiveRuler, FixedDirectionBeatsAVanishingPointOnlyStrictly)
{
    {
        // Stroke (100, 100) -> (180, 110), direction d = (80, 10) / 80.62: the vanishing point
        // (100, -1000) scores |(80, 1110) / 1112.9 . d| = 0.195, the angle 0 scores 0.992. The
        // stroke then runs along y = 100, its end at distance 80.62 from the press.
        PerspectiveFixture f;
        f.addGuide(f.boxAtCentre(), {{100.0, -1000.0}}, {0.0});
        f.stroke(100, 100, 180, 110);
        EXPECT_EQ(f.snap.perspectiveVanishing, -1);
        EXPECT_EQ(f.snap.perspectiveDirection, 0);
        EXPECT_TRUE(f.inked(175, 100));
        EXPECT_FALSE(f.inked(175, 109));
        double x = 180.0;
        double y = 110.0;
        f.events.strokeHandler().projectOnPerspectiveRuler(x, y);
        EXPECT_NEAR(x, 100.0 + std::hypot(80.0, 10.0), 1e-9);
        EXPECT_NEAR(y, 100.0, 1e-9);
        // Toward the other side of the press the direction turns with the pointer.
        x = 40.0;
        y = 108.0;
        f.events.strokeHandler().projectOnPerspectiveRuler(x, y);
        EXPECT_NEAR(x, 100.0 - std::hypot(60.0, 8.0), 1e-9);
        EXPECT_NEAR(y, 100.0, 1e-9);
    }
    {
        // A horizontal stroke: the vanishing point (-1000, 100) and the angle pi both score 1; the
        // vanishing point, scored first, stays chosen.
        PerspectiveFixture f;
        f.addGuide(f.boxAtCentre(), {{-1000.0, 100.0}, {100.0, -1000.0}}, {M_PI});
        f.stroke(100, 100, 180, 100);
        EXPECT_EQ(f.snap.perspectiveVanishing, 0);
        EXPECT_EQ(f.snap.perspectiveDirection, -1);
    }
}

TEST(PerspectiveRuler, ObjectUnderTheViewCentreElseTheNearestIsChosen)
{
    // Boxes are given by the offset of their centre right of the view's centre (20 x 20 boxes)
    // or, for offset -1, as a box of 120 x 20 holding the centre with its own centre 50 left.
    const struct {
        const char* what;
        std::vector<int32_t> offsets;
        std::vector<uint8_t> visible;
        int32_t chosen;
    } cases[] = {
        {"the one under the centre, though another's centre is nearer", {-1, 11}, {1, 1}, 0},
        {"the later of two under the centre", {0, 5}, {1, 1}, 1},
        {"none under the centre: the nearest box centre", {40, 30}, {1, 1}, 1},
        {"hidden objects are passed over", {40, 30}, {1, 0}, 0},
    };
    for (const auto& c : cases) {
        PerspectiveFixture f;
        for (size_t i = 0; i < c.offsets.size(); ++i) {
            const tolv::TRect box = c.offsets[i] < 0
                ? tolv::TRect(int32_t(f.centreX) - 110, int32_t(f.centreY) - 10, 120, 20)
                : f.boxAtCentre(c.offsets[i]);
            f.addGuide(box, {{0.0, 100.0}}, {})->prop.visible = c.visible[i];
        }
        f.stroke(100, 100, 200, 120);
        EXPECT_EQ(f.snap.perspectiveChosen, 0) << c.what;
        EXPECT_EQ(f.doc.getLayer(f.snap.perspectiveLayer), f.guides) << c.what;
        EXPECT_EQ(f.snap.perspectiveObject, c.chosen) << c.what;
    }
}

TEST(PerspectiveRuler, WithoutAShownObjectPointsStay)
{
    const struct {
        const char* what;
        bool addObject;
        bool hideLayer;
    } cases[] = {{"no 3D object", false, false}, {"its layer hidden", true, true}};
    for (const auto& c : cases) {
        PerspectiveFixture f;
        if (c.addObject)
            f.addGuide(f.boxAtCentre(), {{0.0, 100.0}}, {});
        if (c.hideLayer)
            f.guides->attributes.visible = 0;
        f.stroke(100, 100, 200, 120);
        EXPECT_EQ(f.snap.perspectiveChosen, -1) << c.what;
        EXPECT_TRUE(f.inked(190, 118)) << c.what;
        EXPECT_TRUE(f.inked(150, 110)) << c.what;
    }
}

TEST(PerspectiveRuler, AChoiceNamingNoGuideChangesNothing)
{
    // A choice left from another document or a removed object: stale indices project nothing.
    PerspectiveFixture f;
    f.addGuide(f.boxAtCentre(), {{0.0, 100.0}}, {0.5});
    f.events.toolState().pressCanvasX = 100.0;
    f.events.toolState().pressCanvasY = 100.0;
    const struct {
        int32_t layer, object, vanishing, direction;
    } stale[] = {{5, 0, 0, -1}, {-2, 0, 0, -1}, {0, 3, 0, -1}, {0, 0, 4, -1}, {0, 0, -1, 2}, {-1, -1, -1, -1}};
    const int32_t guides = f.guidesIndex();
    const int32_t painted = f.doc.getActiveIndex();
    for (const auto& s : stale) {
        f.snap.perspectiveChosen = 0;
        // 5: no layer; -2: the painted layer, which holds no objects; else the guides' layer.
        f.snap.perspectiveLayer = s.layer == 5 ? 5 : s.layer == -2 ? painted : s.layer == -1 ? -1 : guides;
        f.snap.perspectiveObject = s.object;
        f.snap.perspectiveVanishing = s.vanishing;
        f.snap.perspectiveDirection = s.direction;
        double x = 150.0;
        double y = 130.0;
        f.events.strokeHandler().projectOnPerspectiveRuler(x, y);
        EXPECT_EQ(x, 150.0);
        EXPECT_EQ(y, 130.0);
    }
    // Guides at infinity or nowhere, as a degenerate camera from a file can give: no point that
    // is no number reaches the brush.
    f.addGuide(f.boxAtCentre(), {{NAN, 0.0}, {INFINITY, 5.0}}, {INFINITY});
    const struct {
        int32_t vanishing, direction;
    } broken[] = {{0, -1}, {1, -1}, {-1, 0}};
    for (const auto& g : broken) {
        f.snap.perspectiveChosen = 0;
        f.snap.perspectiveLayer = guides;
        f.snap.perspectiveObject = 1;
        f.snap.perspectiveVanishing = g.vanishing;
        f.snap.perspectiveDirection = g.direction;
        double x = 150.0;
        double y = 130.0;
        f.events.strokeHandler().projectOnPerspectiveRuler(x, y);
        EXPECT_EQ(x, 150.0) << g.vanishing << " " << g.direction;
        EXPECT_EQ(y, 130.0) << g.vanishing << " " << g.direction;
    }
}

TEST(PerspectiveRuler, GuidesOfADrawnSceneLeadAStroke)
{
    // The default camera over a cube at the origin, the window covering the page: the view's
    // drawing leaves the cube's guides in document pixels. Its left-right edges stay level on
    // screen (a fixed direction of 0 or pi); its other edges meet in vanishing points on the
    // vertical through the window's middle, far above or below a stroke low on the left. A nearly
    // level stroke there follows the level direction through its press.
    PerspectiveFixture f;
    tolv::CMangaVector* object = f.addGuide(tolv::TRect(0, 0, 256, 256), {}, {});
    object->scene->addBox(0xff000000u);
    f.view.update();
    ASSERT_FALSE(object->camera3D.parallelAngles.empty());
    f.stroke(40, 200, 120, 210);
    EXPECT_GE(f.snap.perspectiveDirection, 0);
    EXPECT_EQ(f.snap.perspectiveVanishing, -1);
    EXPECT_TRUE(f.inked(115, 200));
    EXPECT_FALSE(f.inked(115, 209));
}

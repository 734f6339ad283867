#include <gtest/gtest.h>

#include "edit_command_fixture.h"
#include "engine/base/key_state.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/vector/manga_vector.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

// The 3D ruler being edited over a vector layer with one 3D object in the window (20, 30) to
// (180, 150): two cubes of 100, the first at the scene's origin, where the default camera looks
// (the middle of the window shows its front face), the second far to the right, out of sight
// and current.
struct Ruler3DFixture : EditCommandFixture {
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;
    tolv::CMangaSnap snap;
    tolv::CMangaLayer* layer = nullptr;
    tolv::CMangaScene3D* scene = nullptr;

    Ruler3DFixture() : EditCommandFixture(256)
    {
        tolv::clearPhysicalKeys();
        tolv::TEventTestProbe::setTool(events, &tool);
        tolv::TEventTestProbe::setRedudState(events, &paint);
        doc.snapState = &snap;
        view.resize(300, 300, 1.0);
        view.transform.setZoom(1.0);
        layer = add(tolv::CMangaLayer::kindVector);
        int32_t index = -1;
        tolv::CMangaVector* object = layer->vectors.appendNew(index);
        object->setScene3D(u"3D");
        object->rect = tolv::TRect(20, 30, 160, 120);
        scene = object->scene.get();
        scene->addBox(0xff000000u);
        scene->addBox(0xff000000u)->position.x = 5000.0;
        snap.mode = tolv::CMangaSnap::mode3D;
        snap.editing = 1;
    }
    ~Ruler3DFixture() { doc.snapState = nullptr; }
    uint32_t move(double x, double y)
    {
        double sx = 0, sy = 0;
        view.canvasToScreen(x, y, sx, sy);
        return events.toolPointerMove(nullptr, 0, sx, sy, 1.0).bits();
    }
    bool onlyMarked(int32_t index) const
    {
        return scene->objects.currentIndex() == index && scene->objects.countSelected() == 1
            && scene->objects.isSelected(index);
    }
};

} // namespace

TEST(RulerEdit3D, PointingAtASolidMakesItTheCurrentOneOfItsScene)
{
    Ruler3DFixture f;
    ASSERT_TRUE(f.onlyMarked(1));
    EXPECT_EQ(f.move(100, 90), 0u);
    EXPECT_TRUE(f.onlyMarked(0));
    // Empty sky inside the window, and a point outside it, leave the choice alone.
    f.scene->objects.setCurrentAndSelectOnly(1);
    f.move(22, 32);
    EXPECT_TRUE(f.onlyMarked(1));
    f.move(10, 10);
    EXPECT_TRUE(f.onlyMarked(1));
}

TEST(RulerEdit3D, NothingIsPickedOutsideTheEditedThreeDRuler)
{
    const struct {
        const char* what;
        void (*setUp)(Ruler3DFixture&);
    } cases[] = {
        {"ruler not edited", [](Ruler3DFixture& f) { f.snap.editing = 0; }},
        {"another ruler", [](Ruler3DFixture& f) { f.snap.mode = tolv::CMangaSnap::modeRadial; }},
        {"layer hidden", [](Ruler3DFixture& f) { f.layer->attributes.visible = 0; }},
        {"object hidden", [](Ruler3DFixture& f) { f.layer->vectors.at(0)->prop.visible = 0; }},
        {"Shift held", [](Ruler3DFixture& f) { f.events.keyTable().press(16); }},
    };
    for (const auto& c : cases) {
        Ruler3DFixture f;
        c.setUp(f);
        f.move(100, 90);
        EXPECT_TRUE(f.onlyMarked(1)) << c.what;
    }
}

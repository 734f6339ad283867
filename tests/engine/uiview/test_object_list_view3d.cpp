#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/key_state.h"
#include "engine/uiview/object_list_view3d.h"
#include "engine/vector/manga_camera3d.h"
#include "engine/vector/manga_scene3d.h"
#include "tests/engine/uiview/uiview_test_support.h"

namespace {

using tolv::CMangaObject3D;
using tolv::CObjectListView3D;

constexpr int listKeyCtrl = 17;

// Objects 0 stage, 1 box, 2 camera (default, fov 60), 3 plane; at ratio r the rows are 40 r high
// and the list shows four rows, object 3 on top.
struct ObjectList3DFixture {
    explicit ObjectList3DFixture(double ratio = 1.0, int32_t rows = 4)
    {
        ensureViewTestApplication();
        int32_t index = -1;
        CMangaObject3D* stage = scene.addObject(index);
        stage->setPlane(364, 273, 1, 1);
        stage->stage = 1;
        stage->name = u"Stage";
        scene.addBox(0xff40ff40u)->name = u"Box1";
        CMangaObject3D* camera = scene.addObject(index);
        tolv::TCamera3DParams view;
        view.target = tolv::TVector3(1, 2, 3);
        view.distance = 250;
        view.rx = 0.1;
        view.ry = 0.2;
        view.angle = 60;
        camera->setCamera(view);
        camera->defaultCamera = 1;
        camera->name = u"Camera1";
        scene.addPlane(0xff0000ffu)->name = u"Plane1";
        list.attach(&bar);
        list.bind(&scene, &viewCamera);
        list.resize(int32_t(200 * ratio), int32_t(rows * 40 * ratio), ratio);
    }
    ~ObjectList3DFixture() { tolv::clearPhysicalKeys(); }

    // Device pixels of the name area and the check cell of list row h.
    int32_t rowY(int32_t h) const { return h * list.rowHeight() + list.rowHeight() / 2; }
    void click(int32_t x, int32_t y)
    {
        list.pointerMove(x, y);
        list.pointerDown(x, y);
        list.pointerUp();
    }
    std::vector<uint8_t> visibility() const
    {
        std::vector<uint8_t> v;
        for (int32_t i = 0; i < scene.objectCount(); ++i)
            v.push_back(scene.objectAt(i)->visible);
        return v;
    }
    std::vector<std::u16string> names() const
    {
        std::vector<std::u16string> v;
        for (int32_t i = 0; i < scene.objectCount(); ++i)
            v.push_back(scene.objectAt(i)->name);
        return v;
    }

    tolv::CMangaScene3D scene;
    tolv::CMangaCamera3D viewCamera;
    FakeListScroll bar;
    CObjectListView3D list;
};

TEST(ObjectListView3D, SummaryLinesWriteAtMostTwoDecimals)
{
    CMangaObject3D box;
    box.setBox(100, 100.0004, 12.5);
    EXPECT_EQ(CObjectListView3D::summaryText(box), u"Box [100 x 100 x 12.5 cm]");
    CMangaObject3D plane;
    plane.setPlane(12.75, 0, 1, 1);
    EXPECT_EQ(CObjectListView3D::summaryText(plane), u"Plane [12.75 x 0 cm]");
    CMangaObject3D roof;
    roof.setRoof(100, 20, 30.126, 0.5);
    EXPECT_EQ(CObjectListView3D::summaryText(roof), u"Roof [100 x 20 x 30.13 cm]");
    CMangaObject3D stairs;
    stairs.setStairway(100, 20, 25, 2);
    EXPECT_EQ(CObjectListView3D::summaryText(stairs), u"Stairway [100 x 20 x 25 cm]");
    CMangaObject3D camera;
    tolv::TCamera3DParams view;
    view.angle = 60;
    camera.setCamera(view);
    EXPECT_EQ(CObjectListView3D::summaryText(camera), u"Camera [60 deg]");
    camera.defaultCamera = 1;
    EXPECT_EQ(CObjectListView3D::summaryText(camera), u"*Camera [60 deg]");
    CMangaObject3D other;
    EXPECT_EQ(CObjectListView3D::summaryText(other), u"");
}

TEST(ObjectListView3D, RowsCountFromTheTopAndTheScrollRangeFollowsTheCount)
{
    for (double ratio : {1.0, 2.0}) {
        ObjectList3DFixture f(ratio, 3);
        EXPECT_EQ(f.list.rowHeight(), int32_t(40 * ratio));
        EXPECT_EQ(f.bar.maximum, 4 * 40 - 120) << ratio;
        EXPECT_EQ(f.bar.pageStep, 120);
        EXPECT_EQ(f.bar.singleStep, 40);
        f.list.pointerMove(50, 0);
        EXPECT_EQ(f.list.rowAtPointer(), 3);
        f.list.pointerMove(50, f.list.rowHeight() * 3 - 1);
        EXPECT_EQ(f.list.rowAtPointer(), 1);
        f.list.pointerMove(50, -1);
        EXPECT_EQ(f.list.rowAtPointer(), -1);
        f.bar.position = 40;
        f.list.pointerMove(50, f.list.rowHeight() * 3 - 1);
        EXPECT_EQ(f.list.rowAtPointer(), 0);
        EXPECT_EQ(f.list.hoverRow, 0);
        f.list.pointerMove(CObjectListView3D::pointerOutside, CObjectListView3D::pointerOutside);
        EXPECT_EQ(f.list.hoverRow, -1);
    }
    // The range is set only at a resize.
    ObjectList3DFixture f(1.0, 3);
    f.scene.addBox(0xff000000u);
    EXPECT_EQ(f.bar.maximum, 40);
    f.list.resize(200, 120, 1.0);
    EXPECT_EQ(f.bar.maximum, 80);
}

TEST(ObjectListView3D, CheckCellsToggleVisibilityButNotOfCameras)
{
    ObjectList3DFixture f;
    f.click(5, f.rowY(2)); // object 1, the box
    EXPECT_EQ(f.visibility(), (std::vector<uint8_t>{1, 0, 1, 1}));
    EXPECT_EQ(f.scene.objects.currentIndex(), 3); // a check cell picks nothing
    EXPECT_TRUE(f.list.sceneChanged);
    f.list.sceneChanged = 0;
    f.click(5, f.rowY(1)); // the camera
    EXPECT_EQ(f.visibility(), (std::vector<uint8_t>{1, 0, 1, 1}));
    EXPECT_FALSE(f.list.sceneChanged);
    // Ctrl inverts every other object, cameras excepted.
    tolv::setPhysicalKeyHeld(listKeyCtrl, true);
    f.click(5, f.rowY(0)); // the plane
    EXPECT_EQ(f.visibility(), (std::vector<uint8_t>{0, 1, 1, 1}));
    EXPECT_FALSE(f.viewCamera.matches(f.scene.objectAt(2)->camera));
}

TEST(ObjectListView3D, ACameraRowMovesTheViewCameraEvenWhenCurrent)
{
    ObjectList3DFixture f(2.0);
    f.click(100, f.rowY(1));
    EXPECT_EQ(f.scene.objects.currentIndex(), 2);
    EXPECT_TRUE(f.viewCamera.matches(f.scene.objectAt(2)->camera));
    EXPECT_EQ(f.viewCamera.distance, 250);
    f.viewCamera.distance = 400;
    f.click(100, f.rowY(1));
    EXPECT_EQ(f.viewCamera.distance, 250);
    f.click(100, f.rowY(3));
    EXPECT_EQ(f.scene.objects.currentIndex(), 0);
    EXPECT_TRUE(f.scene.objects.isSelected(0));
    EXPECT_FALSE(f.scene.objects.isSelected(2));
}

TEST(ObjectListView3D, DraggingReordersOnlyPastHalfARow)
{
    ObjectList3DFixture f;
    const std::vector<std::u16string> before = f.names();
    // 19 pixels down: under half a row.
    f.list.pointerMove(100, 10);
    f.list.pointerDown(100, 10);
    f.list.pointerMove(100, 29);
    EXPECT_EQ(f.list.dropTarget(), -1);
    // Back on its own row after a long way round.
    f.list.pointerMove(100, 70);
    f.list.pointerMove(100, 30);
    EXPECT_EQ(f.list.dropTarget(), -1);
    f.list.pointerUp();
    EXPECT_EQ(f.names(), before);
    EXPECT_FALSE(f.list.sceneChanged);

    // The top row (object 3) to the bottom row becomes object 0, current and drawn at the bottom.
    f.list.pointerMove(100, 20);
    f.list.pointerDown(100, 20);
    f.list.pointerMove(100, 140);
    EXPECT_EQ(f.list.dropTarget(), 0);
    f.list.pointerUp();
    EXPECT_EQ(f.names(), (std::vector<std::u16string>{u"Plane1", u"Stage", u"Box1", u"Camera1"}));
    EXPECT_EQ(f.scene.objects.currentIndex(), 0);
    EXPECT_TRUE(f.scene.objects.isSelected(0));
    EXPECT_EQ(f.list.dragSource, -1);
    EXPECT_TRUE(f.list.sceneChanged);

    // Upwards: the bottom row dropped on the second row from the top.
    f.list.pointerMove(100, 150);
    f.list.pointerDown(100, 150);
    f.list.pointerMove(100, 45);
    EXPECT_EQ(f.list.dropTarget(), 2);
    f.list.pointerUp();
    EXPECT_EQ(f.names(), (std::vector<std::u16string>{u"Stage", u"Box1", u"Plane1", u"Camera1"}));
}

TEST(ObjectListView3D, DoubleClicksActOnce)
{
    ObjectList3DFixture f;
    // A double-click on a check cell: the first press toggles, the double-click only swallows.
    f.click(5, f.rowY(0));
    EXPECT_EQ(f.list.doubleClickRow(), -1);
    EXPECT_EQ(f.visibility(), (std::vector<uint8_t>{1, 1, 1, 0}));
    EXPECT_FALSE(f.list.swallowNextPress);

    // On a name it asks for that row; the next press is swallowed.
    f.list.pointerMove(100, f.rowY(2));
    EXPECT_EQ(f.list.doubleClickRow(), 1);
    f.list.pointerDown(100, f.rowY(2));
    EXPECT_FALSE(f.list.swallowNextPress);
    EXPECT_FALSE(f.list.dragging);

    // Below the last row: no row, and the widget clears the flag for the next click.
    ObjectList3DFixture g(1.0, 6);
    g.list.pointerMove(100, 200);
    EXPECT_EQ(g.list.doubleClickRow(), -1);
}

TEST(ObjectListView3D, PaintingMarksRowsSwatchesAndToggles)
{
    ObjectList3DFixture f;
    f.scene.objects.setCurrentAndSelectOnly(1);
    f.list.pointerMove(5, f.rowY(0));
    f.list.paint(nullptr);
    const tolv::CImageView& image = f.list.image;
    // The plane's swatch at the bottom right of the top row: grey frame, its colour inside.
    EXPECT_EQ(image.getPixel(200 - 16, 40 - 16), 0xff808080u);
    EXPECT_EQ(image.getPixel(200 - 15, 40 - 15), 0xff0000ffu);
    // A camera row has no swatch.
    EXPECT_EQ(image.getPixel(200 - 15, 40 + 40 - 15), 0xffffffffu);
    // The current row (the box) is tinted right of the check column; the row outline is black.
    EXPECT_NE(image.getPixel(150, 80 + 5), 0xffffffffu);
    EXPECT_EQ(image.getPixel(150, 40 + 5), 0xffffffffu);
    EXPECT_EQ(image.getPixel(0, 0), 0xff000000u);
    // The pointer over a check cell tints that cell only; with Ctrl every other cell.
    const uint32_t pointed = image.getPixel(3, 3);
    EXPECT_NE(pointed, image.getPixel(3, 43));
    tolv::setPhysicalKeyHeld(listKeyCtrl, true);
    f.list.paint(nullptr);
    EXPECT_EQ(image.getPixel(3, 43), pointed);
    EXPECT_NE(image.getPixel(3, 3), pointed);
}

} // namespace

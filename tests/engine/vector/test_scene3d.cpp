/*
 * Checks how objects turn shape parameters into meshes and how a scene keeps its ordered list of
 * objects. The shape setters fill vertices and faces in the object's own coordinates, while
 * position is kept apart. The scene tracks a current object, selection marks and a default camera,
 * and these have to follow their objects when indices shift. The tests therefore check them after
 * each insert, delete or move, and later steps build on the order left by earlier ones.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/vector/manga_camera3d.h"
#include "engine/vector/manga_scene3d.h"

using tolv::CMangaObject3D;
using tolv::CMangaScene3D;

TEST(Scene3D, MeshesOfPlanesAndBoxesRestOnTheGround)
{
    CMangaObject3D plane;
    plane.setPlane(200, 100, 1, 1);
    ASSERT_EQ(plane.vertices.size(), 4u);
    EXPECT_EQ(plane.vertices[0].position.x, -100);
    EXPECT_EQ(plane.vertices[0].position.z, -50);
    EXPECT_EQ(plane.vertices[3].position.x, 100);
    EXPECT_EQ(plane.vertices[3].position.z, 50);
    ASSERT_EQ(plane.faces.size(), 1u);
    // Vertices are stored row by row, so the face lists 0, 1, 3, 2 to walk round the rectangle; 0,
    // 1, 2, 3 would cross itself.
    EXPECT_EQ(plane.faces[0].index, (std::array<int32_t, 4>{0, 1, 3, 2}));
    // 2 by 3 parts need 3 x 4 = 12 vertices and 2 x 3 = 6 faces. Rows are 3 vertices long, so the
    // last face starts at 2 x 3 + 1 = 7 and has its far corners at 10 and 11.
    plane.setPlane(200, 100, 2, 3);
    EXPECT_EQ(plane.vertices.size(), 12u);
    EXPECT_EQ(plane.faces.size(), 6u);
    EXPECT_EQ(plane.faces[5].index, (std::array<int32_t, 4>{7, 8, 11, 10}));

    CMangaObject3D box;
    // The position does not enter the mesh: the top stays at y = 40, not 70. placeOnGround then
    // replaces this 30 instead of adding to it.
    box.position.y = 30;
    box.setBox(100, 40, 60);
    ASSERT_EQ(box.vertices.size(), 8u);
    EXPECT_EQ(box.vertices[1].position.x, 50);
    EXPECT_EQ(box.vertices[1].position.y, 40);
    EXPECT_EQ(box.vertices[1].position.z, 30);
    box.placeOnGround(5);
    EXPECT_EQ(box.position.y, 5); // the base at y = 0 of the object lands on the height

    CMangaObject3D empty;
    empty.placeOnGround(0);
    // Without vertices there is no lowest point to rest on the ground, and y ends at this fixed
    // value. Callers that may hold an empty object have to expect it.
    EXPECT_EQ(empty.position.y, -999999999.9);
}

TEST(Scene3D, RoofsAndStairwaysFollowTheirParameters)
{
    CMangaObject3D roof;
    roof.setRoof(100, 20, 30, 0.25);
    ASSERT_EQ(roof.vertices.size(), 6u);
    // The ridge lies at (0.5 - 0.25) x 30 = 7.5.
    EXPECT_EQ(roof.vertices[0].position.x, -50);
    EXPECT_EQ(roof.vertices[0].position.y, 20);
    EXPECT_EQ(roof.vertices[0].position.z, 7.5);
    // The back edge lies at half the depth, 30 / 2 = 15, whatever the ridge setting.
    EXPECT_EQ(roof.vertices[5].position.z, 15);
    ASSERT_EQ(roof.faces.size(), 5u);
    EXPECT_EQ(roof.faces[0].index, (std::array<int32_t, 4>{0, 1, 3, 2}));
    EXPECT_EQ(roof.faces[3].count, 3);
    EXPECT_EQ(roof.faces[4].index[1], 5);

    CMangaObject3D stairs;
    // Each step brings 8 vertices and 2 faces, so index 8 opens the second step. Its riser starts
    // at y = 20, the top of the first step.
    stairs.setStairway(100, 20, 25, 2);
    ASSERT_EQ(stairs.vertices.size(), 16u);
    ASSERT_EQ(stairs.faces.size(), 4u);
    // Second step: top 40, front 25, back 50.
    EXPECT_EQ(stairs.vertices[8].position.y, 40);
    EXPECT_EQ(stairs.vertices[8].position.z, 25);
    EXPECT_EQ(stairs.vertices[10].position.y, 20);
    EXPECT_EQ(stairs.vertices[13].position.z, 50);
    EXPECT_EQ(stairs.faces[3].index, (std::array<int32_t, 4>{12, 13, 14, 15}));
}

TEST(Scene3D, MeshesDropFacesOutsideTheirVerticesAndScaleToTheirSize)
{
    const tolv::CVertexList3D cube = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 10}};
    // Only the first and last faces survive. The second names vertex 4 of 4 and the third names
    // -1. The 9 in the last one sits in the fourth slot, which a three-cornered face does not use,
    // so it must not cause a rejection.
    const tolv::CFaceList3D faces = {{4, {0, 1, 2, 3}}, {3, {0, 1, 4, 0}}, {3, {-1, 1, 2, 0}}, {3, {2, 3, 0, 9}}};
    CMangaObject3D mesh;
    mesh.setMesh(cube, faces, 20, 5, 30);
    EXPECT_EQ(mesh.kind, CMangaObject3D::kindMesh);
    ASSERT_EQ(mesh.faces.size(), 2u);
    EXPECT_EQ(mesh.faces[1].index[2], 0);
    // The scale is the wanted size over the mesh's extent, which is 10 on each axis: 20 / 10, 5 /
    // 10 and 30 / 10.
    EXPECT_EQ(mesh.meshScale.x, 2.0);
    EXPECT_EQ(mesh.meshScale.y, 0.5);
    EXPECT_EQ(mesh.meshScale.z, 3.0);
    // A flat mesh keeps scale 1 across the axis it has no extent on.
    CMangaObject3D flat;
    flat.setMesh({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, {{3, {0, 1, 2, 0}}}, 8, 8, 8);
    EXPECT_EQ(flat.meshScale.x, 2.0);
    EXPECT_EQ(flat.meshScale.y, 1.0);
    CMangaObject3D copy;
    copy.copyFrom(mesh);
    EXPECT_EQ(copy.vertices.size(), 4u);
    EXPECT_EQ(copy.faces.size(), 2u);
    // On a copied mesh rebuildMesh leaves no vertices, so calling it loses the data that setMesh
    // was given.
    copy.rebuildMesh();
    EXPECT_TRUE(copy.vertices.empty());
}

TEST(Scene3D, AStoredCameraIsNeverLeftCurrent)
{
    CMangaScene3D scene;
    int32_t index = -1;
    scene.addObject(index)->setBox(1, 1, 1);
    tolv::TCamera3DParams view;
    view.distance = 10;
    scene.addObject(index)->setCamera(view);
    // A newly added object becomes current, which leaves the camera current here until
    // normalizeCurrent steps back to the box. The stored view is kept, and setCamera alone does
    // not make it the default.
    EXPECT_EQ(scene.objects.currentIndex(), 1);
    scene.normalizeCurrent();
    EXPECT_EQ(scene.objects.currentIndex(), 0);
    EXPECT_EQ(scene.objectAt(1)->camera.distance, 10.0);
    EXPECT_EQ(scene.objectAt(1)->defaultCamera, 0);
}

TEST(Scene3D, TheDefaultCameraLooksDownAtTheOrigin)
{
    // No updateEye call is needed: the eye already matches the default angles and distance once
    // the camera is constructed.
    const tolv::CMangaCamera3D camera;
    EXPECT_EQ(camera.distance, 600.0);
    EXPECT_EQ(camera.angle, 90.0);
    EXPECT_EQ(camera.shadowing, 1);
    EXPECT_EQ(camera.culling, 0);
    // d = (0, 0, 1) tilted by -30 degrees about x is (0, -0.5, 0.866...); eye = -600 d.
    EXPECT_NEAR(camera.eye.x, 0.0, 1e-9);
    EXPECT_NEAR(camera.eye.y, 300.0, 1e-9);
    EXPECT_NEAR(camera.eye.z, -519.6152422706632, 1e-9);
}

TEST(Scene3D, InsertingDuplicatingAndDeletingKeepTheOrderAndTheDefaultCamera)
{
    CMangaScene3D scene;
    int32_t index = -1;
    for (const char16_t* name : {u"a", u"b", u"c"})
        scene.addObject(index)->name = name;
    // Inserting at 0 shifts the others up by one and makes the new object both current and the
    // only one selected.
    CMangaObject3D* first = scene.insertObjectAt(0);
    ASSERT_NE(first, nullptr);
    first->name = u"new";
    ASSERT_EQ(scene.objectCount(), 4);
    EXPECT_EQ(scene.objectAt(0)->name, u"new");
    EXPECT_EQ(scene.objectAt(3)->name, u"c");
    EXPECT_EQ(scene.objects.currentIndex(), 0);
    EXPECT_EQ(scene.objects.countSelected(), 1);

    scene.objects.setCurrentAndSelectOnly(3);
    // The copy lands right behind its original, at 3 + 1 = 4, and becomes current.
    ASSERT_NE(scene.duplicateCurrent(index), nullptr);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(scene.objectAt(4)->name, u"c");
    EXPECT_EQ(scene.objects.currentIndex(), 4);

    // Cameras at 1 and 3, the one at 1 the default: deleting it makes the camera now at 2 the default.
    tolv::TCamera3DParams view;
    scene.objectAt(1)->setCamera(view);
    scene.objectAt(3)->setCamera(view);
    scene.setDefaultCamera(1);
    EXPECT_EQ(scene.defaultCameraIndex(), 1);
    EXPECT_EQ(scene.countOfKind(CMangaObject3D::kindCamera), 2);
    // The object in front of the default camera goes first: the same camera stays the default
    // while its index drops from 1 to 0.
    scene.objects.setCurrentAndSelectOnly(0);
    scene.deleteCurrent();
    EXPECT_EQ(scene.defaultCameraIndex(), 0);
    // Now the default camera itself goes. The other camera stood at 2, takes over the role and
    // ends at 1.
    scene.objects.setCurrentAndSelectOnly(0);
    scene.deleteCurrent();
    EXPECT_EQ(scene.defaultCameraIndex(), 1);
    EXPECT_EQ(scene.objectCount(), 3);

    CMangaScene3D single;
    single.addObject(index);
    // Removing the last object leaves no current one, index -1, and a further removal reports
    // false.
    EXPECT_TRUE(single.removeCurrent());
    EXPECT_EQ(single.objectCount(), 0);
    EXPECT_EQ(single.objects.currentIndex(), -1);
    EXPECT_FALSE(single.removeCurrent());
}

TEST(Scene3D, FixedShapesRestOnTheGroundInAnOpaqueColour)
{
    CMangaScene3D scene;
    CMangaObject3D* box = scene.addBox(0x0040ff40u);
    ASSERT_NE(box, nullptr);
    // The colour was passed with alpha 0; the scene sets the alpha to 0xff and keeps the other
    // three bytes.
    EXPECT_EQ(box->color, 0xff40ff40u);
    EXPECT_EQ(box->boxSize.x, 100.0);
    EXPECT_EQ(box->position.y, 0.0);
    EXPECT_EQ(scene.addPlane(0xff000000u)->planeWidth, 200.0);
    EXPECT_EQ(scene.addRoof(0xff000000u)->roofRidge, 0.5);
    EXPECT_EQ(scene.addStairway(0xff000000u)->stairSteps, 5);
    EXPECT_EQ(scene.stageIndex(), -1);
    // Being a stage is a flag on an ordinary object: stageIndex finds it once set, and the object
    // then refuses to be moved.
    scene.objectAt(1)->stage = 1;
    EXPECT_EQ(scene.stageIndex(), 1);
    EXPECT_FALSE(scene.objectAt(1)->isMovable());
    EXPECT_TRUE(scene.objectAt(0)->isRotatable());
    // Both moves add offsets, and each leaves the other's axes alone, so the box ends at (5, 2,
    // -5).
    scene.objectAt(0)->moveXZ(5, -5);
    scene.objectAt(0)->moveY(2);
    EXPECT_EQ(scene.objectAt(0)->position.x, 5.0);
    EXPECT_EQ(scene.objectAt(0)->position.y, 2.0);
    EXPECT_EQ(scene.objectAt(0)->position.z, -5.0);
}

TEST(Scene3D, MovingAnObjectCarriesItsMarkAndMakesItCurrent)
{
    CMangaScene3D scene;
    for (char16_t name : {u'a', u'b', u'c', u'd'})
        scene.addBox(0xff000000u)->name = std::u16string(1, name);
    // Joins the names in list order, read afresh at each call, so one string comparison checks the
    // whole order.
    const auto names = [&] {
        std::u16string s;
        for (int32_t i = 0; i < scene.objectCount(); ++i)
            s += scene.objectAt(i)->name;
        return s;
    };
    scene.objects.setCurrentAndSelectOnly(1);
    // The destination comes first, then the source. The target counts places after the object is
    // taken out: b leaves a, c, d and goes in at 3, behind d. Its selection mark travels with it.
    EXPECT_TRUE(scene.moveObject(3, 1));
    EXPECT_EQ(names(), u"acdb");
    EXPECT_EQ(scene.objects.currentIndex(), 3);
    EXPECT_TRUE(scene.objects.isSelected(3));
    EXPECT_FALSE(scene.objects.isSelected(1));
    // d moves from 2 to the front and becomes current without gaining a mark. The mark stays on b,
    // which is still at 3.
    EXPECT_TRUE(scene.moveObject(0, 2));
    EXPECT_EQ(names(), u"dacb");
    EXPECT_EQ(scene.objects.currentIndex(), 0);
    // An unmarked object moved stays current all the same.
    EXPECT_FALSE(scene.objects.isSelected(0));
    EXPECT_TRUE(scene.objects.isSelected(3));

    // Refused moves are one onto its own place, one to a negative target, and one from index 4
    // when the last is 3. The order must be untouched afterwards.
    for (auto [to, from] : {std::pair{1, 1}, std::pair{-1, 0}, std::pair{0, 4}})
        EXPECT_FALSE(scene.moveObject(to, from)) << to << " " << from;
    EXPECT_EQ(names(), u"dacb");
    CMangaScene3D single;
    single.addBox(0xff000000u);
    EXPECT_FALSE(single.moveObject(0, 0));
    EXPECT_FALSE(single.moveObject(1, 0));
}

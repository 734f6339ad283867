/*
 * Checks the meshes generated for planes and boxes, the placing of an object at a given height,
 * and the copying of a scene together with the vector object that holds it. The copy test changes
 * details after creation, so that values carried over can be told from defaults.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/document/manga_scene3d.h"
#include "engine/document/manga_vector.h"

using tolv::CMangaObject3D;
using tolv::CMangaScene3D;

TEST(Scene3D, MeshesOfPlanesAndBoxesRestOnTheGround)
{
    CMangaObject3D plane;
    plane.setPlane(200, 100, 1, 1);
    ASSERT_EQ(plane.vertices.size(), 4u);
    // The plane is centred on the origin: 200 wide gives x from -100 to 100, and 100 deep gives z
    // from -50 to 50.
    EXPECT_EQ(plane.vertices[0].x, -100);
    EXPECT_EQ(plane.vertices[0].z, -50);
    EXPECT_EQ(plane.vertices[3].x, 100);
    EXPECT_EQ(plane.vertices[3].z, 50);
    ASSERT_EQ(plane.faces.size(), 1u);
    // Corners are listed around the outline, hence 3 before 2.
    EXPECT_EQ(plane.faces[0], (std::array<int32_t, 4>{0, 1, 3, 2}));
    plane.setPlane(200, 100, 2, 3);
    EXPECT_EQ(plane.vertices.size(), 12u);
    EXPECT_EQ(plane.faces.size(), 6u);
    // Two by three cells have rows of three vertices, so the last cell lies between 7, 8 in one
    // row and 10, 11 in the next.
    EXPECT_EQ(plane.faces[5], (std::array<int32_t, 4>{7, 8, 11, 10}));

    CMangaObject3D box;
    box.position.y = 30;
    box.setBox(100, 40, 60);
    ASSERT_EQ(box.vertices.size(), 8u);
    EXPECT_EQ(box.vertices[1].x, 50);
    EXPECT_EQ(box.vertices[1].y, 40);
    EXPECT_EQ(box.vertices[1].z, 30);
    box.placeOnGround(5);
    EXPECT_EQ(box.position.y, 5); // the base at y = 0 of the object lands on the height

    CMangaObject3D empty;
    empty.placeOnGround(0);
    EXPECT_EQ(empty.position.y, -999999999.9);
}

TEST(Scene3D, CopiesAreDeepAndFollowTheVectorObject)
{
    tolv::CMangaVector object;
    object.setScene3D(u"3D");
    int32_t index = -1;
    CMangaObject3D* box = object.scene->addObject(index);
    box->setBox(10, 20, 30);
    box->name = u"Box1";
    // Set to a number other than the object count, so the copy must have taken the counter itself.
    object.scene->boxCounter = 4;
    tolv::CMangaVector copy;
    copy.copyFrom(object, nullptr);
    ASSERT_NE(copy.scene, nullptr);
    // Different addresses show that the copy has a scene of its own and does not share the
    // source's.
    ASSERT_NE(copy.scene.get(), object.scene.get());
    ASSERT_EQ(copy.scene->objectCount(), 1);
    EXPECT_EQ(copy.scene->objectAt(0)->name, u"Box1");
    EXPECT_EQ(copy.scene->objectAt(0)->vertices.size(), 8u);
    EXPECT_EQ(copy.scene->boxCounter, 4);
    EXPECT_EQ(copy.rect, tolv::TRect(0, 0, 640, 480));
    // A copy of an object without a scene drops it.
    tolv::CMangaVector plain;
    copy.copyFrom(plain, nullptr);
    EXPECT_EQ(copy.scene, nullptr);
    // A full scene adds nothing more.
    CMangaScene3D scene;
    for (int32_t i = 0; i < CMangaScene3D::maxObjects; ++i)
        ASSERT_NE(scene.addObject(index), nullptr);
    // At maxObjects the scene answers with null.
    EXPECT_EQ(scene.addObject(index), nullptr);
}

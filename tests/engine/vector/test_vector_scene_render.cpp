#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>

#include "engine/vector/manga_vector.h"
#include "engine/vector/vector_scene_render.h"

namespace {

using tolv::CImage32;
using tolv::CMangaVector;

constexpr uint32_t sceneGreen = 0xFF40FF40u;
// What the scene draws lies over the target with the white it was drawn on made clear: the green
// (64, 255, 64) holds 64 of white, so it becomes pure green at alpha 191.
constexpr uint32_t sceneClearGreen = 0xBF00FF00u;
// The shadows are black at opacity 16 over the window: on its white 255 x 239 / 255 = 239 in each
// channel, white but for 16; on the green's 64 a 59, so 59 of white: green 239 - 59 = 180 scaled by
// 255 / 196 (234) at alpha 196.
constexpr uint32_t sceneShadow = 0x10000000u;
constexpr uint32_t sceneShadowOnGreen = 0xC400EA00u;

// A 60 x 80 scene window at (10, 5) holding a 4 x 2 plane seen from 10 straight above: one world
// unit is ten window pixels, the plane's corners at window x 10 and 50, y 30 and 50, its grid
// lines at x 20, 30, 40 and y 37, 43 (the geometry of the camera's own tests).
void sceneObject(CMangaVector& object)
{
    object.setScene3D(u"Scene");
    object.rect = tolv::TRect(10, 5, 60, 80);
    int32_t index = -1;
    tolv::CMangaObject3D* plane = object.scene->addObject(index);
    plane->setPlane(4, 2, 1, 1);
    plane->color = sceneGreen;
    plane->divLong = 4;
    plane->divShort = 3;
    object.camera3D.rx = -std::numbers::pi / 2;
    object.camera3D.distance = 10;
    object.camera3D.updateEye();
}

CImage32 sceneClearTarget(int32_t w, int32_t h)
{
    CImage32 target(w, h);
    target.fill(0);
    return target;
}

TEST(VectorSceneRender, TheWindowIsClearWithOutlinesAndFaintShadows)
{
    CMangaVector object;
    sceneObject(object);
    CImage32 target = sceneClearTarget(100, 100);
    tolv::TVectorRenderParam param;
    param.finalOutput = 0;
    param.showHandles = 1;
    const tolv::TVectorRenderCache cache;
    EXPECT_TRUE(CMangaVector::render(object, target, param, cache, -1));
    // Window pixel (wx, wy) lands on (10 + wx, 5 + wy).
    EXPECT_EQ(target.getPixel(9, 40), 0u);
    EXPECT_EQ(target.getPixel(10, 5), 0u);
    EXPECT_EQ(target.getPixel(69, 84), 0u);
    EXPECT_EQ(target.getPixel(70, 40), 0u);
    EXPECT_EQ(target.getPixel(25, 55), sceneClearGreen);    // the near edge, outside the shadow
    EXPECT_EQ(target.getPixel(35, 45), sceneShadow);        // inside the plane
    EXPECT_EQ(target.getPixel(40, 50), sceneShadowOnGreen); // the grid line x 30 of the window
    EXPECT_EQ(object.sceneRect, tolv::TRect(10, 5, 60, 80));
    EXPECT_EQ(object.sceneOrigin.x, 10);
    EXPECT_EQ(object.sceneOrigin.y, 5);
    EXPECT_EQ(object.sceneClip.x, 0);
    // Seen from straight above, both edge pairs of the current plane stay parallel.
    EXPECT_EQ(object.camera3D.parallelAngles.size(), 2u);
}

// The window is a guide over the layers, not a picture of its own: what the target held shows
// through wherever the scene draws no line, and a line lies over it as the same line drawn on white
// paper would look. The green over red: red 255 x 64 / 255 = 64, green 255 x 191 / 255 = 191.
TEST(VectorSceneRender, TheWindowShowsWhatLiesUnderIt)
{
    CMangaVector object;
    sceneObject(object);
    CImage32 target(100, 100);
    target.fill(0xFFFF0000u);
    tolv::TVectorRenderParam param;
    param.finalOutput = 0;
    const tolv::TVectorRenderCache cache;
    EXPECT_TRUE(CMangaVector::render(object, target, param, cache, -1));
    EXPECT_EQ(target.getPixel(10, 5), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel(69, 84), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel(25, 55), 0xFF40BF00u);

    CImage32 paper(100, 100);
    paper.fill(0xFFFFFFFFu);
    EXPECT_TRUE(CMangaVector::render(object, paper, param, cache, -1));
    EXPECT_EQ(paper.getPixel(10, 5), 0xFFFFFFFFu);
    EXPECT_EQ(paper.getPixel(25, 55), sceneGreen);
}

TEST(VectorSceneRender, ACutWindowKeepsItsScaleAndAMissedOneDrawsNothing)
{
    CMangaVector object;
    sceneObject(object);
    tolv::TVectorRenderParam param;
    param.finalOutput = 0;
    param.offsetX = -30; // the window starts at x -20: its first 20 columns are cut off
    param.dragY = 2;
    const tolv::TVectorRenderCache cache;
    CImage32 target = sceneClearTarget(100, 100);
    EXPECT_TRUE(CMangaVector::render(object, target, param, cache, -1));
    EXPECT_EQ(object.sceneRect, tolv::TRect(0, 7, 40, 80));
    EXPECT_EQ(object.sceneClip.x, -20);
    EXPECT_EQ(object.sceneClip.y, 0);
    EXPECT_EQ(object.sceneOrigin.y, 7);
    EXPECT_EQ(target.getPixel(5, 57), sceneClearGreen); // window (25, 50)
    EXPECT_EQ(target.getPixel(5, 56), sceneShadow);
    EXPECT_EQ(target.getPixel(40, 40), 0u);

    param.offsetX = -200;
    CImage32 untouched = sceneClearTarget(100, 100);
    EXPECT_FALSE(CMangaVector::render(object, untouched, param, cache, -1));
    EXPECT_TRUE(untouched.isUniformValue(0u));

    // Output and band workers leave the scene out.
    param.offsetX = 0;
    param.finalOutput = 1;
    EXPECT_TRUE(CMangaVector::render(object, untouched, param, cache, -1));
    param.finalOutput = 0;
    EXPECT_TRUE(CMangaVector::render(object, untouched, param, cache, 3));
    EXPECT_TRUE(untouched.isUniformValue(0u));
}

TEST(VectorSceneRender, ThePreviewShowsTheSceneAndKeepsTheViewsGuides)
{
    // The 60 x 80 window fits the preview at 30 x 40, half size: the plane's near edge lies on
    // row 25 from x 5 to 25.
    CMangaVector object;
    sceneObject(object);
    object.camera3D.vanishingPoints = {{1, 2}};
    object.updateThumbnailSize();
    object.renderThumbnail();
    ASSERT_EQ(object.preview.width, 30);
    ASSERT_EQ(object.preview.height, 40);
    EXPECT_EQ(object.preview.getPixel(15, 25), sceneClearGreen);
    EXPECT_EQ(object.preview.getPixel(15, 2), 0u);
    ASSERT_EQ(object.camera3D.vanishingPoints.size(), 1u);
    EXPECT_EQ(object.camera3D.vanishingPoints[0].x, 1);
}

TEST(VectorSceneRender, GuidesMapBackToTheDocument)
{
    // A window cut 20 target pixels at the left, drawn at scale 2 from document x 10: the
    // viewport point 25 is window pixel 45, document 10 + 45 / 2.
    CMangaVector object;
    sceneObject(object);
    object.sceneOrigin = tolv::TPoint2{10, 5};
    object.sceneClip = tolv::TPoint2{-20, 0};
    object.camera3D.vanishingPoints = {{25, 8}};
    object.camera3D.guideLines = {{-20, 0, 0, 4, 1}};
    tolv::mapSceneGuidesToDocument(object, 2, 4);
    EXPECT_EQ(object.camera3D.vanishingPoints[0].x, 32.5);
    EXPECT_EQ(object.camera3D.vanishingPoints[0].y, 7);
    EXPECT_EQ(object.camera3D.guideLines[0].x0, 10);
    EXPECT_EQ(object.camera3D.guideLines[0].x1, 20);
    EXPECT_EQ(object.camera3D.guideLines[0].y1, 6);
    EXPECT_EQ(object.camera3D.guideLines[0].weight, 1);
}

} // namespace

#include "engine/vector/vector_scene_render.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/numeric.h"
#include "engine/paint/manga_snap.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/pixel/white_to_alpha.h"
#include "engine/vector/manga_vector.h"

namespace tolv {

namespace {

constexpr uint32_t sceneBackground = 0xffffffffu;
constexpr uint32_t sceneShadowKey = 0xffff0000u;
// Opacity of the shadows under the outlines.
constexpr uint8_t sceneShadowOpacity = 16;
// The snap mode that snaps to the scene's guides: the other objects are then drawn paler.
constexpr int32_t sceneGuideSnapMode = 7;

} // namespace

bool renderVectorScene(const CMangaVector& object, CImage32& target, const TVectorRenderParam& param)
{
    const double x = object.rect.x + param.dragX;
    const double y = object.rect.y + param.dragY;
    object.sceneOrigin = TPoint2{x, y};
    const TRect window(saturateToInt32(param.scaleX * x + param.offsetX),
                       saturateToInt32(param.scaleY * y + param.offsetY), saturateToInt32(object.rect.w * param.scaleX),
                       saturateToInt32(object.rect.h * param.scaleY));
    // Clipped in 64 bits: a window read from a file may reach past the int range.
    const int64_t left = std::max<int64_t>(window.x, 0);
    const int64_t top = std::max<int64_t>(window.y, 0);
    const int64_t right = std::min<int64_t>(int64_t(window.x) + window.w, target.width);
    const int64_t bottom = std::min<int64_t>(int64_t(window.y) + window.h, target.height);
    if (right <= left || bottom <= top)
        return false;
    const TRect shown(int32_t(left), int32_t(top), int32_t(right - left), int32_t(bottom - top));

    CImage32 edges(shown.w, shown.h);
    CImage32 shadows(shown.w, shown.h);
    edges.fill(sceneBackground);
    shadows.fill(sceneShadowKey);
    CMangaCamera3D& camera = object.camera3D;
    camera.collectGuides = param.showHandles;
    const CMangaSnap* snap = object.document ? object.document->pageSnap() : nullptr;
    camera.dimUnselected = snap && snap->getMode() == sceneGuideSnapMode ? 1 : 0;
    camera.setScene(object.scene.get());
    const TRect viewport(window.x < 0 ? window.x : 0, window.y < 0 ? window.y : 0, window.w, window.h);
    camera.render(edges, shadows, viewport);
    object.sceneClip = TPoint2{double(viewport.x), double(viewport.y)};

    TLayerBlend keyed;
    keyed.op = PASTE_KEYED;
    keyed.opacity = sceneShadowOpacity;
    keyed.colorKey = sceneShadowKey;
    edges.blitAll(keyed, 0, 0, shadows);
    // The scene is a guide over the picture, not a picture of its own: the white it was drawn on
    // becomes clear, so that the window shows the layers under it with the guide's lines over them,
    // and over white paper looks as drawn.
    for (int32_t row = 0; row < edges.height; ++row) {
        uint32_t* pixels = edges.rowWrite(row);
        for (int32_t column = 0; column < edges.width; ++column)
            pixels[column] = whitePartToAlpha(pixels[column]);
    }
    TLayerBlend over;
    over.op = PASTE_NORMAL_ALPHA;
    over.opacity = object.prop.alpha;
    target.blitAll(over, shown.x, shown.y, edges);
    object.sceneRect = shown;
    return true;
}

void mapSceneGuidesToDocument(const CMangaVector& object, double scaleX, double scaleY)
{
    if (scaleX == 0.0 || scaleY == 0.0)
        return;
    const auto toDocument = [&](double& x, double& y) {
        x = object.sceneOrigin.x + (x - object.sceneClip.x) / scaleX;
        y = object.sceneOrigin.y + (y - object.sceneClip.y) / scaleY;
    };
    for (TVector2& p : object.camera3D.vanishingPoints)
        toDocument(p.x, p.y);
    for (TGuideLine3D& line : object.camera3D.guideLines) {
        toDocument(line.x0, line.y0);
        toDocument(line.x1, line.y1);
    }
}

} // namespace tolv

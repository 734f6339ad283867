/*
 * Draws outlines and handles for a layer's materials over the screen image, plus a row of icon
 * buttons below the current material. drawMaterialFrames walks the material list and ends by
 * calling drawMaterialBar, which lays out the bar and keeps its rectangle in materialBarRect.
 * materialBarButtonAt reads that rectangle to turn a position into a button index, so its answers
 * follow the bar drawn last.
 */
#include <cmath>

#include "engine/document/manga_layer.h"
#include "engine/geometry/display_scale.h"
#include "engine/paint/manga_tool.h"
#include "engine/pixel/blend_params.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"
#include "engine/view/view_event_controller.h"

namespace tolv {

namespace {

constexpr uint8_t materialCurrentOpacity = 128;
constexpr uint8_t materialOtherOpacity = 64;
constexpr uint8_t materialDimmedOpacity = 64;
constexpr uint32_t materialBarColour = 0xffffffff;

// Materials are placed on whole document pixels; their handles show there.
TPoint2 materialFloor(const TPoint2& p)
{
    return TPoint2{std::floor(p.x), std::floor(p.y)};
}

} // namespace

int32_t CMangaViewOverlay::materialBarButtonAt(int32_t x, int32_t y) const
{
    // The height test comes first because the height is also the divisor below; with no bar laid
    // out the result is -1.
    if (materialBarRect.h <= 0 || !materialBarRect.contains(x, y))
        return -1;
    // Buttons are square, so the bar's height is also one button's width: with x = 100 and h = 32,
    // a position at 170 gives 70 / 32 = button 2.
    return (x - materialBarRect.x) / materialBarRect.h;
}

void CMangaViewOverlay::drawMaterialFrames(CMangaLayer* layer)
{
    const IViewEventController* events = view->getEventController();
    if (!layer || !layer->materials.hasMaterials() || !events || !events->viewTool()
        || !events->viewTool()->isPathTool())
        return;
    CImage32& image = view->screenImage;
    const CMangaMaterialList& list = layer->materials.list;
    const int32_t currentIndex = list.currentIndex();
    const auto edge = [&](const TPoint2& a, const TPoint2& b, uint8_t opacity) {
        const TPoint2 p = materialFloor(a);
        const TPoint2 q = materialFloor(b);
        drawHandleLineAlpha(image, p.x, p.y, q.x, q.y, opacity);
    };
    const auto anchor = [&](const TPoint2& a) {
        const TPoint2 p = materialFloor(a);
        drawAnchor(image, p.x, p.y, false);
    };
    for (int32_t k = 0; k < list.count(); ++k) {
        const CMangaMaterial* material = list.at(k);
        if (!material)
            continue;
        const bool current = k == currentIndex;
        const uint8_t opacity = current ? materialCurrentOpacity : materialOtherOpacity;
        if (material->type == CMangaMaterial::typePolygonFrame) {
            const TPointList& points = material->placement.points;
            // The remainder joins the last point back to the first: with 5 points, i = 4 draws
            // from point 4 to point 0.
            for (size_t i = 0; i < points.size(); ++i)
                edge(points[i], points[(i + 1) % points.size()], opacity);
            if (!current)
                continue;
            for (size_t i = 0; i < points.size(); ++i) {
                anchor(points[i]);
                // Sides get a handle at their middle as well, so a current frame of 5 points shows
                // 10 anchors.
                anchor(midPoint(points[i], points[(i + 1) % points.size()]));
            }
        } else {
            TPoint2 c[4];
            material->corners(c);
            for (int32_t i = 0; i < 4; ++i)
                edge(c[i], c[(i + 1) % 4], opacity);
            if (!current)
                continue;
            for (const TPoint2& p : material->handlePoints())
                anchor(p);
        }
    }
    // A current index that names no material leaves the bar out rather than guess at one.
    if (const CMangaMaterial* current = list.at(currentIndex))
        drawMaterialBar(layer->materials, *current);
}

void CMangaViewOverlay::drawMaterialBar(const CMangaLayerMaterials& materials, const CMangaMaterial& current)
{
    CImage32& image = view->screenImage;
    const double s = uiScale() * devicePixelRatio();
    const int32_t b = int32_t(s * materialButtonSize);
    // The anchor is taken in document coordinates, below the material's centre, and only then
    // converted to the screen. Button size and gap are added after that, so zooming moves the bar
    // but does not resize it.
    TPoint2 anchor = materialFloor(TPoint2{current.center().x, current.bottomPoint().y});
    view->canvasToScreenInPlace(anchor.x, anchor.y);
    materialBarRect =
        TRect(int32_t(anchor.x - 3 * b), int32_t(int32_t(s * materialBarGap) + anchor.y), materialIconCount * b, b);
    image.fillRect(materialBarRect.x, materialBarRect.y, materialBarRect.w, materialBarRect.h, materialBarColour);
    const bool picture = current.type == CMangaMaterial::typeImage;
    // One flag per icon, in the order of materialIcons. The first two need an image material and
    // the last needs any other type.
    const bool enabled[materialIconCount] = {
        picture, picture, materials.canMoveCurrentUp(), materials.canMoveCurrentDown(), true, !picture};
    for (int32_t i = 0; i < materialIconCount; ++i) {
        TLayerBlend blend;
        blend.op = PASTE_NORMAL_ALPHA;
        // A disabled button is only painted fainter. materialBarButtonAt still returns its index,
        // so whoever acts on the index has to check whether the action applies.
        blend.opacity = enabled[i] ? 255 : materialDimmedOpacity;
        const int32_t x = materialBarRect.x + i * b;
        if (s != 1.0)
            image.stretchBlit(blend, x, materialBarRect.y, b, b, materialIcons[i]);
        else
            image.blitAll(blend, x, materialBarRect.y, materialIcons[i]);
    }
}

} // namespace tolv

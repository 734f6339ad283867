/*
 * Lets the pointer edit the materials placed on a pixel layer, in three stages. A press picks a
 * bar button, a handle or a material, records undo and sets a flag for the kind of drag; each move
 * changes the current material's placement according to that flag and renders a preview; the
 * release clears the flags and renders in full. Undo must be pushed at the press, while the
 * placement still has its old values, because the drag writes straight into it.
 */
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/base/key_state.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/line2.h"
#include "engine/history/manga_undo.h"
#include "engine/material/manga_material.h"
#include "engine/page/refresh_flag.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_material_drag.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"

namespace tolv {

namespace {

constexpr int materialKeyCtrl = 17;

// The picture mirrored left to right in place, every row; unallocated tiles read as their fill.
void materialMirrorPicture(CImageTile<CImage32>& image)
{
    const int32_t w = image.width();
    for (int32_t y = 0; y < image.height(); ++y) {
        // Stopping at half the width keeps pixels from being swapped back. With a width of 5,
        // columns 0 and 4 and columns 1 and 3 trade places and column 2 stays.
        for (int32_t x = 0; x < w / 2; ++x) {
            const uint32_t left = image.getPixel32(x, y);
            const uint32_t right = image.getPixel32(w - 1 - x, y);
            image.setPixel(x, y, right);
            image.setPixel(w - 1 - x, y, left);
        }
    }
}

// A rectangle frame's corners moved by the handle: corners 0, 2, 4, 6 and edges 1, 3, 5, 7 as
// they sit round the box (corner 1 is (x0, y0), corner 2 is (x1, y1)).
void materialStretchRect(TMaterialPlacement& p, int32_t handle, double dx, double dy)
{
    // Only the sides that touch the handle move, so the opposite ones stay put: handle 2 changes
    // x1 and y0 and leaves x0 and y1. Nothing stops a side from being dragged past its opposite;
    // the material is normalized at release.
    switch (handle) {
    case 0:
        p.x0 += dx;
        p.y0 += dy;
        break;
    case 1:
        p.y0 += dy;
        break;
    case 2:
        p.x1 += dx;
        p.y0 += dy;
        break;
    case 3:
        p.x1 += dx;
        break;
    case 4:
        p.x1 += dx;
        p.y1 += dy;
        break;
    case 5:
        p.y1 += dy;
        break;
    case 6:
        p.y1 += dy;
        p.x0 += dx;
        break;
    case 7:
        p.x0 += dx;
        break;
    default:
        break;
    }
}

// The edge j to j + 1 of the polygon slid parallel to itself through (px, py): its ends become
// the crossings of that line with the neighbouring edges; unchanged when either is missing.
void materialSlideEdge(TPointList& points, size_t j, double px, double py)
{
    const size_t n = points.size();
    if (n < 3)
        return;
    // These are copies, so writing the new ends cannot disturb the inputs. In a triangle before
    // and after are the same point: for j = 0 both are points[2].
    const TPoint2 a = points[j];
    const TPoint2 b = points[(j + 1) % n];
    const TPoint2 before = points[(j + n - 1) % n];
    const TPoint2 after = points[(j + 2) % n];
    // The default is a vertical line, used when a.x equals b.x, where the slope would divide by
    // zero. Otherwise a second point is taken 10 to the right: for a (0, 0) and b (20, 10) the
    // slope is 0.5, so a line through (4, 6) also passes through (14, 11).
    TLine slid(px, py, px, py + 10.0);
    if (a.x != b.x) {
        const double slope = (b.y - a.y) / (b.x - a.x);
        slid = TLine(px, py, px + 10.0, py + 10.0 * slope);
    }
    TPoint2 first, second;
    if (!slid.intersect(TLine(a, before), first) || !slid.intersect(TLine(b, after), second))
        return;
    points[j] = first;
    points[(j + 1) % n] = second;
}

} // namespace

// A move of (dx, dy) view pixels as a move in canvas pixels (mirror, zoom and turn undone).
void CMangaEvent::viewDeltaToCanvas(double dx, double dy, double& cx, double& cy) const
{
    // Without a view the move is handed back unchanged.
    cx = dx;
    cy = dy;
    if (!impl->view)
        return;
    // Mapping the origin as well and subtracting it removes the view's scroll offset, which
    // belongs to a position but not to a move.
    double ox = 0.0, oy = 0.0;
    impl->view->screenToCanvas(0.0, 0.0, ox, oy);
    impl->view->screenToCanvas(dx, dy, cx, cy);
    cx -= ox;
    cy -= oy;
}

// The current material of the active pixel layer, or null. The index is set even when null is
// returned, and is -1 only if there is no document or the document itself reports that.
CMangaMaterial* TMangaEventState::currentMaterial(int32_t& layerIndex) const
{
    CMangaDocument* document = face.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    layerIndex = document ? document->getActiveIndex() : -1;
    if (!layer || !layer->isPixelKind())
        return nullptr;
    return layer->materials.list.at(layer->materials.list.currentIndex());
}

// Tries the targets in order: bar button, then handle, then the material under the pointer, so the
// controls win where they overlap a picture. A press on a bar button never starts a move or a
// stretch.
RefreshFlags CMangaEventMaterialDrag::materialPress(TPaintContext* target)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !layer->isPixelKind() || !layer->materials.hasMaterials() || !state_.undo)
        return RefreshFlag::NONE;
    const int32_t layerIndex = document->getActiveIndex();
    CMangaMaterialList& list = layer->materials.list;
    CMangaMaterial* current = list.at(list.currentIndex());
    const int32_t button =
        owner_.materialBarButtonAt(int32_t(state_.eventTool.pressViewX), int32_t(state_.eventTool.pressViewY));
    if (button >= 0) {
        // The bar can be hit while no material is current; none of the buttons acts then.
        if (!current)
            return RefreshFlag::NONE;
        switch (button) {
        case 0:
            if (current->type == CMangaMaterial::typeImage) {
                // The press only arms the rotation; the angle changes in materialDrag.
                state_.eventTool.materialRotateDrag = 1;
                state_.undo->pushMaterialChange(*layer, layerIndex, "Rot Material");
            }
            return RefreshFlag::NONE;
        case 1:
            if (current->type != CMangaMaterial::typeImage)
                return RefreshFlag::NONE;
            // The flip is complete within the press, but this flag makes materialRelease treat it
            // like a drag, so the material is still normalized and the navigator refreshed.
            state_.eventTool.materialFlipped = 1;
            state_.undo->pushMaterialImage(*layer, layerIndex, "Flip Material");
            {
                CWaitCursorScope wait;
                materialMirrorPicture(current->image);
                // Mirroring the picture reverses the sense of its turn, so an angle of 0.5 becomes
                // -0.5. The pyramid is rebuilt after the pixels are swapped, and the layer is
                // rendered after that, so that neither works from the old picture.
                current->placement.angle = -current->placement.angle;
                current->pyramid.resetLevels();
                current->pyramid.rebuildLevels();
            }
            layer->materials.render();
            if (state_.view)
                state_.view->update(target);
            return RefreshFlag::NONE;
        case 2:
            owner_.raiseMaterial("Upper");
            return RefreshFlag::afterPixelEdit;
        case 3:
            owner_.lowerMaterial("Lower");
            return RefreshFlag::afterPixelEdit;
        case 4:
            owner_.deleteMaterial();
            return RefreshFlag::afterPixelEdit;
        case 5:
            if (materialPropertiesHook)
                materialPropertiesHook();
            return RefreshFlag::NONE;
        default:
            return RefreshFlag::NONE;
        }
    }
    const int32_t handle =
        owner_.hitTestMaterialHandles(int32_t(state_.eventTool.pressViewX), int32_t(state_.eventTool.pressViewY));
    if (handle >= 0) {
        materialStretch = 1;
        materialHandle = handle;
        state_.undo->pushMaterialChange(*layer, layerIndex, "Stretch Material");
        return RefreshFlag::NONE;
    }
    int32_t hit = -1;
    if (layer->materials.hitTest(int32_t(state_.eventTool.pressCanvasX), int32_t(state_.eventTool.pressCanvasY), hit)) {
        state_.eventTool.materialMoveDrag = 1;
        // The hit material has to become the current one, since materialDrag and materialRelease
        // look it up through the list and not through this index.
        list.setCurrentAndSelectOnly(hit);
        state_.undo->pushMaterialChange(*layer, layerIndex, "Move Material");
    }
    return RefreshFlag::NONE;
}

// The move (dx, dy) and the previous position are in view pixels. Moves, frame corners and polygon
// points use the move converted to canvas pixels, rotation works on screen positions, and image
// stretching uses the pointer's canvas position.
void CMangaEventMaterialDrag::materialDrag(TPaintContext* target, double dx, double dy, double previousX,
                                           double previousY)
{
    if (!state_.eventTool.materialMoveDrag && !state_.eventTool.materialRotateDrag && !materialStretch)
        return;
    int32_t layerIndex = -1;
    CMangaMaterial* material = state_.currentMaterial(layerIndex);
    if (!material || !state_.view)
        return;
    TMaterialPlacement& p = material->placement;
    double cx = 0.0, cy = 0.0;
    owner_.viewDeltaToCanvas(dx, dy, cx, cy);
    if (state_.eventTool.materialMoveDrag) {
        // The anchor, the rectangle corners and the polygon points are all shifted whatever the
        // material's type, so they stay in step.
        p.x += cx;
        p.y += cy;
        p.x0 += cx;
        p.y0 += cy;
        p.x1 += cx;
        p.y1 += cy;
        for (TPoint2& point : p.points) {
            point.x += cx;
            point.y += cy;
        }
    } else if (state_.eventTool.materialRotateDrag) {
        // The turn is the angle swept round the anchor on screen since the previous position. With
        // the anchor at (100, 100), going from (200, 100) to (100, 200) adds a quarter turn, pi /
        // 2. Where atan2 wraps from pi to -pi the difference is off by one full turn, which gives
        // the same direction. In a mirrored view the sweep looks reversed, hence the sign.
        double vx = 0.0, vy = 0.0;
        state_.view->canvasToScreen(p.x, p.y, vx, vy);
        const double turn = std::atan2(state_.eventTool.lastViewY - vy, state_.eventTool.lastViewX - vx)
            - std::atan2(previousY - vy, previousX - vx);
        p.angle += state_.view->transform.isMirrored() ? -turn : turn;
    } else if (material->type == CMangaMaterial::typeImage) {
        double sx = 1.0, sy = 1.0;
        material->stretchFactors(state_.eventTool.moveCanvasX, state_.eventTool.moveCanvasY, sx, sy);
        // Even handles are corners and keep both scales equal by taking the mean: factors 1.5 and
        // 0.5 give 1.0 for each. Edges 1 and 5 change the height only, 3 and 7 the width only.
        if (materialHandle % 2 == 0) {
            p.scaleX = (sx + sy) / 2.0;
            p.scaleY = p.scaleX;
        } else if (materialHandle == 1 || materialHandle == 5) {
            p.scaleY = sy;
        } else {
            p.scaleX = sx;
        }
    } else if (material->type == CMangaMaterial::typeRectFrame) {
        materialStretchRect(p, materialHandle, cx, cy);
    } else {
        // Handles 0 to n - 1 are the corners and n to 2n - 1 the edges: with four points, handle 6
        // is edge 2, from point 2 to point 3. A handle of -1 turns into a huge index and matches
        // neither range.
        const size_t n = p.points.size();
        const size_t index = size_t(materialHandle);
        if (index < n) {
            p.points[index].x += cx;
            p.points[index].y += cy;
        } else if (n > 0 && index < 2 * n) {
            const size_t j = index - n;
            // With Ctrl both ends move by the same amount, so the edge keeps its length; otherwise
            // it slides and its ends follow the neighbouring edges.
            if (isKeyDown(materialKeyCtrl)) {
                for (TPoint2* end : {&p.points[j], &p.points[(j + 1) % n]}) {
                    end->x += cx;
                    end->y += cy;
                }
            } else {
                materialSlideEdge(p.points, j, state_.eventTool.moveCanvasX, state_.eventTool.moveCanvasY);
            }
        }
    }
    CMangaDocument* document = owner_.getDocument();
    // During the drag only a preview at the view's zoom is rendered; the full render waits for the
    // release.
    if (CMangaLayer* layer = document->getLayer(layerIndex))
        layer->materials.renderPreview(state_.view->transform.zoom);
    state_.view->update(target);
    state_.view->clearCache();
}

RefreshFlags CMangaEventMaterialDrag::materialRelease(TPaintContext* target)
{
    // The flags are read before they are cleared, and cleared before the early return, so no drag
    // state survives a release.
    const bool dragged =
        state_.eventTool.materialMoveDrag || state_.eventTool.materialRotateDrag || state_.eventTool.materialFlipped;
    const bool stretched = materialStretch != 0;
    state_.eventTool.materialMoveDrag = 0;
    state_.eventTool.materialRotateDrag = 0;
    state_.eventTool.materialFlipped = 0;
    materialStretch = 0;
    materialHandle = -1;
    if (!dragged && !stretched)
        return RefreshFlag::NONE;
    int32_t layerIndex = -1;
    if (CMangaMaterial* material = state_.currentMaterial(layerIndex)) {
        // Normalizing comes before the render, so the final picture is made from the normalized
        // placement.
        material->normalize();
        CMangaDocument* document = owner_.getDocument();
        document->getLayer(layerIndex)->materials.render();
        if (stretched)
            document->setModified();
    }
    if (state_.view)
        state_.view->update(target);
    return RefreshFlag::NAVI_R;
}

} // namespace tolv

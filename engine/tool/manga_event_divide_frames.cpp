/*
 * Cuts comic frames into pieces, along a straight stroke or into a grid of cells, both for frame
 * materials and for the frame objects of a vector layer. The public entries look at the active
 * layer and hand over to the material or the object routine. For a stroke, a frame becomes a list
 * of corners, findFrameCuts finds where the stroke meets its edges, and splitOutline builds two
 * outlines from exactly two crossings. The divided frame lives on as the first piece, and the
 * others are inserted as new entries with its style. The undo entry must be pushed before the
 * first frame changes, and a frame's old bounds must be read out before it is rewritten.
 */
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/edit_busy.h"
#include "engine/base/unit_conversion.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/line2.h"
#include "engine/geometry/polygon_as_rect.h"
#include "engine/geometry/vector_length.h"
#include "engine/history/manga_undo.h"
#include "engine/material/manga_layer_materials.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/vector/manga_vector.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr uint32_t frameRectObjectKind = 6;
constexpr uint32_t framePolygonObjectKind = 5;
constexpr int32_t maxListEntries = 1024;

// A crossing of the cut with edge `edge` of a frame outline.
struct TFrameCut {
    TPoint2 at;
    // Edge e runs from corner e to corner e + 1, and the last edge closes back to corner 0.
    // splitOutline relies on this numbering.
    int32_t edge = 0;
    // Material cuts: the points on the edge half a gap before and after the crossing.
    TPoint2 before;
    TPoint2 after;
    // Object cuts: the edge's dx / dy and dy / dx (0 where the edge runs along an axis).
    double dxPerDy = 0.0;
    double dyPerDx = 0.0;
};

// A gap split into the halves each piece keeps off the cut: h before it, h - r after it, so
// that the pieces lie exactly gap pixels apart.
struct TFrameGap {
    int32_t half = 0;
    int32_t odd = 0;
};

// A gap of 5 gives half 3 and odd 1: with the cut at 300 the first piece ends at 297 and the
// second starts at 300 + 3 - 1 = 302. A gap of 6 gives 3 and 0, hence 297 and 303.
TFrameGap splitGap(int32_t gap)
{
    return {(gap + 1) / 2, gap % 2};
}

// The conversion takes centimetres, hence the factor 0.1: 6 millimetres go in as 0.6. A value
// already in pixels passes through unchanged and the dpi plays no part.
int32_t gapInPixels(int32_t value, bool millimetres, uint32_t dpi)
{
    return millimetres ? cmToPixelInt(value * 0.1, int32_t(dpi)) : value;
}

// Lists a rectangle's corners as top left, top right, bottom right, bottom left, so edge 0 is the
// top, 1 the right, 2 the bottom and 3 the left side. The position and size are cut to whole
// pixels first. A polygon frame hands out its own points in their stored order.
TPointList materialCorners(const CMangaMaterial& material)
{
    if (material.type == CMangaMaterial::typePolygonFrame)
        return material.placement.points;
    const TMaterialPlacement& p = material.placement;
    const int32_t x = int32_t(p.x0);
    const int32_t y = int32_t(p.y0);
    const int32_t w = int32_t(p.x1 - p.x0);
    const int32_t h = int32_t(p.y1 - p.y0);
    return {
        {double(x), double(y)}, {double(x + w), double(y)}, {double(x + w), double(y + h)}, {double(x), double(y + h)}};
}

// Uses the same corner order as materialCorners, so that findFrameCuts and splitOutline work alike
// on both sorts of frame.
TPointList objectCorners(const CMangaVector& object)
{
    if (object.prop.kind == framePolygonObjectKind)
        return object.points;
    const TRect& r = object.rect;
    return {{double(r.x), double(r.y)},
            {double(r.x + r.w), double(r.y)},
            {double(r.x + r.w), double(r.y + r.h)},
            {double(r.x), double(r.y + r.h)}};
}

// The crossings of the cut with the outline's edges; material cuts keep only those whose
// half-gap points stay on their edge.
std::vector<TFrameCut> findFrameCuts(const TPointList& corners, const TLine& cut, int32_t half, bool material)
{
    // The edges are walked in ascending order and each adds at most one crossing, so the results
    // are sorted by edge without duplicates. splitOutline needs this order.
    std::vector<TFrameCut> cuts;
    const int32_t n = int32_t(corners.size());
    const double sx = cut.x1 - cut.x0;
    const double sy = cut.y1 - cut.y0;
    for (int32_t e = 0; e < n; ++e) {
        const TPoint2& a = corners[e];
        const TPoint2& b = corners[(e + 1) % n];
        const double ex = b.x - a.x;
        const double ey = b.y - a.y;
        // Two equal corners make an edge of length zero, and the cosine below would divide by that
        // length.
        if (material && ex == 0.0 && ey == 0.0)
            continue;
        const TLine edge(a, b);
        TFrameCut c;
        c.edge = e;
        if (!cut.intersect(edge, c.at) || !cut.projectsInside(c.at) || !edge.projectsInside(c.at))
            continue;
        if (material) {
            // Moving along the edge by half / sin(angle) moves half away from the cut, measured at
            // right angles to it. With half 3 and an edge meeting the cut at 30 degrees, the
            // points lie 6 along the edge from the crossing. The max keeps a cosine rounded
            // slightly past 1 from giving the root of a negative number, and a sine of 0 skips the
            // division.
            const double cosT = (ex * sx + ey * sy) / (std::hypot(ex, ey) * std::hypot(sx, sy));
            const double sinT = std::sqrt(std::max(0.0, 1.0 - cosT * cosT));
            const double length = sinT == 0.0 ? half : half / sinT;
            double dx = ex;
            double dy = ey;
            setVectorLength(dx, dy, length);
            c.before = {c.at.x - dx, c.at.y - dy};
            c.after = {c.at.x + dx, c.at.y + dy};
            // A crossing too close to a corner to leave room for its half gap is dropped. The
            // callers want exactly two crossings, so a frame left with one stays whole.
            if (!edge.projectsInside(c.before) || !edge.projectsInside(c.after))
                continue;
        } else {
            // The slopes let divideFrameObjects shift a crossing along one axis and correct the
            // other coordinate so that the point follows its edge. The tests for 0 avoid a
            // division by zero.
            c.dxPerDy = ey == 0.0 ? 0.0 : ex / ey;
            c.dyPerDx = ex == 0.0 ? 0.0 : ey / ex;
        }
        cuts.push_back(c);
    }
    return cuts;
}

// The two outlines of a polygon cut at edges e0 < e1: A keeps the corners outside the cut
// edges, B those between them.
void splitOutline(const TPointList& corners, int32_t e0, int32_t e1, const TPoint2& a0, const TPoint2& a1,
                  const TPoint2& b0, const TPoint2& b1, TPointList& a, TPointList& b)
{
    // For a rectangle cut through edges 0 and 2, A becomes corner 0, a0, a1, corner 3, and B
    // becomes b0, corner 1, corner 2, b1. Cut through edges 0 and 1, A has five points and B is
    // the triangle b0, corner 1, b1. Both keep the direction of the original outline. When e1 is
    // the last edge, no corners follow a1.
    const int32_t n = int32_t(corners.size());
    a.assign(corners.begin(), corners.begin() + e0 + 1);
    a.push_back(a0);
    a.push_back(a1);
    a.insert(a.end(), corners.begin() + e1 + 1, corners.begin() + n);
    b.assign(1, b0);
    b.insert(b.end(), corners.begin() + e0 + 1, corners.begin() + e1 + 1);
    b.push_back(b1);
}

// A material outline becomes a rectangle frame when it is one, else a polygon frame.
void setMaterialOutline(CMangaMaterial& material, const TPointList& outline, int32_t frameWidth)
{
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
    // Going back to the rectangle type matters for later divisions, since divideFrameMaterialGrid
    // accepts rectangle frames and nothing else.
    if (polygonAsRect(outline, x, y, w, h)) {
        material.type = CMangaMaterial::typeRectFrame;
        // setRect takes the right and bottom coordinates, not a width and height.
        material.setRect(x, y, x + w, y + h, frameWidth);
    } else {
        material.type = CMangaMaterial::typePolygonFrame;
        material.setPolygon(outline, frameWidth);
    }
    material.normalize();
}

// Carries over the line width and colour and leaves the coordinates to the caller, so that a piece
// never starts with the bounds of the frame it came from.
TMaterialPlacement framePiece(const CMangaMaterial& divided)
{
    TMaterialPlacement placement;
    placement.width = divided.placement.width;
    placement.colour = divided.placement.colour;
    return placement;
}

void refreshObjectPreview(CMangaVector& object)
{
    object.updateThumbnailSize();
    object.renderThumbnail();
}

// A new object at the end of the list for a piece of the divided one, with its name and style.
CMangaVector* appendFramePiece(CMangaLayer& layer, const CMangaVector& divided, CMangaDocument* document)
{
    // An index of -1 asks for the end of the list, which leaves the indices of the objects still
    // to be visited by the caller's loop as they are.
    CMangaVector* piece = layer.vectors.insertNewSelected(-1);
    if (!piece)
        return nullptr;
    piece->setDocument(document);
    // The copied properties include the kind and the line width. The rectangle or polygon is not
    // part of them and is set by the caller.
    piece->prop = divided.prop;
    return piece;
}

} // namespace

// Comic frame division, one whole-layer entry
// before the first change. divideFrames cuts every frame the stroke crosses exactly twice in
// two, leaving the tool's gap between the pieces ("Div Frame (Material)"; on a vector layer
// the frame objects, with the engine's gaps unless noGap, "Div Frame"); divideFrameGrid cuts
// the current rectangle frame material, or the frame rectangle object under (x, y), into
// rows x columns cells ("Div Frame (Vector)"), returning afterLayerMenu when it recorded its
// entry and nothing otherwise. Nothing while busy; a frame whose piece would not find a slot
// in a full list stays whole.
void CMangaEventDivideFrames::divideFrames(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool noGap)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    // A stroke that starts and ends on the same point has no direction to cut along.
    if (!layer || isEditBusy() || (x0 == x1 && y0 == y1))
        return;
    if (layer->isVectorLayer())
        divideFrameObjects(x0, y0, x1, y1, noGap);
    else
        divideFrameMaterials(x0, y0, x1, y1);
}

// On a layer that is not a vector layer only rows and columns have an effect: the current material
// is the frame to divide, and the gaps come from toolFrameGaps instead of the arguments.
RefreshFlags CMangaEventDivideFrames::divideFrameGrid(int32_t x, int32_t y, int32_t rows, int32_t columns, int32_t gapX,
                                                      int32_t gapY, bool gapsInPixels)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || isEditBusy())
        return RefreshFlag::NONE;
    if (layer->isVectorLayer())
        return divideFrameObjectGrid(x, y, rows, columns, gapX, gapY, gapsInPixels);
    return divideFrameMaterialGrid(rows, columns);
}

// Delivers both gaps in pixels at the document's resolution. Each axis has a unit of its own,
// where 1 stands for millimetres and other values for pixels.
void CMangaEventDivideFrames::toolFrameGaps(int32_t& gapX, int32_t& gapY) const
{
    const CMangaDocument* document = owner_.getDocument();
    const uint32_t dpi = document ? document->getDpi() : 0;
    // Without a paint state the tool bar's defaults: 2 and 6 millimetres.
    gapX = state_.redudState ? gapInPixels(state_.redudState->divideX, state_.redudState->divideUnitX == 1, dpi)
                             : gapInPixels(2, true, dpi);
    gapY = state_.redudState ? gapInPixels(state_.redudState->divideY, state_.redudState->divideUnitY == 1, dpi)
                             : gapInPixels(6, true, dpi);
}

void CMangaEventDivideFrames::divideFrameMaterials(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !state_.undo)
        return;
    const int32_t dx = x1 - x0;
    const int32_t dy = y1 - y0;
    if (dx == 0 && dy == 0)
        return;
    const TLine cut(x0, y0, x1, y1);
    // A stroke that runs more down than across puts the pieces side by side, so the horizontal gap
    // applies; otherwise they lie one above the other and the vertical gap does. A stroke of 10
    // across and 200 down is steep, while one at exactly 45 degrees is not.
    const bool steep = std::abs(dx) < std::abs(dy);
    int32_t gapX = 0;
    int32_t gapY = 0;
    toolFrameGaps(gapX, gapY);
    const TFrameGap gap = splitGap(steep ? gapX : gapY);
    CMangaLayerMaterials& materials = layer->materials;
    // The count is taken before the loop, so the pieces added behind these frames are not cut
    // again by the same stroke.
    const int32_t n = materials.list.count();
    int32_t added = 0;
    bool recorded = false;
    for (int32_t i = 0; i < n; ++i) {
        CMangaMaterial* material = materials.list.at(i);
        if (!material || material->type == CMangaMaterial::typeImage)
            continue;
        const TPointList corners = materialCorners(*material);
        const std::vector<TFrameCut> cuts = findFrameCuts(corners, cut, gap.half, true);
        // A piece needs a slot of its own: in a full list the frame stays whole.
        if (cuts.size() != 2 || !materials.canAddMaterial())
            continue;
        // The entry is pushed when the first frame is really about to be cut. A stroke that
        // divides nothing leaves the history and the modified state alone, and one that divides
        // several frames is undone in one step.
        if (!recorded) {
            state_.undo->pushLayerImage(*layer, document->getActiveIndex(), "Div Frame (Material)");
            document->setModified();
            recorded = true;
        }
        const TFrameCut& c0 = cuts[0];
        const TFrameCut& c1 = cuts[1];
        // The style is taken while the material still describes the undivided frame.
        TMaterialPlacement piece = framePiece(*material);
        // The position lies past the n frames the loop walks, so that their indices hold while
        // pieces are inserted. The offset grows with each successful insertion, which keeps the
        // pieces in the order of their frames.
        const int32_t insertAt = n + 1 + added;
        // Two crossings with the same x or the same y mean a cut parallel to the rectangle's
        // sides. Both pieces are then rectangles and can be set in whole pixels without building
        // outlines.
        if (material->type == CMangaMaterial::typeRectFrame && (c0.at.x == c1.at.x || c0.at.y == c1.at.y)) {
            const TMaterialPlacement& p = material->placement;
            // The bounds are copied out because p refers to the material's own placement, which
            // setRect below is about to rewrite, and the second piece still needs the old right
            // and bottom.
            const int32_t x = int32_t(p.x0);
            const int32_t y = int32_t(p.y0);
            const int32_t w = int32_t(p.x1 - p.x0);
            const int32_t h = int32_t(p.y1 - p.y0);
            const int32_t cx = int32_t(c0.at.x);
            const int32_t cy = int32_t(c0.at.y);
            if (steep) {
                // A frame from x 100 to 500 cut at 300 with a gap of 5 keeps 100 to 297, and the
                // new piece covers 302 to 500.
                material->setRect(x, y, cx - gap.half, y + h, p.width);
                piece.x0 = cx + gap.half - gap.odd;
                piece.y0 = y;
                piece.x1 = x + w;
                piece.y1 = y + h;
            } else {
                material->setRect(x, y, x + w, cy - gap.half, p.width);
                piece.x0 = x;
                piece.y0 = cy + gap.half - gap.odd;
                piece.x1 = x + w;
                piece.y1 = y + h;
            }
            if (materials.insertMaterial(insertAt, piece, true, false))
                ++added;
            continue;
        }
        TPointList a;
        TPointList b;
        // Following the outline, A stops half a gap before the first crossing and resumes half a
        // gap after the second, while B fills the stretch between them. Because the points are
        // measured along the outline and not along the stroke, it makes no difference in which
        // direction the stroke was drawn.
        splitOutline(corners, c0.edge, c1.edge, c0.before, c1.after, c0.after, c1.before, a, b);
        const int32_t frameWidth = material->placement.width;
        setMaterialOutline(*material, a, frameWidth);
        // The new material is inserted with its style alone and gets its outline right after,
        // which also settles whether it is a rectangle or a polygon frame.
        if (CMangaMaterial* second = materials.insertMaterial(insertAt, piece, true, false)) {
            setMaterialOutline(*second, b, frameWidth);
            ++added;
        }
    }
    materials.render();
}

void CMangaEventDivideFrames::divideFrameObjects(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool noGap)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !state_.undo || !layer->isVectorLayer())
        return;
    const int32_t dx = x1 - x0;
    const int32_t dy = y1 - y0;
    const TLine cut(x0, y0, x1, y1);
    const bool steep = std::abs(dx) < std::abs(dy);
    const TMangaSettings* settings = document->settings;
    // Here a unit of 1 means pixels, whereas in the paint state read by toolFrameGaps a unit of 1
    // means millimetres. Without settings the gaps are 2 and 6 millimetres.
    const bool inPixels = settings && settings->frameGapUnit == 1;
    const TFrameGap gapX = splitGap(gapInPixels(settings ? settings->frameGapX : 2, !inPixels, document->getDpi()));
    const TFrameGap gapY = splitGap(gapInPixels(settings ? settings->frameGapY : 6, !inPixels, document->getDpi()));
    const int32_t hX = noGap ? 0 : gapX.half;
    const int32_t hY = noGap ? 0 : gapY.half;
    CMangaVectorList& objects = layer->vectors;
    const int32_t n = objects.count();
    bool recorded = false;
    for (int32_t i = 0; i < n; ++i) {
        CMangaVector* object = objects.at(i);
        if (!object || (object->prop.kind != framePolygonObjectKind && object->prop.kind != frameRectObjectKind))
            continue;
        const TPointList corners = objectCorners(*object);
        // Without the material flag no half-gap points are computed and no crossing is dropped for
        // lying near a corner; the crossings carry the slopes of their edges instead.
        const std::vector<TFrameCut> cuts = findFrameCuts(corners, cut, 0, false);
        // The count is read again for each frame, since every division adds an object and may use
        // up the last free entry.
        if (cuts.size() != 2 || objects.count() >= maxListEntries)
            continue;
        if (!recorded) {
            state_.undo->pushLayerImage(*layer, document->getActiveIndex(), "Div Frame");
            document->setModified();
            recorded = true;
        }
        const TFrameCut& c0 = cuts[0];
        const TFrameCut& c1 = cuts[1];
        const int32_t lineWidth = object->prop.lineWidth;
        if (object->prop.kind == frameRectObjectKind && (c0.at.x == c1.at.x || c0.at.y == c1.at.y)) {
            // A copy, not a reference: setFrameRect changes the object's rectangle, and the second
            // piece is still worked out from the old one.
            const TRect r = object->rect;
            const int32_t cx = int32_t(c0.at.x);
            const int32_t cy = int32_t(c0.at.y);
            CMangaVector* piece = appendFramePiece(*layer, *object, document);
            // Crossings further apart in x than in y belong to a horizontal cut, which gives an
            // upper and a lower piece. These setters take a width and height. With y 100, height
            // 300, a cut at 250 and a gap of 5, the upper piece is 250 - 100 - 3 = 147 high and
            // ends at 247; the lower one starts at 252 and is 148 high, so the bottom stays at
            // 400.
            if (std::fabs(c0.at.x - c1.at.x) > std::fabs(c0.at.y - c1.at.y)) {
                object->setFrameRect(r.x, r.y, r.w, cy - r.y - hY, lineWidth);
                piece->setFrameRect(r.x, cy + hY - gapY.odd, r.w, r.y + r.h + gapY.odd - cy - hY, lineWidth);
            } else {
                object->setFrameRect(r.x, r.y, cx - r.x - hX, r.h, lineWidth);
                piece->setFrameRect(cx + hX - gapX.odd, r.y, r.x + r.w + gapX.odd - cx - hX, r.h, lineWidth);
            }
            refreshObjectPreview(*object);
            refreshObjectPreview(*piece);
            continue;
        }
        // Which side of the cut keeps the outline's first corner decides where each piece's
        // crossings move.
        TPoint2 a0 = c0.at;
        TPoint2 a1 = c1.at;
        TPoint2 b0 = c0.at;
        TPoint2 b1 = c1.at;
        if (steep) {
            // A's points move by -s and B's by +s. If the corner that starts the first cut edge,
            // which belongs to A, lies left of the crossing, s is positive and A draws back to the
            // left; otherwise the sign turns and A draws back to the right. With s = 4 and a slope
            // of 0.5, A's point moves by (-4, -2) and B's by (4, 2).
            const double s = corners[c0.edge].x < c0.at.x ? hX : -hX;
            a0 = {c0.at.x - s, c0.at.y - s * c0.dyPerDx};
            a1 = {c1.at.x - s, c1.at.y - s * c1.dyPerDx};
            b0 = {c0.at.x + s, c0.at.y + s * c0.dyPerDx};
            b1 = {c1.at.x + s, c1.at.y + s * c1.dyPerDx};
        } else {
            // The same with the axes swapped: the shift is made in y, and x follows through dx /
            // dy.
            const double s = corners[c0.edge].y < c0.at.y ? hY : -hY;
            a0 = {c0.at.x - s * c0.dxPerDy, c0.at.y - s};
            a1 = {c1.at.x - s * c1.dxPerDy, c1.at.y - s};
            b0 = {c0.at.x + s * c0.dxPerDy, c0.at.y + s};
            b1 = {c1.at.x + s * c1.dxPerDy, c1.at.y + s};
        }
        TPointList a;
        TPointList b;
        splitOutline(corners, c0.edge, c1.edge, a0, a1, b0, b1, a, b);
        CMangaVector* piece = appendFramePiece(*layer, *object, document);
        object->setFramePolygon(a, lineWidth);
        refreshObjectPreview(*object);
        piece->setFramePolygon(b, lineWidth);
        refreshObjectPreview(*piece);
    }
}

RefreshFlags CMangaEventDivideFrames::divideFrameMaterialGrid(int32_t rows, int32_t columns)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !state_.undo || !state_.view || rows <= 0 || columns <= 0)
        return RefreshFlag::NONE;
    CMangaLayerMaterials& materials = layer->materials;
    const int32_t c = materials.list.currentIndex();
    CMangaMaterial* divided = materials.list.at(c);
    // A polygon frame has no rows and columns to divide into, so it is refused here, as is a list
    // without a current entry.
    if (!divided || divided->type != CMangaMaterial::typeRectFrame)
        return RefreshFlag::NONE;
    int32_t gapX = 0;
    int32_t gapY = 0;
    toolFrameGaps(gapX, gapY);
    const TMaterialPlacement& p = divided->placement;
    const int32_t x = int32_t(p.x0);
    const int32_t y = int32_t(p.y0);
    const int32_t w = int32_t(p.x1 - p.x0);
    const int32_t h = int32_t(p.y1 - p.y0);
    // The gaps between the cells come off first and the rest is divided in whole pixels. A width
    // of 1000 in 3 columns with a gap of 20 gives (1000 - 40) / 3 = 320, with cells starting at 0,
    // 340 and 680. With a gap of 21 the cells are 319 wide and the last one ends at 999, so the
    // remainder stays free at the right.
    const int32_t cellW = (w - (columns - 1) * gapX) / columns;
    const int32_t cellH = (h - (rows - 1) * gapY) / rows;
    // The divided frame becomes the first cell, so one entry fewer than there are cells is needed.
    // The 64-bit product cannot overflow for large counts. All refusals come before the undo
    // entry, so a refused grid changes nothing.
    if (cellW <= 0 || cellH <= 0 || int64_t(rows) * columns - 1 > maxListEntries - materials.list.count())
        return RefreshFlag::NONE;
    state_.undo->pushLayerImage(*layer, document->getActiveIndex(), "Div Frame (Vector)");
    document->setModified();
    const TMaterialPlacement piece = framePiece(*divided);
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t j = 0; j < columns; ++j) {
            const double left = x + j * (cellW + gapX);
            const double top = y + i * (cellH + gapY);
            if (i == 0 && j == 0) {
                // The first cell reuses the divided material. Its old position and size live on in
                // x, y, w and h.
                divided->setRect(left, top, left + cellW, top + cellH, p.width);
                continue;
            }
            TMaterialPlacement cell = piece;
            cell.x0 = left;
            cell.y0 = top;
            cell.x1 = left + cellW;
            cell.y1 = top + cellH;
            materials.insertMaterial(c, cell, true, false);
        }
    materials.render();
    state_.view->notifyLayerReplaced(*layer);
    return RefreshFlag::afterLayerMenu;
}

// The lowest frame rectangle object of the active vector layer holding the point; -1 and
// false for none.
bool CMangaEventDivideFrames::findFrameObjectAt(int32_t x, int32_t y, int32_t& index) const
{
    index = -1;
    const CMangaDocument* document = owner_.getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !layer->isVectorLayer())
        return false;
    for (int32_t k = 0; k < layer->vectors.count(); ++k) {
        const CMangaVector* object = layer->vectors.at(k);
        if (!object || object->prop.kind != frameRectObjectKind)
            continue;
        const TRect& r = object->rect;
        // The left and top sides belong to the rectangle, the right and bottom ones do not: x 100
        // with width 50 holds 100 to 149. Two frames that touch therefore never both hold the same
        // point.
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) {
            index = k;
            return true;
        }
    }
    return false;
}

RefreshFlags CMangaEventDivideFrames::divideFrameObjectGrid(int32_t x, int32_t y, int32_t rows, int32_t columns,
                                                            int32_t gapX, int32_t gapY, bool gapsInPixels)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    int32_t index = -1;
    if (!layer || !state_.undo || !state_.view || !findFrameObjectAt(x, y, index))
        return RefreshFlag::NONE;
    CMangaVector* found = layer->vectors.at(index);
    // The rectangle and line width are copied because the found object is itself resized as the
    // first cell, while the other cells are still placed from the undivided frame.
    const TRect r = found->rect;
    const int32_t lineWidth = found->prop.lineWidth;
    gapX = gapInPixels(gapX, !gapsInPixels, document->getDpi());
    gapY = gapInPixels(gapY, !gapsInPixels, document->getDpi());
    // This must come before the cell sizes, which divide by both counts.
    if (rows < 1 || columns < 1)
        return RefreshFlag::NONE;
    const int32_t cellW = (r.w - gapX * (columns - 1)) / columns;
    const int32_t cellH = (r.h - gapY * (rows - 1)) / rows;
    if (cellW < 1 || cellH < 1 || int64_t(rows) * columns - 1 > maxListEntries - layer->vectors.count())
        return RefreshFlag::NONE;
    state_.undo->pushLayerImage(*layer, document->getActiveIndex(), "Div Frame (Vector)");
    document->setModified();
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t j = 0; j < columns; ++j) {
            CMangaVector* cell = found;
            if (i != 0 || j != 0) {
                // New cells go in at the index of the found object, which may move it in the list.
                // It is therefore reached through its pointer from here on and not looked up
                // again.
                cell = layer->vectors.insertNewSelected(index);
                if (!cell)
                    continue;
                // The copy brings the style along with the first cell's geometry, which
                // setFrameRect then replaces.
                cell->copyFrom(*found, document);
            }
            cell->setFrameRect(r.x + j * (cellW + gapX), r.y + i * (cellH + gapY), cellW, cellH, lineWidth);
            refreshObjectPreview(*cell);
        }
    state_.view->notifyLayerReplaced(*layer);
    return RefreshFlag::afterLayerMenu;
}

} // namespace tolv

/*
 * Turns the annotation list into marks in two stages. Clustering groups list indices by page
 * position for one zoom; layout then gives each cluster centre a view position or hands its group
 * to the off-screen mark. clusterGroups and markPositions correspond by index, and drawing, hit
 * testing and clicks read both, so a new clustering needs a layout after it. Layout scales by the
 * zoom stored at the last clustering, so after a zoom change the clustering has to come first.
 */
#include "engine/view/manga_annotation.h"

#include <cmath>

#include "engine/pixel/blend_params.h"
#include "engine/view/manga_view.h"

namespace tolv {

// With clusterDocW at 0, layout returns early until a clustering has succeeded; -1 in the
// off-screen coordinates means there is no such mark.
void CMangaAnnotation::reset()
{
    clusterDocW = 0;
    clusterDocH = 0;
    clusterZoom = 0;
    clusterCenters.clear();
    clusterGroups.clear();
    markPositions.clear();
    offscreenGroup.clear();
    offscreenX = -1;
    offscreenY = -1;
}

// When disabled, or given a size or zoom that is not positive, this leaves the previous clusters
// as they were. The form !(zoom > 0) also turns away NaN.
void CMangaAnnotation::cluster(int32_t docW, int32_t docH, double zoom)
{
    if (!enabled || docW <= 0 || docH <= 0 || !(zoom > 0))
        return;
    clusterCenters.clear();
    clusterGroups.clear();
    // Membership is tested against every member, not the centre, so a chain of close
    // annotations forms one cluster.
    const double d = markSize / zoom;
    // positions[c] holds the points of the records in clusterGroups[c], so both grow together.
    // With markSize 18 and zoom 0.5, d is 36: annotations listed at x 0, 30 and 60 on one row form
    // one cluster, since 60 is within 36 of 30 though not of 0.
    std::vector<std::vector<TPoint2>> positions;
    for (size_t i = 0; i < list.items.size(); ++i) {
        TPoint2 p;
        list.items[i].canvasPosition(docW, docH, p.x, p.y);
        bool placed = false;
        for (size_t c = 0; c < positions.size() && !placed; ++c) {
            for (const TPoint2& m : positions[c]) {
                if (std::fabs(m.x - p.x) < d && std::fabs(m.y - p.y) < d) {
                    positions[c].push_back(p);
                    clusterGroups[c].push_back(int32_t(i));
                    placed = true;
                    break;
                }
            }
        }
        if (!placed) {
            positions.push_back({p});
            clusterGroups.push_back({int32_t(i)});
        }
    }
    for (const std::vector<TPoint2>& members : positions) {
        TPoint2 centre;
        for (const TPoint2& m : members) {
            centre.x += m.x;
            centre.y += m.y;
        }
        // A cluster is created with its first member, so this never divides by zero.
        centre.x /= double(members.size());
        centre.y /= double(members.size());
        clusterCenters.push_back(centre);
    }
    clusterDocW = docW;
    clusterDocH = docH;
    clusterZoom = zoom;
}

void CMangaAnnotation::clusterForView(const CMangaView& view)
{
    cluster(int32_t(view.documentWidth()), int32_t(view.documentHeight()), view.transform.zoom);
}

void CMangaAnnotation::layout(double panX, double panY, int32_t w, int32_t h, double angle, double xFactor,
                              double yFactor)
{
    if (!enabled || clusterDocW <= 0 || clusterDocH <= 0 || !(clusterZoom > 0))
        return;
    markPositions.clear();
    offscreenGroup.clear();
    offscreenX = -1;
    offscreenY = -1;
    const bool turned = angle != 0.0 || xFactor != 1.0 || yFactor != 1.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (size_t i = 0; i < clusterCenters.size(); ++i) {
        // A centre at x 600 on a page 1000 wide, at zoom 0.5 with panX 10, gives a = 60, which
        // lands at 460 in an unturned view 800 wide.
        double a = (clusterCenters[i].x - clusterDocW / 2.0) * clusterZoom + panX;
        double b = (clusterCenters[i].y - clusterDocH / 2.0) * clusterZoom + panY;
        if (turned) {
            // The mirror factors apply after the turn, along the view's own axes. A quarter turn
            // takes (60, 0) to (0, -60) before they act.
            const double ra = (a * c + b * s) * xFactor;
            const double rb = (b * c - a * s) * yFactor;
            a = ra;
            b = rb;
        }
        const TPoint2 p{w / 2.0 + a, h / 2.0 + b};
        // A mark keeps its place only at markSize or more from each edge, so at 18 a view narrower
        // than 36 pixels sends all groups off screen.
        if (p.x < markSize || p.x > w - markSize || p.y < markSize || p.y > h - markSize) {
            if (i < clusterGroups.size())
                offscreenGroup.insert(offscreenGroup.end(), clusterGroups[i].begin(), clusterGroups[i].end());
            // The placeholder keeps the indices in step with clusterGroups; draw and hitTest pass
            // over it because it is not above 0.
            markPositions.push_back({-1, -1});
        } else {
            markPositions.push_back(p);
        }
    }
    if (offscreenGroup.empty())
        return;
    const double e = markSize * 0.7;
    const double midX = w / 2;
    const double midY = h / 2;
    const double farX = w - e;
    const double farY = h - e;
    switch (offscreenPlacement) {
    case 1:
        offscreenX = e, offscreenY = e;
        break;
    case 2:
        offscreenX = midX, offscreenY = e;
        break;
    case 3:
        offscreenX = farX, offscreenY = e;
        break;
    case 4:
        offscreenX = e, offscreenY = midY;
        break;
    case 5:
        offscreenX = farX, offscreenY = midY;
        break;
    case 6:
        offscreenX = e, offscreenY = farY;
        break;
    case 7:
        offscreenX = midX, offscreenY = farY;
        break;
    case 8:
        offscreenX = farX, offscreenY = farY;
        break;
    // Any other placement, the initial 0 included, leaves the position at -1: the group is still
    // gathered, but its mark is neither drawn nor hit.
    default:
        break;
    }
}

void CMangaAnnotation::layoutForView(const CMangaView& view)
{
    const CMangaViewTransform& t = view.transform;
    layout(t.panX, t.panY, view.getWidth(), view.getHeight(), t.angle, t.xFactor, t.yFactor);
}

void CMangaAnnotation::clusterForViewIfZoomChanged(CMangaView& view)
{
    if (!zoomChanged && !view.zoomChangedMark)
        return;
    zoomChanged = false;
    view.zoomChangedMark = 0;
    clusterForView(view);
}

void CMangaAnnotation::layoutForViewIfMoved(CMangaView& view)
{
    if (!viewMoved && !view.viewMovedMark)
        return;
    viewMoved = false;
    view.viewMovedMark = 0;
    layoutForView(view);
}

// The focused member decides the icon wherever it stands in the group; otherwise the highest state
// wins, so states 2 and 4 give 4. A highest state above iconUnread gives -1, and a group whose
// indices are all out of range gives 0; draw shows no mark for either.
int32_t CMangaAnnotation::iconIndexOf(const Group& group) const
{
    uint64_t best = 0;
    for (int32_t i : group) {
        if (i < 0 || size_t(i) >= list.items.size())
            continue;
        const CMangaAnnotationData& a = list.items[size_t(i)];
        if (a.id == focusId)
            return iconFocused;
        best = std::max(best, a.state);
    }
    return best > uint64_t(iconUnread) ? -1 : int32_t(best);
}

void CMangaAnnotation::drawIcon(CImage32& image, int32_t index, double x, double y) const
{
    // A state no host produces or an icon that was never loaded draws nothing.
    if (index < 0 || size_t(index) >= icons.size() || !icons[size_t(index)])
        return;
    TLayerBlend blend;
    blend.op = PASTE_NORMAL_ALPHA;
    blend.opacity = 255;
    image.blitAll(blend, int32_t(std::floor(x - markSize / 2)), int32_t(std::floor(y - markSize / 2)),
                  *icons[size_t(index)]);
}

void CMangaAnnotation::draw(CImage32& image) const
{
    if (!enabled)
        return;
    for (size_t i = 0; i < markPositions.size() && i < clusterGroups.size(); ++i) {
        const TPoint2& p = markPositions[i];
        if (!(p.x > 0 && p.y > 0) || clusterGroups[i].empty())
            continue;
        const int32_t index = iconIndexOf(clusterGroups[i]);
        if (index > 0)
            drawIcon(image, index, p.x, p.y);
    }
    if (offscreenX > 0 && offscreenY > 0)
        drawIcon(image, iconOffscreen, offscreenX, offscreenY);
}

// The off-screen mark is tested first, matching draw, which paints it last and so on top. The
// pointer refers to a group stored in this object, so the next clustering or layout can invalidate
// it.
const CMangaAnnotation::Group* CMangaAnnotation::hitTest(double x, double y) const
{
    if (!enabled)
        return nullptr;
    const double half = markSize / 2;
    if (offscreenX > 0 && offscreenY > 0 && std::fabs(x - offscreenX) < half && std::fabs(y - offscreenY) < markSize)
        return &offscreenGroup;
    for (size_t i = 0; i < markPositions.size() && i < clusterGroups.size(); ++i) {
        const TPoint2& p = markPositions[i];
        if (p.x > 0 && p.y > 0 && std::fabs(x - p.x) < half && std::fabs(y - p.y) < markSize)
            return &clusterGroups[i];
    }
    return nullptr;
}

std::vector<CMangaAnnotationData> CMangaAnnotation::members(const Group& group) const
{
    std::vector<CMangaAnnotationData> out;
    for (int32_t i : group)
        if (i >= 0 && size_t(i) < list.items.size())
            out.push_back(list.items[size_t(i)]);
    return out;
}

bool CMangaAnnotation::click(double x, double y)
{
    const Group* group = hitTest(x, y);
    if (!group || !callback)
        return false;
    // The copies are made before the callback runs, and group is not used afterwards, so a
    // callback that causes a new clustering does no harm here.
    return callback(x, y, members(*group), userData);
}

} // namespace tolv

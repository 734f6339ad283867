#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry/point2.h"
#include "engine/image/image32.h"
#include "engine/page/annotation_data.h"

namespace tolv {

class CMangaView;

// The annotation marks of one view. Annotations whose marks would overlap merge into one mark;
// those outside the visible part gather into a single off-screen mark at an edge. Groups hold
// indices into list, never pointers, so that a host changing the list between a clustering and
// its use cannot leave a group pointing at freed records; an index past the end of the list is
// skipped. The callback receives copies of the members for the same reason: it may edit the list.
class CMangaAnnotation {
public:
    enum : int32_t { iconOffscreen = 0, iconFocused = 1, iconInactive = 2, iconActive = 3, iconUnread = 4 };
    using Group = std::vector<int32_t>;
    using Callback = bool (*)(double x, double y, const std::vector<CMangaAnnotationData>& group, void* userData);

    CMangaAnnotation() = default;
    CMangaAnnotation(const CMangaAnnotation&) = delete;
    CMangaAnnotation& operator=(const CMangaAnnotation&) = delete;
    virtual ~CMangaAnnotation() = default;

    // Clears the computed marks; list, icons, flags and focusId stay.
    void reset();
    void cluster(int32_t docW, int32_t docH, double zoom);
    void clusterForView(const CMangaView& view);
    void layout(double panX, double panY, int32_t w, int32_t h, double angle, double xFactor, double yFactor);
    void layoutForView(const CMangaView& view);
    // Each runs only when its own flag or the view's matching mark is set, and clears both.
    void clusterForViewIfZoomChanged(CMangaView& view);
    void layoutForViewIfMoved(CMangaView& view);
    void draw(CImage32& image) const;
    // The group of the mark under a view point, or null.
    const Group* hitTest(double x, double y) const;
    bool click(double x, double y);
    // Copies of the records a group refers to that still exist.
    std::vector<CMangaAnnotationData> members(const Group& group) const;

    bool enabled = false;
    double markSize = 18.0;
    std::vector<std::unique_ptr<CImage32>> icons;
    int32_t offscreenPlacement = 0;
    Callback callback = nullptr;
    void* userData = nullptr;
    CMangaAnnotationList list;
    int64_t focusId = -1;
    bool zoomChanged = false;
    bool viewMoved = false;
    int32_t clusterDocW = 0;
    int32_t clusterDocH = 0;
    double clusterZoom = 0;
    std::vector<TPoint2> clusterCenters;
    std::vector<Group> clusterGroups;
    std::vector<TPoint2> markPositions;
    double offscreenX = -1;
    double offscreenY = -1;
    Group offscreenGroup;

private:
    int32_t iconIndexOf(const Group& group) const;
    void drawIcon(CImage32& image, int32_t index, double x, double y) const;
};

} // namespace tolv

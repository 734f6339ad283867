#pragma once

#include <cstdint>
#include <functional>

#include "engine/geometry/rect.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

class CMangaView;

// What a filter run on the captured copy needs: the captured rectangle of the level, the
// selection mask at that level (null when nothing is selected) and the layer offset there.
struct TPreviewInfo {
    TRect rect;
    const CImageTile<CImage8>* selectionImage = nullptr;
    int32_t layerOffsetX = 0;
    int32_t layerOffsetY = 0;
};

// The live preview of a filter dialog: a copy of the active layer's pixels that the view shows,
// taken at the display level of the zoom, which the dialog filters and the view composite shows
// in place of the layer while captured is set. The copy does not follow later changes of the
// layer, the zoom or the pan.
class CMangaPreview {
public:
    explicit CMangaPreview(CMangaView* owner) : view(owner) {}
    CMangaPreview(const CMangaPreview&) = delete;
    CMangaPreview& operator=(const CMangaPreview&) = delete;
    virtual ~CMangaPreview() = default;

    // The visible area (with 128 document pixels more on width and height) in pixels of the
    // level, relative to the active layer's origin; also sets scale and selectionImage.
    TRect getSourceRect();
    void getLayerOffsetAtLevel(int32_t& outX, int32_t& outY) const;
    // Copies the source rectangle grown by margin level pixels on every side.
    void capture(int32_t margin);
    // The filter of filterAtFullSize: of the three images, the one of the layer's depth holds a
    // full-size copy of the layer's pixels under fullSizeRect, the others are empty.
    using FullSizeFilter =
        std::function<void(CImageTile<CImage32>& image32, CImageTile<CImage8>& image8, CImageTile<CImage1>& image1)>;
    // For a pixel layer captured below full size: the layer's own pixels under the captured
    // rectangle, grown by reach full-size pixels on every side, go through the filter at full size and
    // the captured rectangle of the result is reduced to the captured level by the rule of the layer's
    // own levels of that depth (8-bit coverage for a 1-bit layer), in place of the captured pixels. So a
    // filter whose result at a level is not its work on the level's pixels (a gradation map's steps over
    // fine detail, levels over a halftone's grey, a blur's radius) previews what the layer will show
    // after it, every captured pixel exactly when reach is the farthest the filter reads from a pixel it
    // writes (a reach past the layer's size takes the whole layer, its tiles shared, not copied).
    // False, nothing done, at full size, for other kinds or before a capture.
    bool filterAtFullSize(const FullSizeFilter& filter, int32_t reach = 0);
    // The first half of filterAtFullSize, for work done in steps: the copy of the layer's pixels in
    // fullSize32 / fullSize8 / fullSize1 (by depth) over fullSizeRect. reduceFullSize then reduces the
    // image given (the copy, or a result made from it, of the layer's size and depth) into the capture.
    bool copyAtFullSize(int32_t reach);
    bool reduceFullSize(CImageTile<CImage32>& image);
    bool reduceFullSize(CImageTile<CImage8>& image);
    bool reduceFullSize(CImageTile<CImage1>& image);
    bool isCaptured() const { return captured != 0; }
    // Drops the capture: no tiles left in any of the three images, captured off.
    void clear();
    void fillPreviewInfo(TPreviewInfo& info);

    CMangaView* view; // not owned
    // Capture of a 32-bit layer; of an 8-bit layer or the reduced levels of a 1-bit one; of a
    // 1-bit layer at full resolution.
    CImageTile<CImage32> image32;
    CImageTile<CImage8> image8;
    CImageTile<CImage1> image1;
    // The active selection's mask at the captured level, or null; not owned.
    const CImageTile<CImage8>* selectionImage = nullptr;
    double scale = 1.0;
    uint8_t captured = 0;
    // The rectangle of the last capture in the captured level's pixels, and that level.
    TRect capturedRect;
    int32_t capturedLevel = 0;
    // The full-size work of copyAtFullSize: the layer pixels copied (the captured rectangle at full size
    // grown by the reach, cut to the layer) and the copy of the layer's depth; emptied by clear.
    TRect fullSizeRect;
    CImageTile<CImage32> fullSize32;
    CImageTile<CImage8> fullSize8;
    CImageTile<CImage1> fullSize1;
};

} // namespace tolv

#pragma once

#include <cstdint>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/image/image_tile.h"
#include "engine/image/rect.h"

namespace tolv {

class CMangaView;

// What a filter run on the captured copy needs: the captured rectangle of the level, the
// selection mask at that level (null when nothing is selected) and the layer offset there.
struct TPreviewInfo {
    TRect rect;
    CImageTile<CImage8>* selectionImage = nullptr;
    int32_t layerOffsetX = 0;
    int32_t layerOffsetY = 0;
};

// A copy of the active layer's pixels that the view shows, taken at the display level that
// matches the zoom, for filter dialogs to preview on without touching the layer. The copy does
// not follow later changes of the layer, the zoom or the pan.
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
    void clear();
    void fillPreviewInfo(TPreviewInfo& info);

    CMangaView* view; // not owned
    CImageTile<CImage32> image32;
    CImageTile<CImage8> image8;
    CImageTile<CImage1> image1;
    CImageTile<CImage8>* selectionImage = nullptr; // not owned
    double scale = 1.0;
    uint8_t captured = 0;
};

} // namespace tolv

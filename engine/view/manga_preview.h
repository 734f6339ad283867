#pragma once

#include <cstdint>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/image/image_tile.h"

namespace tolv {

class CMangaView;

// The live preview of a filter dialog: a copy of the active layer's pixels at the display level
// of the zoom, which the dialog filters and the view composite shows in place of the layer while
// captured is set.
class CMangaPreview {
public:
    explicit CMangaPreview(CMangaView* owner) : view(owner) {}
    CMangaPreview(const CMangaPreview&) = delete;
    CMangaPreview& operator=(const CMangaPreview&) = delete;

    bool isCaptured() const { return captured != 0; }
    // Drops the capture: no tiles left in any of the three images, captured off.
    void clear();

    CMangaView* view; // not owned
    // Capture of a 32-bit layer; of an 8-bit layer or the reduced levels of a 1-bit one; of a
    // 1-bit layer at full resolution.
    CImageTile<CImage32> image32;
    CImageTile<CImage8> image8;
    CImageTile<CImage1> image1;
    // The active selection's mask at the captured level, or null; not owned.
    const CImageTile<CImage8>* selectionImage = nullptr;
    // The captured level's scale relative to document pixels.
    double scale = 1.0;
    uint8_t captured = 0;
};

} // namespace tolv

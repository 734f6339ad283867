#pragma once

#include <cstdint>

#include "engine/image/image32.h"
#include "engine/pyramid/image_pyramid.h"
#include "engine/tile/image_tile.h"

namespace tolv {

class CMangaDocument;

// An image drawn over a document's layers at a canvas position, with its own reduced levels for
// zoomed-out display.
class CMangaOverlayImage {
public:
    CMangaOverlayImage() = default;
    CMangaOverlayImage(const CMangaOverlayImage&) = delete;
    CMangaOverlayImage& operator=(const CMangaOverlayImage&) = delete;

    // Takes other's pixels, tile fills and position; the levels are rebuilt from the copy. False,
    // with this overlay emptied, when the copy could not be allocated in full.
    bool copyFrom(const CMangaOverlayImage& other);
    // Takes a copy of the plain image's pixels (rows of zeros allocate nothing) and rebuilds the levels;
    // the position stays. False, with this overlay emptied, when the copy could not be allocated.
    bool setImage(const CImage32& source);
    void setPosition(int32_t px, int32_t py)
    {
        x = px;
        y = py;
    }

    CImageTile<CImage32> image;
    CMipmapTile levels{&image};
    // Canvas position of the image's top-left pixel.
    int32_t x = 0;
    int32_t y = 0;
};

// The overlays of a document, drawn in list order over the composite. At most eight.
class CMangaOverlayList {
public:
    static constexpr int32_t maxOverlays = 8;

    explicit CMangaOverlayList(CMangaDocument* owner) : document(owner) {}
    CMangaOverlayList(const CMangaOverlayList&) = delete;
    CMangaOverlayList& operator=(const CMangaOverlayList&) = delete;
    ~CMangaOverlayList() { clear(); }

    // A new empty overlay at the end; null when eight are held or it cannot be made.
    CMangaOverlayImage* addEmpty();
    // A new overlay at the end holding a copy of the image; null when eight are held or it cannot be
    // made (a failed copy leaves the new overlay empty and returns null).
    CMangaOverlayImage* addFromImage(const CImage32& source);
    void clear();
    CMangaOverlayImage* at(int32_t index) const { return index >= 0 && index < count_ ? items_[index] : nullptr; }
    int32_t size() const { return count_; }
    // This list becomes a copy of other's overlays. False when one could not be copied in full;
    // the overlays copied before it are kept.
    bool copyFrom(const CMangaOverlayList& other);

    CMangaDocument* document; // not owned

private:
    int32_t count_ = 0;
    CMangaOverlayImage* items_[maxOverlays] = {};
};

} // namespace tolv

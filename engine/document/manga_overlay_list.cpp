/*
 * Holds overlay images in a fixed array of owned pointers and fills them by copying another
 * overlay or a plain image. Both list-level ways of adding go through addEmpty, which enforces the
 * limit, and the pixels are filled in afterwards. Reduced levels are derived from the image, so
 * they are rebuilt after its pixels change.
 */
#include "engine/document/manga_overlay_list.h"

#include "engine/pixel/paste_op.h"
#include "engine/rows/blend_row32.h"

#include <new>

namespace tolv {

bool CMangaOverlayImage::copyFrom(const CMangaOverlayImage& other)
{
    if (&other == this)
        return true;
    const bool copied = image.copyFrom(other.image) && levels.rebuildLevels();
    if (!copied) {
        image.clear();
        levels.clearLevels();
        return false;
    }
    setPosition(other.x, other.y);
    return true;
}

bool CMangaOverlayImage::setImage(const CImage32& source)
{
    if (!image.resize(source.width, source.height)) {
        image.clear();
        levels.clearLevels();
        return false;
    }
    // ORing into cleared pixels reproduces the source exactly; leftovers from an earlier image
    // would mix in.
    image.clear();
    TLayerBlend orRows;
    orRows.op = PASTE_OR;
    for (int32_t y = 0; y < source.height; ++y) {
        uint32_t* row = image.readRow(0, y, source.width);
        const uint32_t* from = source.rowRead(y);
        if (!row || !from)
            continue;
        blendRow32(orRows, from, 0, row, 0, source.width);
        image.writeRow(0, y, source.width);
    }
    levels.resetLevels();
    return levels.rebuildLevels();
}

CMangaOverlayImage* CMangaOverlayList::addFromImage(const CImage32& source)
{
    CMangaOverlayImage* overlay = addEmpty();
    // After a failed copy the overlay stays in the list and still takes one of the slots, although
    // null is returned.
    return overlay && overlay->setImage(source) ? overlay : nullptr;
}

CMangaOverlayImage* CMangaOverlayList::addEmpty()
{
    // Also guards the array: at count_ = 8 the write below would land past its end.
    if (count_ >= maxOverlays)
        return nullptr;
    auto* overlay = new (std::nothrow) CMangaOverlayImage();
    if (!overlay)
        return nullptr;
    items_[count_++] = overlay;
    return overlay;
}

void CMangaOverlayList::clear()
{
    for (int32_t i = 0; i < count_; ++i) {
        delete items_[i];
        items_[i] = nullptr;
    }
    count_ = 0;
}

bool CMangaOverlayList::copyFrom(const CMangaOverlayList& other)
{
    if (&other == this)
        return true;
    clear();
    for (int32_t i = 0; i < other.size(); ++i) {
        CMangaOverlayImage* overlay = addEmpty();
        if (!overlay || !overlay->copyFrom(*other.at(i)))
            return false;
    }
    return true;
}

} // namespace tolv

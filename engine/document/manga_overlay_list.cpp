#include "engine/document/manga_overlay_list.h"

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

CMangaOverlayImage* CMangaOverlayList::addEmpty()
{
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

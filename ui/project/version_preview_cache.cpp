/*
 * Each hash entry keeps its uuid's iterator in the recency list, so a use or a removal needs no
 * search through the list.
 */
#include "ui/project/version_preview_cache.h"

QImage VersionPreviewCache::take(const QUuid& uuid)
{
    const auto found = entries_.find(uuid);
    if (found == entries_.end())
        return {};
    // The splice moves the node without invalidating the stored iterator.
    uses_.splice(uses_.begin(), uses_, found->use);
    return found->picture;
}

void VersionPreviewCache::insert(const QUuid& uuid, const QImage& picture)
{
    remove(uuid);
    const qint64 bytes = picture.sizeInBytes();
    // Tested before the eviction loop, so an oversized picture does not empty the cache.
    if (bytes > budget_)
        return;
    while (used_ + bytes > budget_ && !uses_.empty())
        remove(uses_.back());
    uses_.push_front(uuid);
    entries_.insert(uuid, TEntry{picture, uses_.begin()});
    used_ += bytes;
}

void VersionPreviewCache::remove(const QUuid& uuid)
{
    const auto found = entries_.find(uuid);
    if (found == entries_.end())
        return;
    used_ -= found->picture.sizeInBytes();
    // The uuid may refer into uses_, as when insert passes uses_.back(), so it must not be read
    // after this erase.
    uses_.erase(found->use);
    entries_.erase(found);
}

void VersionPreviewCache::clear()
{
    entries_.clear();
    uses_.clear();
    used_ = 0;
}

#pragma once

#include <QHash>
#include <QImage>
#include <QUuid>

#include <list>

// The decoded export pictures of the versions seen during a review, by the export file's uuid, so that going
// back to a version, resizing the preview or switching the marks redraws without another download. A long
// review would otherwise keep every picture: the cache holds at most a byte budget and lets the least
// recently used pictures go first. A null picture (a download that did not decode) is kept too, at no cost,
// so that it is not fetched again.
class VersionPreviewCache {
public:
    static constexpr qint64 defaultBudgetBytes = qint64(256) << 20;

    explicit VersionPreviewCache(qint64 budgetBytes = defaultBudgetBytes) : budget_(budgetBytes) {}

    bool contains(const QUuid& uuid) const { return entries_.contains(uuid); }
    // The picture, now the most recently used; a null picture when there is none.
    QImage take(const QUuid& uuid);
    // Replaces what the uuid held. A picture larger than the whole budget is not kept.
    void insert(const QUuid& uuid, const QImage& picture);
    void clear();
    qint64 usedBytes() const { return used_; }
    int size() const { return int(entries_.size()); }

private:
    struct TEntry {
        QImage picture;
        std::list<QUuid>::iterator use;
    };
    void remove(const QUuid& uuid);

    qint64 budget_;
    qint64 used_ = 0;
    QHash<QUuid, TEntry> entries_;
    // Front: the most recently used.
    std::list<QUuid> uses_;
};

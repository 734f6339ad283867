/*
 * Holds captured frames in memory and writes them out as PNG files, oldest first. append adds a
 * frame at the back for the caller to fill, and writeOldest takes one from the front once it is
 * written or has failed too often. nextFramePath makes names that rise with each call, and
 * freeFramePath steers around files that already exist. The count of failed attempts always
 * belongs to the front frame, so it is reset whenever that frame leaves.
 */
#include "engine/page/timelapse_queue.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include "engine/files/file_paths.h"
#include "engine/image/png_write.h"

namespace tolv {

namespace {

constexpr int32_t timelapseFrameDpi = 96;
constexpr int32_t timelapseMaxCounter = 999;

} // namespace

CImage32* CTimelapseQueue::append(int32_t w, int32_t h)
{
    // A full queue gives up its oldest frame to make room for the new one.
    if (frames_.size() >= size_t(maxFrames)) {
        frames_.pop_front();
        failedAttempts_ = 0;
        ++dropped_;
    }
    frames_.emplace_back();
    if (!frames_.back().resize(w, h)) {
        frames_.pop_back();
        ++dropped_;
        return nullptr;
    }
    return &frames_.back();
}

bool CTimelapseQueue::writeOldest(std::u16string path)
{
    // An empty queue counts as success, so false always means a failed write.
    if (frames_.empty())
        return true;
    const std::u16string target = freeFramePath(path);
    // An empty target means no free name was found; it is handled as a failed open and uses up an
    // attempt too.
    lastError_ = target.empty() ? int32_t(PNG_WRITE_OPEN_FAILED) : writePng(target, frames_.front(), timelapseFrameDpi);
    if (lastError_ == PNG_WRITE_OK) {
        frames_.pop_front();
        failedAttempts_ = 0;
        lastWritten_ = target;
        return true;
    }
    // Below the limit the frame stays in front, and the next call tries it again.
    if (++failedAttempts_ >= maxWriteAttempts) {
        frames_.pop_front();
        failedAttempts_ = 0;
        ++dropped_;
    }
    return false;
}

void CTimelapseQueue::clear()
{
    // The last stamp is kept, so names made after a clear still rise.
    frames_.clear();
    failedAttempts_ = 0;
}

std::u16string CTimelapseQueue::nextFramePath(std::u16string folder, const QDateTime& localTime)
{
    // The wall time read as if it were UTC: a number that follows the clock face, so that
    // comparing two of them tells whether the face went back.
    const int64_t wall = QDateTime(localTime.date(), localTime.time(), QTimeZone::utc()).toMSecsSinceEpoch();
    // If the clock stands still or goes back, the name moves on by one millisecond from the last:
    // after 12:00:00.500, a reading of 11:00:00.000 gives 12:00:00.501. INT64_MIN marks that no
    // name was made yet.
    lastStamp_ = lastStamp_ != INT64_MIN && wall <= lastStamp_ ? lastStamp_ + 1 : wall;
    const QString name = QDateTime::fromMSecsSinceEpoch(lastStamp_, QTimeZone::utc()).toString(u"yyyyMMddhhmmsszzz");
    if (!folder.empty() && folder.back() != u'/')
        folder += u'/';
    return folder + name.toStdU16String() + u".png";
}

std::u16string freeFramePath(std::u16string path)
{
    if (!fileExists(path))
        return path;
    const size_t slash = path.rfind(u'/');
    size_t dot = path.rfind(u'.');
    // A dot before the last slash belongs to a folder: "/a.b/shot" has no extension and becomes
    // "/a.b/shot_001", while "shot.png" becomes "shot_001.png".
    if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash))
        dot = path.size();
    const std::u16string stem = path.substr(0, dot);
    const std::u16string extension = path.substr(dot);
    for (int32_t counter = 1; counter <= timelapseMaxCounter; ++counter) {
        const std::u16string candidate =
            stem + u'_' + QStringLiteral("%1").arg(counter, 3, 10, QLatin1Char('0')).toStdU16String() + extension;
        if (!fileExists(candidate))
            return candidate;
    }
    return {};
}

} // namespace tolv

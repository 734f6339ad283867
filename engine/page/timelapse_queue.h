#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/image/image32.h"

class QDateTime;

namespace tolv {

// Timelapse frames waiting to be written, oldest first, and the names they are written under.
//
// Frames are captured after every edit but written by a timer at most ten a second, so the
// queue only grows while writing is slower than editing or failing. It is bounded: when it is
// full the oldest frame gives way to the new one. A frame whose file cannot be written stays
// first for a few more tries (a full disk may be cleared, a folder created) and is then
// dropped, so that a folder that never works cannot fill memory. Every frame lost either way is
// counted, and the last writer result is kept, for the window to tell the user.
class CTimelapseQueue {
public:
    static constexpr int32_t maxFrames = 32;
    static constexpr int32_t maxWriteAttempts = 3;

    // A new frame of w x h at the back, its pixels for the caller to fill; null (nothing
    // queued) when it cannot be allocated.
    CImage32* append(int32_t w, int32_t h);
    // Writes the oldest frame as a PNG at 96 dpi and takes it off the queue. An existing file
    // at the path is never replaced: the frame goes beside it with a counter added to the name.
    // True when the queue is empty or the frame was written; false when the write failed.
    bool writeOldest(std::u16string path);
    void clear();

    int32_t size() const { return int32_t(frames_.size()); }
    bool empty() const { return frames_.empty(); }
    const CImage32& oldest() const { return frames_.front(); }
    // Frames lost to the bound or to failed writes since the queue was made.
    int32_t droppedFrames() const { return dropped_; }
    // The writer's result of the last write (0 after a success).
    int32_t lastWriteError() const { return lastError_; }
    // The file the last successful write went to.
    const std::u16string& lastWrittenPath() const { return lastWritten_; }

    // The path of the next frame: the folder, the local wall time as "yyyyMMddhhmmsszzz", and
    // ".png". Names are kept strictly increasing: when the wall clock stands still or goes back
    // (a daylight-saving change, a corrected clock) the name is one millisecond past the last
    // one instead, so frames sort in the order they were written and never share a name.
    std::u16string nextFramePath(std::u16string folder, const QDateTime& localTime);

private:
    std::deque<CImage32> frames_;
    int32_t failedAttempts_ = 0;
    int32_t dropped_ = 0;
    int32_t lastError_ = 0;
    std::u16string lastWritten_;
    // Wall-clock milliseconds of the last name handed out; INT64_MIN before the first.
    int64_t lastStamp_ = INT64_MIN;
};

// The first path of "stem.png", "stem_001.png" .. "stem_999.png" (the extension of the given
// path kept) under which no file exists; empty when all are taken.
std::u16string freeFramePath(std::u16string path);

} // namespace tolv

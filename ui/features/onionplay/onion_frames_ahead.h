#pragma once

#include <QFuture>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/parallel_func_param.h"
#include "engine/image/image32.h"
#include "engine/tile/image_tile.h"

// The onion player's frame as it shows: the composited page fitted into a view of the given size,
// stretched by the area average (with High Quality on and a magnification below 2 both ways) or
// the nearest pixel, flattened onto white and outlined. False when nothing fits.
bool finishOnionFrame(const tolv::CImageTile<tolv::CImage32>& composite, int32_t viewWidth, int32_t viewHeight,
                      bool highQuality, tolv::CImage32& image);

// Frames of the onion player finished on the thread pool while the current one shows. The player
// composites a frame on the GUI thread (it reads the document) and hands the composite over; the
// stretch, which costs most, runs as a pool task, several frames at once, and the player takes the
// finished image when its tick comes, waiting only for what is not done yet. A frame finished here
// has the bytes of one finished at once.
class COnionFramesAhead {
public:
    COnionFramesAhead() = default;
    COnionFramesAhead(const COnionFramesAhead&) = delete;
    COnionFramesAhead& operator=(const COnionFramesAhead&) = delete;
    ~COnionFramesAhead();

    // Starts finishing frame index from its composite, whose tiles the task shares (a tile is
    // copied before anyone writes into it, so the caller may go on with its own).
    void start(int32_t index, const tolv::CImageTile<tolv::CImage32>& composite, int32_t viewWidth, int32_t viewHeight,
               bool highQuality);
    bool holds(int32_t index) const;
    int32_t pending() const { return int32_t(jobs_.size()); }
    // Waits for frame index and hands its image over; null when the frame was not started or did
    // not fit. The frame is no longer held either way.
    std::unique_ptr<tolv::CImage32> take(int32_t index);
    // Frames not begun yet are dropped unstarted; the rest are waited for. Their memory goes.
    void cancel();

private:
    struct TJob {
        int32_t index = 0;
        int32_t viewWidth = 0;
        int32_t viewHeight = 0;
        bool highQuality = false;
        tolv::CImageTile<tolv::CImage32> composite;
        std::unique_ptr<tolv::CImage32> image = std::make_unique<tolv::CImage32>();
        bool finished = false;
        std::atomic<bool> cancelled{false};
        tolv::TParallelFuncParam param;
        QFuture<void> done;
    };
    static void run(tolv::TParallelFuncParam* param);

    std::vector<std::unique_ptr<TJob>> jobs_;
};

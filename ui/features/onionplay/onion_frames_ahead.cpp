/*
 * Turns composites into finished frames, either directly or as pool jobs. start queues a job, run
 * fills it on a pool thread, and take or cancel waits for it before it is freed. The job list
 * itself is touched only by the calling side; a task sees nothing but its own job.
 */
#include "ui/features/onionplay/onion_frames_ahead.h"

#include <algorithm>

#include "engine/base/parallel_task.h"
#include "engine/geometry/rect.h"
#include "engine/image/stretch_rows.h"
#include "engine/tileops/image_tile_stretch.h"

namespace {

constexpr uint32_t onionPaper = 0xFFFFFFFFu;
constexpr uint32_t onionOutline = 0xFF000000u;
constexpr uint8_t onionOutlineOpacity = 64;
constexpr double onionSmoothBelowMagnification = 2.0;

} // namespace

bool finishOnionFrame(const tolv::CImageTile<tolv::CImage32>& composite, int32_t viewWidth, int32_t viewHeight,
                      bool highQuality, tolv::CImage32& image)
{
    tolv::TRect fitted;
    tolv::fitAspect(viewWidth, viewHeight, composite.width(), composite.height(), fitted);
    if (fitted.w <= 0 || fitted.h <= 0 || !image.resize(fitted.w, fitted.h))
        return false;
    // A 400 pixel wide page fitted to 600 is magnified 1.5 times and may be averaged; at 800 the
    // factor is 2.0 and the nearest pixel is used.
    const bool smooth = highQuality && double(fitted.w) / composite.width() < onionSmoothBelowMagnification
        && double(fitted.h) / composite.height() < onionSmoothBelowMagnification;
    tolv::stretchRectFromParallel(image, composite, 0, 0, fitted.w, fitted.h,
                                  smooth ? tolv::stretchAreaAverage : tolv::stretchNearest, nullptr);
    image.flattenOnColour(onionPaper);
    image.drawBorder(onionOutline, onionOutlineOpacity);
    return true;
}

COnionFramesAhead::~COnionFramesAhead()
{
    // Running tasks hold plain pointers into the jobs, so they must end before the list goes.
    cancel();
}

void COnionFramesAhead::run(tolv::TParallelFuncParam* param)
{
    auto* job = static_cast<TJob*>(param->item);
    // Checked once, before the work: a frame already being stretched runs to its end.
    if (!job->cancelled.load())
        job->finished =
            finishOnionFrame(job->composite, job->viewWidth, job->viewHeight, job->highQuality, *job->image);
    // The composite's tiles go as soon as the frame is done, not when it is taken.
    job->composite.resize(0, 0);
}

void COnionFramesAhead::start(int32_t index, const tolv::CImageTile<tolv::CImage32>& composite, int32_t viewWidth,
                              int32_t viewHeight, bool highQuality)
{
    auto job = std::make_unique<TJob>();
    job->index = index;
    job->viewWidth = viewWidth;
    job->viewHeight = viewHeight;
    job->highQuality = highQuality;
    // No job is added on failure, so holds() stays false, which is how the player learns of it.
    if (!job->composite.shareFrom(composite))
        return;
    // The job lives on the heap, so this address stays valid when jobs_ grows or the owning
    // pointer moves.
    job->param.item = job.get();
    job->done = tolv::startParallelJob(run, &job->param);
    jobs_.push_back(std::move(job));
}

bool COnionFramesAhead::holds(int32_t index) const
{
    return std::any_of(jobs_.begin(), jobs_.end(), [index](const auto& job) { return job->index == index; });
}

std::unique_ptr<tolv::CImage32> COnionFramesAhead::take(int32_t index)
{
    const auto at = std::find_if(jobs_.begin(), jobs_.end(), [index](const auto& job) { return job->index == index; });
    if (at == jobs_.end())
        return nullptr;
    const std::unique_ptr<TJob> job = std::move(*at);
    jobs_.erase(at);
    // finished and image are written by the task without a lock, so they are read only after this
    // wait.
    job->done.waitForFinished();
    if (!job->finished)
        return nullptr;
    return std::move(job->image);
}

void COnionFramesAhead::cancel()
{
    // All jobs are flagged before the first wait; otherwise later ones could still begin while an
    // earlier one is waited for.
    for (const std::unique_ptr<TJob>& job : jobs_)
        job->cancelled.store(true);
    for (const std::unique_ptr<TJob>& job : jobs_)
        job->done.waitForFinished();
    jobs_.clear();
}

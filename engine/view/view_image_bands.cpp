#include "engine/view/view_image_bands.h"

#include <algorithm>
#include <vector>

#include "engine/base/parallel_for_each.h"
#include "engine/base/thread_count.h"
#include "engine/image/image32.h"

namespace tolv {

namespace {

// Below this many rows a job costs more to hand over than its copy takes.
constexpr int32_t imageBandMinRows = 32;

// One band of rows of a parallel run.
struct TImageBand {
    const std::function<void(int32_t, int32_t)>* rows;
    int32_t first;
    int32_t end;
};

void imageBandJob(TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batch = 0;
    int32_t id = 0;
    const auto* band = static_cast<const TImageBand*>(param->get(slot, batch, id));
    (*band->rows)(band->first, band->end);
}

} // namespace

// One band per planned thread: starting a job costs about as much as copying a few rows of the
// view, so more and smaller bands would be slower.
void runRowBands(int32_t count, const std::function<void(int32_t first, int32_t end)>& rows)
{
    const int32_t jobs = isMultiThreadEnabled() ? std::clamp(count / imageBandMinRows, 1, threadCountForJobs()) : 1;
    if (jobs <= 1) {
        if (count > 0)
            rows(0, count);
        return;
    }
    std::vector<TImageBand> bands;
    std::vector<void*> items;
    bands.reserve(size_t(jobs));
    for (int32_t k = 0; k < jobs; ++k)
        bands.push_back({&rows, int32_t(int64_t(count) * k / jobs), int32_t(int64_t(count) * (k + 1) / jobs)});
    for (TImageBand& band : bands)
        items.push_back(&band);
    runParallelForEach(imageBandJob, items, nullptr);
}

void copyImageBands(CImage32& destination, int32_t x, int32_t y, const CImage32& source)
{
    // Only the source rows that land on the destination are split up.
    const int32_t first = std::max(0, -y);
    const int32_t end = int32_t(std::min<int64_t>(source.height, int64_t(destination.height) - y));
    if (end <= first)
        return;
    runRowBands(end - first, [&](int32_t r0, int32_t r1) {
        destination.copyRect(x, y + first + r0, source, 0, first + r0, source.width, r1 - r0);
    });
}

void fillImageOutside(CImage32& image, const TRect& keep, uint32_t colour)
{
    TRect inside = keep;
    inside.clipToSize(image.width, image.height);
    if (inside.w <= 0 || inside.h <= 0)
        inside = TRect(0, 0, 0, 0);
    if (inside.equalsSize(image.width, image.height))
        return;
    const int32_t right = inside.x + inside.w;
    runRowBands(image.height, [&](int32_t r0, int32_t r1) {
        for (int32_t y = r0; y < r1; ++y) {
            if (y < inside.y || y >= inside.y + inside.h) {
                image.fillRect(0, y, image.width, 1, colour);
                continue;
            }
            image.fillRect(0, y, inside.x, 1, colour);
            image.fillRect(right, y, image.width - right, 1, colour);
        }
    });
}

} // namespace tolv

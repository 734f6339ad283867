/*
 * Runs mask grow, round grow and edge smoothing through the shared writer check, each as a named
 * function that writes to the image it is given. Multithreading is switched on with a limit of 4
 * threads first, and the switch is put back afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/thread_count.h"
#include "engine/geometry/rect.h"
#include "engine/mask/mask_antialias.h"
#include "engine/mask/mask_grow_shrink.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/engine/tile/shared_writer_check.h"

namespace {

using shared_tiles::TSharedWriter;
using Image8 = tolv::CImageTile<tolv::CImage8>;

// The mask kernels write through the same detaching paths as the tile library's own writers,
// including on parallel jobs.
TEST(MaskSharedTiles, WritersDetachFromASharedImage)
{
    GlobalPoolGuard poolGuard;
    const bool savedSwitch = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(true);
    poolGuard.pool()->setMaxThreadCount(4);
    const std::vector<TSharedWriter<tolv::CImage8>> writers = {
        {"mask grow on parallel jobs", [](Image8& i) { tolv::dilateMask(i, 3); }},
        {"round grow", [](Image8& i) { dilateRound(i, 2); }},
        {"edge ramps",
         [](Image8& i) {
             // Clearing first leaves just 0 and 255 in the rectangle, since grey pixels start no
             // ramp. The two bars of different length then form a step at x = 40.
             i.fillRect(0, 0, 300, 260, 0);
             i.fillRect(10, 10, 30, 5, 255);
             i.fillRect(10, 15, 60, 5, 255);
             antialiasEdges(i, tolv::TRect(0, 0, 300, 260));
         }},
    };
    shared_tiles::checkSharedWriters(writers);
    tolv::setMultiThreadEnabled(savedSwitch);
}

} // namespace

#pragma once

#include <cstdint>

#include "engine/composite/layer_stack.h"
#include "engine/geometry/rect.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/page/render_options.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// How the export band loop composites: as the stack's weight chooses (exportsBandsInParallel:
// parallel windows, else band by band, each band's rows in parallel pieces), or forced: band by band on
// the calling thread, in pieces or into windows, for the measurements of that choice and the tests of
// the loops. The multi-thread switch off always means band by band on the calling thread.
enum class EExportBandLoop : uint8_t { chosen, serial, pieces, parallel };

// The export bands go into parallel windows only on a stack heavy enough to pay for them: a
// light band composites in less time than a window takes to fault in its fresh band images,
// and those grow with the page's width alone. Measured on square pages of mixed layers on all
// threads (BM_ExportBandLoop) on an 8-core machine also running other work (load 5), the
// windows took 2 to 2.4 times the band-by-band time with one layer at sides 2048 and 4096 and
// 1.1 times with two at 4096; from four layers they took 0.87 times at 2048^2, 0.89 at 3072^2
// and 0.5 to 0.6 at 4096^2, and with eight or more 0.45 to 0.7 times. At a load of 10 and more
// the four-layer windows of 2048^2 and 3072^2 took 1.5 times: a busy machine moves the bound
// up, a quiet one, where exports usually run, does not. A lighter stack's bands go one by one, each
// band's rows composited in parallel pieces: on four layers 0.3 to 0.4 times the windows' time from 3072^2
// up, 0.4 to 0.9 at 2048^2, on eight 0.6 to 0.8 at every side but once at 2048^2 (load 5 to 10). With
// twelve layers the windows took 0.9 times the pieces' time at 2048^2, 1.6 to 1.8 from 3072^2 up, with 16
// and 20 0.55 to 0.9 times at 2048^2 and 3072^2: the windows start at twelve layers.
inline constexpr int32_t exportParallelMinLayers = 12;
// Visible layers times the page's pixels, below which no stack was measured to gain: four
// layers of a 2048 x 2048 page.
inline constexpr int64_t exportParallelMinLayerPixels = int64_t(4) * 2048 * 2048;
// Whether a stack of that many visible layers on a page of that many pixels pays for the
// parallel windows.
bool exportBandsPayInParallel(int32_t visibleLayers, int64_t pagePixels);
// Whether the export bands are composited in parallel windows when the options leave the
// choice: the multi-thread switch on and the visible layers that are not folders paying for it.
bool exportsBandsInParallel(const TLayerStack& stack);

// What one export's band loop covers: the export rectangle in page pixels (it may reach beyond
// the page), the sheet of crop marks of the rectangle's size drawn over every band (null
// without marks) and how the loop runs.
struct TExportBandRun {
    TRect rect;
    CImageTile<CImage32>* marks = nullptr;
    EExportBandLoop loop = EExportBandLoop::chosen;
};

// Flattened export one band at a time: the page is composited 128 rows at a time; each band of
// the rectangle, top to bottom, goes to the callback, whose non-zero answer stops the export and
// becomes the result. 0 when every band was delivered, -1 for an empty rectangle or when a band
// and -2 when the composite buffer cannot be allocated. Margins show no ink in 1- and 8-bit bands
// and the options' background in 32-bit ones.
using ExportBand1 = int32_t (*)(CImage1& band, void* user);
using ExportBand8 = int32_t (*)(CImage8& band, void* user);
using ExportBand32 = int32_t (*)(CImage32& band, void* user);
int32_t renderExportBands(const TLayerStack& stack, const TRenderOptions& options, const TExportBandRun& run,
                          ExportBand1 callback, void* user);
int32_t renderExportBands(const TLayerStack& stack, const TRenderOptions& options, const TExportBandRun& run,
                          ExportBand8 callback, void* user);
int32_t renderExportBands(const TLayerStack& stack, const TRenderOptions& options, const TExportBandRun& run,
                          ExportBand32 callback, void* user);

} // namespace tolv

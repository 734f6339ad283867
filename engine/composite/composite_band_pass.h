#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/base/parallel_for_each.h"
#include "engine/base/progress.h"
#include "engine/colour/color_management.h"
#include "engine/composite/composite_band.h"
#include "engine/composite/layer_stack.h"
#include "engine/image/image32.h"
#include "engine/material/manga_layer_materials.h"
#include "engine/page/render_options.h"

namespace tolv {

// A band store that takes (n, slot) alone composites band n itself.
template <class Store>
inline constexpr bool bandPasteCompositesItself = std::is_invocable_v<Store&, int32_t, int32_t>;

// The full-resolution bands of one pass over the page, 128 rows each, composited on the parallel
// for-each: every job draws its band into its slot's band image and hands it, on the worker, to
// store(band, n, slot), which must write only what band n owns; a store taking (n, slot) is
// called instead to composite band n itself (in its slot, over the pass's stack).
// A pass holds at most one band image per slot, so its memory is bounded by the bands in flight,
// whatever the page's height. The stack is the pass's (CBandPassStack::stack).
template <class Store>
class CCompositeBandPass {
public:
    static constexpr int32_t bandRows = 128;

    CCompositeBandPass(const TLayerStack& pass, const TRenderOptions& options, int32_t width, Store store)
        : pass_(pass), options_(options), width_(width), store_(store)
    {
    }

    // Bands n of the list, then returns; progress after each group of 12 finished bands.
    void run(const std::vector<int32_t>& bands, ProgressCallback progress)
    {
        if (bands.empty())
            return;
        prepareJobSlots();
        if (options_.colorManaged)
            prepareColourTransforms();
        std::vector<TItem> items(bands.size());
        std::vector<void*> pointers(bands.size());
        for (size_t i = 0; i < bands.size(); ++i) {
            items[i] = {this, bands[i]};
            pointers[i] = &items[i];
        }
        runParallelBatches(job, pointers, progress);
    }

private:
    struct TItem {
        CCompositeBandPass* pass = nullptr;
        int32_t band = 0;
    };

    static void job(TParallelFuncParam* param)
    {
        const auto* item = static_cast<const TItem*>(param->item);
        CCompositeBandPass& pass = *item->pass;
        if constexpr (bandPasteCompositesItself<Store>) {
            pass.store_(item->band, param->slot);
        } else {
            CImage32& image = pass.images_[size_t(param->slot)];
            if ((image.width != pass.width_ || image.height != bandRows) && !image.resize(pass.width_, bandRows))
                return;
            compositePassBand(pass.pass_, image, pass.options_, item->band, 0, param->slot);
            pass.store_(image, item->band, param->slot);
        }
    }

    template <class Image>
    static void giveSlots(Image* image)
    {
        if (image && image->scratchRowCount() < parallelBatchSize)
            image->allocScratchRows(parallelBatchSize);
    }

    // Every tiled image a band reads through its job slot's row buffer gets one per slot, so that
    // no job finds its slot without a buffer and leaves a layer out.
    void prepareJobSlots()
    {
        for (int32_t i = 0; i < pass_.count(); ++i)
            if (const TStackLayer* layer = pass_.at(i)) {
                giveSlots(layer->level32(0));
                giveSlots(layer->image8);
                giveSlots(layer->image1);
                giveSlots(&layer->materials->image);
            }
        for (const TStackOverlay& overlay : pass_.overlays)
            giveSlots(overlay.image);
    }

    // Workers only use transforms built before they start; build what the serial path would.
    void prepareColourTransforms()
    {
        CColorManagement* colour = pass_.colour;
        if (!colour || !colour->isEnabled() || !colour->hasDisplayTransform())
            return;
        if (colour->isCmykView())
            colour->canSoftProof();
    }

    const TLayerStack& pass_;
    const TRenderOptions& options_;
    int32_t width_;
    Store store_;
    std::array<CImage32, parallelBatchSize> images_;
};

} // namespace tolv

/*
 * Rebuilds layer pyramids in two phases, shared 32-bit level reduction and then one finishing job
 * per layer, or leaves the work owed where a layer allows it.
 */
#include "engine/document/layer_pyramids_rebuild.h"

#include "engine/base/parallel_for_each.h"
#include "engine/document/manga_layer.h"
#include "engine/pyramid/image_pyramid.h"

namespace tolv {

namespace {

void layerPyramidFinishJob(TParallelFuncParam* param)
{
    static_cast<CMangaLayer*>(param->item)->rebuildPyramidAfterLevels32();
}

} // namespace

void rebuildLayerPyramids(const std::vector<CMangaLayer*>& layers)
{
    std::vector<CMipmapTile*> pyramids;
    for (CMangaLayer* layer : layers)
        if (CMipmapTile* pyramid = layer->pyramidToRebuild32())
            pyramids.push_back(pyramid);
    // Must finish before the jobs start, as they continue from these levels. Layers without a
    // pyramid to reduce still get a job.
    CMipmapTile::rebuildLevelsOf(pyramids.data(), pyramids.size());
    std::vector<void*> items(layers.begin(), layers.end());
    runParallelForEach(&layerPyramidFinishJob, items, nullptr);
}

void oweLayerPyramids(const std::vector<CMangaLayer*>& layers)
{
    std::vector<CMangaLayer*> now;
    for (CMangaLayer* layer : layers)
        if (!layer->owePyramid())
            now.push_back(layer);
    rebuildLayerPyramids(now);
}

} // namespace tolv

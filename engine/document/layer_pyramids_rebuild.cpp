#include "engine/document/layer_pyramids_rebuild.h"

#include "engine/base/parallel_for_each.h"
#include "engine/document/manga_layer.h"

namespace tolv {

namespace {

void layerPyramidRebuildJob(TParallelFuncParam* param)
{
    static_cast<CMangaLayer*>(param->item)->rebuildPyramid();
}

} // namespace

void rebuildLayerPyramids(const std::vector<CMangaLayer*>& layers)
{
    std::vector<void*> items(layers.begin(), layers.end());
    runParallelForEach(&layerPyramidRebuildJob, items, nullptr);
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

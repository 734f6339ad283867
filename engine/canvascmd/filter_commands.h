#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/page/refresh_flag.h"

namespace tolv {

class CImage8;
class CMangaCanvas;
class CMangaLayer;
template <class TileImage>
class CImageTile;
struct TLayerAttributes;

// The filter steps the Filter menu's commands and dialogs run on the canvas's active layer. Each records its
// own entry and returns the refresh flags of what it changed; nothing when nothing ran or nothing was kept.

// What the filter commands leave to refresh.
namespace FilterRefresh {
// A dialog previewed the active layer's attributes in place: the layer list's entry.
inline constexpr RefreshFlags attributesPreviewed = RefreshFlag::LAYER;
// A filter bar's live change of the active layer's mode or opacity: the layer list laid out again; its result
// applied: the layer list's entry and the navigator's picture, with what the filter step reported.
inline constexpr RefreshFlags barPreview = RefreshFlag::LAYER_R;
inline constexpr RefreshFlags barApplied = RefreshFlag::LAYER | RefreshFlag::NAVI_R;
// A filter without a dialog, ran or not: the whole canvas and the list laid out again.
inline constexpr RefreshFlags directFilter = RefreshFlag::afterStructure;
// What the end of a filter command draws itself: the canvas from a cleared cache, and the changed pixels the
// engine's own views heard of when the filter finished.
inline constexpr RefreshFlags drawnByTheCanvas = RefreshFlag::CHILD | RefreshFlag::CONTENT;
} // namespace FilterRefresh

// One filter step: one entry under the name over the region the filter may change (the selection's content
// bounds, or the whole layer), the work, the finish that folds uniform tiles and redraws the region. A step
// that changed no pixel is taken back (see takeBackUnchangedStep) and reports nothing; one that recorded
// steps of its own beside the filter's keeps them all.
RefreshFlags runLayerFilter(CMangaCanvas& canvas, const std::string& name,
                            const std::function<void(CMangaLayer&)>& work);
// The mask's coverage filled into the active pixel layer in the colour, as one unnamed entry.
RefreshFlags fillLayerFromMask(CMangaCanvas& canvas, uint32_t colour, CImageTile<CImage8>& mask);
// The work inside one group under the name, the active layer's attributes as they were before (when given)
// recorded first; the view's cached levels go with them, and the navigator's picture is made again.
RefreshFlags runFilterGroup(CMangaCanvas& canvas, const std::string& group, const TLayerAttributes* attributesBefore,
                            const std::function<void()>& work);

// The newest entry, when it is the only one recorded since the history stood at before and it covers a region
// of the layer in which no pixel changed, is taken back: true when it was.
bool takeBackUnchangedStep(CMangaCanvas& canvas, uint64_t before, const CMangaLayer& layer);

} // namespace tolv

#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/progress.h"
#include "engine/composite/layer_stack.h"
#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/page/render_options.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Whole-page renderers that composite the page in bands of 128 rows on the parallel
// for-each, each job in its own slot writing only its band of the targets. The targets are
// sized by the caller to the canvas. Progress is reported per band; its answer is ignored.

// 255 where the composited pixel differs from the key colour by more than the options'
// tolerance. With rows given, only the bands that reach rows rows->y .. rows->y + rows->h (both
// ends counted) are rendered.
void renderDocumentToMask8(CImageTile<CImage8>& target, const TLayerStack& stack, const TRenderOptions& options,
                           uint32_t keyColour, const TRect* rows, ProgressCallback progress);

// The composited page copied into target32 and as ink coverage ((255 - luminance) x alpha /
// 255) into target8, each only when given.
void renderDocumentToTargets(CImageTile<CImage32>* target32, CImageTile<CImage8>* target8, const TLayerStack& stack,
                             const TRenderOptions& options, ProgressCallback progress);

// Animation frame entry of the frame list (layer indices, as the animation lists them): the
// frame's layer alone (a folder with its contents) on transparency, and, when the animation
// shows its first frame as a background and that layer is another, the frame drawn over it.
// False when the entry or its layer does not exist (the target is then left as it was).
bool renderAnimationFrame(CImageTile<CImage32>& target, const TLayerStack& stack, const std::vector<int32_t>& frames,
                          int32_t entry, int32_t backgroundIndex);

// renderAnimationFrame for one frame after another, as a player asks for them: the background
// layer is rendered once, for the first frame drawn over it, and kept for the frames after it;
// each frame gives the bytes renderAnimationFrame gives. What it keeps is the page's as it was
// then: clear() after a change to the page's layers.
class CAnimationFrameRenderer {
public:
    bool render(CImageTile<CImage32>& target, const TLayerStack& stack, const std::vector<int32_t>& frames,
                int32_t entry, int32_t backgroundIndex);
    void clear();

private:
    CImageTile<CImage32> background_;
    int32_t backgroundIndex_ = -1;
    CImageTile<CImage32> frame_;
};

} // namespace tolv

/*
 * Holds the setup side of the brush engine: binding a layer, its copy from before the stroke, the
 * selection and the stroke buffers, and resetting script, ribbon and random state. A bind call
 * picks one of three depths and records it in depth_, where 0 stands for nothing bound. Pattern
 * images, canvas data and the buffer offset are stored apart from the binding and survive a
 * rebind. Images are kept as plain pointers, so their owners must keep them alive while the engine
 * uses them.
 */
#include "engine/brush/manga_brush_engine.h"

#include "engine/base/elapsed_clock.h"
#include "engine/base/random.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_stroke_buffers.h"

namespace tolv {

CMangaBrushEngine::CMangaBrushEngine(CMangaTool* tool) : tool_(tool)
{
    resetStrokeState();
}

CMangaBrushEngine::~CMangaBrushEngine()
{
    closeScript();
}

void CMangaBrushEngine::resetBinding()
{
    // Every pointer is cleared along with the depth, so a bind for one depth can't leave images of
    // another behind.
    depth_ = 0;
    target32_ = nullptr;
    undo32_ = nullptr;
    target8_ = nullptr;
    undo8_ = nullptr;
    target1_ = nullptr;
    undo1_ = nullptr;
    selection_ = nullptr;
    coverage8_ = nullptr;
    coverage16_ = nullptr;
    ribbon32_ = nullptr;
    colour64_ = nullptr;
    innerMask_ = nullptr;
    outerMask_ = nullptr;
    blurred32_ = nullptr;
    blurred8_ = nullptr;
}

void CMangaBrushEngine::bindTarget32(CImageTile<CImage32>* target, CImageTile<CImage32>* undoCopy,
                                     CMangaStrokeBuffers* buffers, CImageTile<CImage8>* selection)
{
    // Unbinding comes before the null check, so a failed bind leaves depth 0 instead of the
    // previous target. The selection isn't checked because null is allowed for it.
    resetBinding();
    if (!target || !undoCopy || !buffers)
        return;
    target32_ = target;
    undo32_ = undoCopy;
    selection_ = selection;
    coverage8_ = &buffers->coverage8();
    coverage16_ = &buffers->coverage16();
    ribbon32_ = &buffers->colour32();
    colour64_ = &buffers->colour64();
    innerMask_ = &buffers->firstMask();
    outerMask_ = &buffers->secondMask();
    blurred32_ = &buffers->layer32();
    depth_ = 32;
}

void CMangaBrushEngine::bindTarget8(CImageTile<CImage8>* target, CImageTile<CImage8>* undoCopy,
                                    CMangaStrokeBuffers* buffers, CImageTile<CImage8>* selection)
{
    // The ribbon, colour and 32-bit blur buffers stay null at this depth.
    resetBinding();
    if (!target || !undoCopy || !buffers)
        return;
    target8_ = target;
    undo8_ = undoCopy;
    selection_ = selection;
    coverage8_ = &buffers->coverage8();
    coverage16_ = &buffers->coverage16();
    innerMask_ = &buffers->firstMask();
    outerMask_ = &buffers->secondMask();
    blurred8_ = &buffers->layer8();
    depth_ = 8;
}

void CMangaBrushEngine::bindTarget1(CImageTile<CImage1>* target, CImageTile<CImage1>* undoCopy,
                                    CMangaStrokeBuffers* buffers, CImageTile<CImage8>* selection)
{
    resetBinding();
    if (!target || !undoCopy || !buffers)
        return;
    target1_ = target;
    undo1_ = undoCopy;
    selection_ = selection;
    coverage8_ = &buffers->coverage8();
    coverage16_ = &buffers->coverage16();
    innerMask_ = &buffers->firstMask();
    outerMask_ = &buffers->secondMask();
    depth_ = 1;
}

void CMangaBrushEngine::setBufferOffset(int32_t x, int32_t y)
{
    offsetX_ = x;
    offsetY_ = y;
}

void CMangaBrushEngine::setPatternImages(CImageTile<CImage32>* a, CImageTile<CImage8>* b, CImageTile<CImage1>* c)
{
    pattern32_ = a;
    pattern8_ = b;
    pattern1_ = c;
}

void CMangaBrushEngine::setCanvasInfo(int32_t width, int32_t height, double resolution, double angle)
{
    canvasWidth_ = width;
    canvasHeight_ = height;
    canvasResolution_ = resolution;
    canvasAngle_ = angle;
}

void CMangaBrushEngine::markStrokeStart()
{
    strokeStart_ = uint64_t(elapsedMsec());
}

bool CMangaBrushEngine::canRedudDepth(int32_t kind, int32_t depth)
{
    // Depths 8 and 32 take every kind, even one not listed below; depths other than 1, 8 and 32
    // take none.
    if (depth == 8 || depth == 32)
        return true;
    if (depth != 1)
        return false;
    switch (kind) {
    case kBrushWaterColor:
    case kBrushBlur:
    case kBrushSmudge:
    case kBrushMix:
    case kBrushBitmapWaterColor:
    case kBrushScatterWaterColor:
        return false;
    default:
        return true;
    }
}

void CMangaBrushEngine::resetStrokeState()
{
    scriptTried_ = false;
    ribbonPoints_.clear();
    ribbonLength_ = 0;
    // Each stroke draws its own random sequence from the clock, so a test that sets the clock
    // repeats a stroke exactly.
    seedRandom(uint32_t(elapsedMsec()));
    // Filled after the seeding, since an earlier fill would draw from the previous sequence. The
    // fixed size makes a repeated reset overwrite the entries instead of appending.
    randomTable_.resize(1024);
    for (int32_t& value : randomTable_)
        value = randomValue();
}

} // namespace tolv

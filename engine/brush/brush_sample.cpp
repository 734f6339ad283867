/*
 * Paints a brush preview by running the stroke engine on a private tile layer and then laying that
 * layer over a checkerboard or a transparent ground. renderBrushSample sets up the layer, its undo
 * copy and the stroke buffers, feeds four points to a smoother and draws them in one call;
 * sampleBackground supplies a picture for the kinds that alter existing pixels. For a blur brush
 * on dark, the two functions nest once, with a pen as the inner brush.
 */
#include "engine/brush/brush_sample.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/geometry/display_scale.h"
#include "engine/image/image32.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_stroke_buffers.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/stroke_param.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/tile/image_tile.h"

namespace tolv {

namespace {

// The picture that blur, smudge and mix samples work on.
void sampleBackground(const TBrushInfo& brush, CImage32& picture, uint32_t seed, bool limitSize, int32_t amplitude,
                      bool lightOnDark, double scale)
{
    const int32_t w = picture.width;
    const int32_t h = picture.height;
    if (!lightOnDark) {
        picture.fillChecker(0xffffffffu, 0xff404040u, int32_t(4 * scale));
        return;
    }
    picture.fill(0u);
    // The copy must stop being a blur brush before the nested call, or renderBrushSample would
    // come back here without end.
    if (brush.kind == kBrushBlur) {
        TBrushInfo pen = brush;
        pen.setPenKind();
        pen.size = brush.getSizeAtPressure(0.5);
        renderBrushSample(pen, picture, seed, limitSize, amplitude, lightOnDark, scale);
        return;
    }
    // Five bars, each a tenth of the width, set a fifth of the width apart: for w = 200 they are
    // 20 wide and start at 0, 40, 80, 120 and 160.
    for (int32_t i = 0; i < 5; ++i)
        picture.fillRect(int32_t(w * 0.2 * i), int32_t(h * 0.1), w / 10, int32_t(h * 0.8), 0xffddddddu);
}

} // namespace

std::string renderBrushSample(const TBrushInfo& source, CImage32& target, uint32_t seed, bool limitSize,
                              int32_t amplitude, bool lightOnDark, double scale)
{
    const int32_t w = target.width;
    const int32_t h = target.height;
    if (w <= 0 || h <= 0 || !target.pixelPtr(0, 0))
        return std::string();
    if (scale <= 0)
        scale = uiScale();
    TBrushInfo brush = source;
    CImageTile<CImage32> layer;
    CImageTile<CImage32> undo;
    CMangaStrokeBuffers buffers;
    if (!layer.resize(w, h) || !undo.resize(w, h) || !buffers.resize(w, h))
        return std::string();
    target.fill(0xffffffffu);
    seedRandom(seed);

    if (brush.kind == kBrushEraser) {
        if (lightOnDark) {
            brush.setPenKind();
        } else {
            // Layer and undo get the same content, here and for the picture below, because the
            // engine takes the undo copy as the state before the stroke; blur, for one, reads its
            // source from there.
            layer.fillRect(0, 0, w, h, 0xffb0b0b0u);
            undo.fillRect(0, 0, w, h, 0xffb0b0b0u);
        }
    }
    if (brush.kind == kBrushBlur || brush.kind == kBrushSmudge || brush.kind == kBrushMix) {
        CImage32 picture(w, h);
        sampleBackground(brush, picture, seed, limitSize, amplitude, lightOnDark, scale);
        layer.pasteImage(TLayerBlend(), 0, 0, picture);
        undo.pasteImage(TLayerBlend(), 0, 0, picture);
    }

    std::string error;
    {
        StrokeSmoother smoother;
        smoother.setBrush(&brush);
        CMangaTool tool;
        // Declared after the tool it points to, so it is destroyed before it.
        CMangaBrushEngine engine(&tool);
        engine.markStrokeStart();
        if (lightOnDark) {
            engine.scriptState().foreground = 0xffffffffu;
            engine.scriptState().background = 0xffaaaaaau;
        }
        engine.setCanvasInfo(w, h, 150, 0);
        engine.scriptState().preview = true;

        TStrokeParam param;
        // The size is a diameter, which drawSegment halves, so the limit of h / 2 keeps the stroke
        // within half the height.
        param.size = brush.getSizeAtPressure(1.0);
        if (limitSize)
            param.size = std::min(param.size, double(h / 2));
        param.foreground = lightOnDark ? 0xffffffffu : 0xff000000u;
        param.background = lightOnDark ? 0xff000000u : 0xffffffffu;
        param.opacity = brush.alpha;
        param.pressureGamma = 1.0;
        param.documentStroke = 0;
        param.antialias = 1;
        param.dither = 0;
        param.wholeStroke = 0;

        // For w = 200, h = 100 and amplitude 0, k is 190 and a is 25, which gives the points (9.5,
        // 50), (76, 25), (142.5, 62) and (190, 50). The integer a / 2 makes the lower bend 12,
        // half the upper one.
        const double k = 0.95 * w;
        const int32_t m = h / 2;
        const int32_t a = amplitude != 0 ? amplitude : h / 4;
        const double path[4][3] = {{0.05 * k, double(m), 0.0},
                                   {0.4 * k, double(m - a), 0.6},
                                   {0.75 * k, double(m + a / 2), 1.0},
                                   {k, double(m), 0.0}};
        for (const auto& p : path) {
            TStrokePoint point;
            point.x = p[0];
            point.y = p[1];
            point.pressure = p[2];
            smoother.addPoint(point, 1.0, true, false);
        }

        engine.setKind(brush.kind);
        engine.bindTarget32(&layer, &undo, &buffers, nullptr);
        engine.scriptState().sample = true;
        TRect out;
        // Indices 0 to 3 take in the three spans between the four points, and starting at 0 makes
        // the engine reset its stroke state.
        engine.drawSegment(smoother, out, param, 0, 3);
        engine.scriptState().sample = false;
        if (brush.kind == kBrushScript) {
            engine.callScriptLast(smoother, param, path[3][0], path[3][1], path[3][2]);
            engine.scriptState().preview = false;
            // The text has to be fetched here, while the engine still exists.
            error = engine.errorText();
        }
    }

    // The target gets its final background only now: the stroke lies on the separate layer with
    // its own alpha and is blended over it.
    if (lightOnDark)
        target.fill(0u);
    else
        target.fillChecker(0xffffffffu, 0xffe8e8e8u, int32_t(5 * scale));
    TLayerBlend over;
    over.op = PASTE_NORMAL_ALPHA;
    over.blendImage(target, 0, 0, layer);
    return error;
}

} // namespace tolv

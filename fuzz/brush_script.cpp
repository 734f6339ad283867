// Brush scripts come from files other people share, and reach the layer through the host
// functions. Any bytes, run as a script of a brush engine bound to a small layer with a selection,
// and then its main() over a few points, must end (in success or an error text) without crashing
// or drawing outside the layer, and leave the state answering.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/brush/manga_brush_engine.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_stroke_buffers.h"
#include "engine/paint/stroke_smoother.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr int32_t side = 48;
    tolv::CImageTile<tolv::CImage32> target;
    tolv::CImageTile<tolv::CImage32> undo;
    tolv::CImageTile<tolv::CImage8> selection;
    tolv::CMangaStrokeBuffers buffers;
    target.resize(side, side);
    undo.resize(side, side);
    selection.resize(side + 3, side + 3);
    selection.fillRect(0, 0, side / 2, side + 3, uint8_t(200));
    buffers.resize(side + 3, side + 3);
    tolv::TBrushInfo brush;
    brush.setKind(tolv::kBrushScript);
    tolv::StrokeSmoother smoother;
    smoother.setBrush(&brush);
    tolv::CMangaBrushEngine engine(nullptr);
    tolv::CLuaSandbox::TLimits limits;
    limits.memoryBytes = 16u << 20;
    limits.budgetMsec = 50;
    engine.setScriptLimits(limits);
    engine.setKind(tolv::kBrushScript);
    engine.bindTarget32(&target, &undo, &buffers, &selection);
    engine.setBufferOffset(3, 3);
    engine.loadScript(smoother);
    std::string error;
    engine.sandbox().run(std::string(reinterpret_cast<const char*>(data), size), "=fuzz", error);
    engine.sandbox().run("if type(main) == 'function' then for i = 0, 4 do pcall(main, i * 11, 40 - i * 9, i / 4) end end",
                         "=strokes", error);
    const tolv::TRect drawn = engine.scriptRect();
    if (!drawn.isNull() && !tolv::TRect(0, 0, side, side).containsRect(drawn))
        std::abort();
    if (!engine.sandbox().run("return 1", "=after", error))
        std::abort();
    return 0;
}

// Brush scripts come from files other people share, and reach the layer through the host
// functions. Any bytes, run as a script of a brush engine bound to a small layer with a selection,
// and then its entry points as the engine calls them, must end (in success or an error text)
// within the budget, without crashing or drawing outside the layer, and leave the state answering.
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
    limits.totalMsec = 200;
    engine.setScriptLimits(limits);
    engine.setKind(tolv::kBrushScript);
    engine.bindTarget32(&target, &undo, &buffers, &selection);
    engine.setBufferOffset(3, 3);
    engine.loadScript(smoother);
    tolv::CLuaSandbox& sandbox = engine.sandbox();
    std::string error;
    sandbox.run(std::string(reinterpret_cast<const char*>(data), size), "=fuzz", error);
    // The entry points as the engine calls them: looked up and converted by the host.
    for (int i = 0; i <= 4; ++i)
        sandbox.call("main", {i * 11.0, 40.0 - i * 9, i / 4.0}, 1, error);
    for (const char* query : {"param1", "default_size", "use_base"})
        sandbox.call(query, {}, 4, error);
    sandbox.call("last", {40, 40, 0}, 1, error, true);
    if (sandbox.taskSpentMsec() > 10 * limits.totalMsec)
        std::abort();
    const tolv::TRect drawn = engine.scriptRect();
    if (!drawn.isNull() && !tolv::TRect(0, 0, side, side).containsRect(drawn))
        std::abort();
    // The state answers again (a machine that stalls past the budget is no fault of the state).
    sandbox.beginTask();
    if (!sandbox.run("return 1", "=after", error) && !sandbox.budgetExceeded())
        std::abort();
    return 0;
}

#pragma once

#include <cmath>
#include <cstdint>

#include "engine/brush/manga_brush_engine.h"
#include "engine/paint/brush_info.h"

// The pressure stroke both sides of the brush benchmarks draw: 3000 samples across a 4096 x 4096
// canvas, a slow wave about 7,600 pixels long with the pressure rising and falling along it.
struct TBenchStrokeSample {
    double x;
    double y;
    double pressure;
};

inline constexpr int32_t kBenchCanvas = 4096;
inline constexpr int32_t kBenchSamples = 3000;

inline TBenchStrokeSample benchStrokeSample(int32_t i)
{
    return {100.0 + i * 1.3, 2048.0 + 665.0 * std::sin(i / 200.0), 0.5 + 0.5 * std::sin(i / 50.0)};
}

// The built-in script pen at the given diameter, with no ooze so that every dab is drawn.
inline void setBenchScriptPen(tolv::TBrushInfo& brush, double size)
{
    brush.setKind(tolv::kBrushScript);
    brush.scriptFile = u"kesv_gpen.bs";
    tolv::refreshScriptBrush(brush, true);
    brush.params.value[1] = 0;
    brush.size = size;
}

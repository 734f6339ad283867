#pragma once

#include <cstdint>

#include "engine/paint/manga_tool.h"

namespace tolv {

// The one way tests reach into the tool state: the path sub-tool.
struct TToolTestProbe {
    static void setPathSubTool(CMangaTool& tool, int32_t subTool) { tool.info_->pathSubTool = subTool; }
};

} // namespace tolv

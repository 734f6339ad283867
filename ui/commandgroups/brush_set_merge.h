#pragma once

#include <vector>

#include "engine/paint/brush_info.h"
#include "engine/uiview/brush_list_view.h"

// A downloaded brush set meets the local one: replaced (full sync) or appended. Appending shifts the
// downloaded brushes' groups past the local groups, lists the downloaded groups after the local ones and
// keeps grouped brushes before ungrouped: the local grouped ones, the downloaded grouped ones, then the
// rest of each list in the same order.
enum class BrushSetMerge { replace, append };

void mergeBrushSet(std::vector<tolv::BrushGroup>& groups, std::vector<tolv::TBrushInfo>& brushes,
                   std::vector<tolv::BrushGroup> downloadedGroups, std::vector<tolv::TBrushInfo> downloadedBrushes,
                   BrushSetMerge merge);

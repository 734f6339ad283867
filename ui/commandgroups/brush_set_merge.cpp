/*
 * Combines a downloaded brush set with the local one in place, keeping brushes matched to their
 * groups.
 */
#include "ui/commandgroups/brush_set_merge.h"

#include <algorithm>
#include <iterator>

void mergeBrushSet(std::vector<tolv::BrushGroup>& groups, std::vector<tolv::TBrushInfo>& brushes,
                   std::vector<tolv::BrushGroup> downloadedGroups, std::vector<tolv::TBrushInfo> downloadedBrushes,
                   BrushSetMerge merge)
{
    if (merge == BrushSetMerge::replace) {
        groups = std::move(downloadedGroups);
        brushes = std::move(downloadedBrushes);
        return;
    }
    // The count is taken before the groups are joined: with 3 local groups, a downloaded brush in
    // group 1 moves to 4. Negative groups mean ungrouped and stay.
    const int32_t shift = int32_t(groups.size());
    for (tolv::TBrushInfo& brush : downloadedBrushes)
        if (brush.group >= 0)
            brush.group += shift;
    groups.insert(groups.end(), std::make_move_iterator(downloadedGroups.begin()),
                  std::make_move_iterator(downloadedGroups.end()));
    const auto ungrouped = [](const tolv::TBrushInfo& brush) { return brush.group < 0; };
    // Each list is cut at its first ungrouped brush, which relies on grouped ones coming first.
    // Without ungrouped brushes the second part is empty.
    const auto localSplit = std::find_if(brushes.begin(), brushes.end(), ungrouped);
    const auto downloadedSplit = std::find_if(downloadedBrushes.begin(), downloadedBrushes.end(), ungrouped);
    std::vector<tolv::TBrushInfo> merged;
    merged.reserve(brushes.size() + downloadedBrushes.size());
    merged.insert(merged.end(), brushes.begin(), localSplit);
    merged.insert(merged.end(), downloadedBrushes.begin(), downloadedSplit);
    merged.insert(merged.end(), localSplit, brushes.end());
    merged.insert(merged.end(), downloadedSplit, downloadedBrushes.end());
    brushes = std::move(merged);
}

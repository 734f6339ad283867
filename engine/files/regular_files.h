#pragma once

#include <QString>

#include <functional>

namespace tolv {

// Deletes the regular files directly in the folder, except those whose names keep accepts. Sub-folders,
// links and other entries stay, and a folder that is itself a link is left alone, so that nothing
// outside it is ever touched. Failures are ignored.
void deleteRegularFilesIn(const QString& folder, const std::function<bool(const QString& name)>& keep = {});

// Removes the empty sub-folders directly in the folder (links are not followed); a sub-folder that
// holds anything, even only folders, stays.
void removeEmptySubfolders(const QString& folder);

} // namespace tolv

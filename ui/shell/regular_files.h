#pragma once

#include <QString>

// Deletes the regular files directly in the folder. Sub-folders, links and other entries stay, and a
// folder that is itself a link is left alone, so that nothing outside it is ever touched. Failures
// are ignored.
void deleteRegularFilesIn(const QString& folder);

// Removes the empty sub-folders directly in the folder (links are not followed); a sub-folder that
// holds anything, even only folders, stays.
void removeEmptySubfolders(const QString& folder);

#pragma once

#include <QString>

// Deletes the regular files directly in the folder. Sub-folders, links and other entries stay, and a
// folder that is itself a link is left alone, so that nothing outside it is ever touched. Failures
// are ignored.
void deleteRegularFilesIn(const QString& folder);

#pragma once

namespace tolv {

// Process-wide flag held while a long edit command runs (and while the annotation detail panel is
// shown): edit commands and the main window's coarse timers do nothing while it is set. False at
// start; GUI thread only.
bool isEditBusy();
void setEditBusy(bool busy);

} // namespace tolv

#pragma once

#include <cstdint>

namespace tolv {

class CMangaDocument;

// Brings levels 1..lastLevel of every layer's display pyramid current where stroke segments left
// them owed, and runs the whole rebuilds a file read left owed (CMangaLayer::owePyramid). Readers
// of a reduced level call it before reading, on one thread: it writes levels.
void settleLayerLevels(CMangaDocument& document, int32_t lastLevel);

} // namespace tolv

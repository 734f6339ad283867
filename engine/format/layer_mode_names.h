#pragma once

#include <string>

namespace tolv {

// The words a layer's blend mode and a vector layer's anti-aliasing mode are stored as. Words match
// exactly (same bytes, same case); an unknown word, the empty one included, reads as normal
// blending and as each object's own anti-aliasing.
std::string blendModeToName(int mode);
int blendModeFromName(std::string name);
std::string aaModeToName(int mode);
int aaModeFromName(std::string name);

} // namespace tolv

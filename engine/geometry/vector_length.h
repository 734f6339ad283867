#pragma once

namespace tolv {

// Scales the vector (dx, dy) in place to the length |length|, keeping its direction: length 0
// gives (0, 0); the zero vector stays as it is.
void setVectorLength(double& dx, double& dy, double length);

} // namespace tolv

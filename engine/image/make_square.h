#pragma once

namespace tolv {

// Constrains a drag to a square: the smaller magnitude of dx and dy is raised to the larger, keeping
// its sign, except that a zero counts as negative.
void makeSquare(double& dx, double& dy);

} // namespace tolv

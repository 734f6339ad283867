#pragma once

namespace tolv {

// (dx, dy) is normalised in place, and the angle (radians) turned by pi when its direction has a
// positive dot product with it; the angle is not wrapped.
void alignAngleToward(double& dx, double& dy, double& angle);

} // namespace tolv

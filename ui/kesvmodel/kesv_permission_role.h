#pragma once

// The requester's role on a team-owned cloud resource, as the service names it in "requesterPermission",
// and the role an action asks for. The values are ordered: a higher role holds every right of the lower
// ones, and the checks compare them as numbers.
namespace Kesv {

enum class PermissionRole : int { none = 0, reader = 1, writer = 2, moderator = 3, admin = 4, owner = 5 };

} // namespace Kesv

#pragma once

// The requester's roles on a cloud resource that the cloud dialogs check (`Kesv::PermissionMixin` counts
// 1 reader to 5 owner; a higher role holds every right of the lower ones).
inline constexpr int writerRole = 2;
inline constexpr int moderatorRole = 3;

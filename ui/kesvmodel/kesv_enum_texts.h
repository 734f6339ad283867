#pragma once

#include <QString>

#include <array>

// The names the user reads for the cloud enumerations. The artwork types (1 illustration ... 6
// material), one and several, give an empty text for any other value.
namespace Kesv {

QString artworkTypeDisplayText(int type);
QString artworkTypeDisplayText2(int type);
// The long names of the comic item types (1 page ... 10 spine, covers by their sides); "Other" for any
// other value.
QString comicItemTypeDisplayText(int type);
// The short names of the comic item types ("1st Cover" where the long name says which side); "Other" for
// any other value.
QString comicItemTypeShortText(int type);
// The comic item types in the order the lists offer them: pages first, the covers by side, "Other" last.
inline constexpr std::array<int, 10> comicItemTypeListOrder = {1, 2, 4, 5, 6, 7, 8, 9, 10, 3};
// The colour modes 1 full colour, 2 grey, 3 black and white; an empty text for any other value.
QString colorModeDisplayText(int mode);
// The version states 1 uploading, 2 preparing, 3 rejected, 4 ready; an empty text for any other value.
QString versionStatusDisplayText(int status);
// The names of the two document types the service keeps for the program, compared in lower case; any
// other MIME type comes back unchanged.
QString contentTypeDisplayText(const QString& mime);

} // namespace Kesv

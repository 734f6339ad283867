#pragma once

#include <QString>

// The names the user reads for the cloud enumerations. The artwork types (1 illustration ... 6
// material), one and several, give an empty text for any other value.
namespace Kesv {

QString artworkTypeDisplayText(int type);
QString artworkTypeDisplayText2(int type);
// The long names of the comic item types (1 page ... 10 spine, covers by their sides); "Other" for any
// other value.
QString comicItemTypeDisplayText(int type);
// The colour modes 1 full colour, 2 grey, 3 black and white; an empty text for any other value.
QString colorModeDisplayText(int mode);

} // namespace Kesv

#pragma once

#include <QString>

// The names the user reads for the artwork types (1 illustration ... 6 material), one and several;
// an empty text for any other value.
namespace Kesv {

QString artworkTypeDisplayText(int type);
QString artworkTypeDisplayText2(int type);

} // namespace Kesv

#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/io/psd_source.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// The channels of an RGB layer record (0 red, 1 green, 2 blue, -1 alpha; -2 a user mask, passed
// over; any other id decoded and not used) decoded row by row into the rectangle of image, whose
// pixels around it in the tiles it meets are 0: every row of every channel into a row of its
// own, then the pixels put together once, each byte from the last channel of its id and 0 where
// no channel has it; opaque makes every alpha 255. sources hold each channel's bytes from its
// compression word on, ids their ids. False, with the image holding some rows, when a channel is
// neither plain nor PackBits or its data do not decode to the record's rows: the caller then reads
// the channels one by one, which tells why.
bool readPsdRgbRows(std::vector<CPsdSource>& sources, const std::vector<int16_t>& ids, CImageTile<CImage32>& image,
                    const TRect& rect, bool opaque);

} // namespace tolv

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/progress.h"
#include "engine/format/save_load_options.h"

class TiXmlElement;

namespace tolv {

class CMangaDocument;
class CMangaLayer;
class CPackReader;
class CPackWriter;

// The "type" word of a layer kind; empty for the 64-bit work layer, which is not stored.
std::string layerKindName(int32_t kind);

// Streams the layer's pixels as a stored chunk holding a tile list (zlib or FastLZ tiles as the
// option says): the 32-bit image of 32-bit and text layers, the 8- and 1-bit images of those kinds.
// Other kinds, and an option without layer pixels, write nothing and succeed.
bool writeLayerPixelChunk(CPackWriter& writer, const std::string& name, CMangaLayer& layer, const TSaveOption& option);

// Appends the "Layer" element of layer index to layers and writes its chunks. Uniform tiles of a
// pixel layer are folded into fills first. False when a chunk cannot be written.
bool writeLayerXml(TiXmlElement* layers, CPackWriter& writer, CMangaLayer& layer, int32_t index,
                   const TSaveOption& option);

// Creates and fills at most one layer from the "Layer" element with index i; elements of no known
// kind, without a size in 1..32760 or beyond the layer limit are passed over. A pixel chunk that is
// missing or does not decode leaves the layer empty and its name in the option's unreadable list.
// A 32-bit, 1-bit or text layer given pixels is added to levelsToBuild: the caller builds the
// levels of all of them at once or leaves them owed to their first reader (oweLayerPyramids).
void readLayerXml(CMangaDocument& document, const TiXmlElement* element, int32_t i, CPackReader& reader,
                  TLoadOption& option, std::vector<CMangaLayer*>& levelsToBuild);

} // namespace tolv

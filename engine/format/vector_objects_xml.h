#pragma once

#include <string>

#include "engine/base/progress.h"

class TiXmlElement;

namespace tolv {

class CMangaLayer;
class CPackReader;
class CPackWriter;

// The objects of a vector layer as "S" children of its element, in list order. The pixels of image
// and text objects go into zlib chunks named prefix + the object's index, as row lists. Without a
// writer no chunk and no "bin" are written. False when an image cannot be serialised or written.
// The row lists are read through the images' row buffers, hence the layer is not const.
bool writeVectorObjectsXml(CMangaLayer& layer, TiXmlElement* parent, CPackWriter* writer, const std::string& prefix);

// Appends one object per "S" child (at most 1024 in the list). Without a reader, or without its
// chunk, an image object gets no image and a text object is rendered from its settings. An element
// holding a number that does not convert keeps what was read before it.
bool readVectorObjectsXml(CMangaLayer& layer, const TiXmlElement* element, CPackReader* reader,
                          const std::string& prefix, ProgressCallback progress);

} // namespace tolv

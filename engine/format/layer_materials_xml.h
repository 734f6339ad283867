#pragma once

#include <string>

class TiXmlElement;

namespace tolv {

class CMangaLayer;
class CPackReader;
class CPackWriter;

// The materials placed on a layer as "Material" children of its element, in list order: pictures
// ("bitmap", their pixels a zlib chunk named prefix + index holding a row list), rectangle frames
// ("frameRect") and polygon frames ("framePoly"). False when a picture cannot be written.
bool writeLayerMaterialsXml(CMangaLayer& layer, TiXmlElement* element, CPackWriter& writer, const std::string& prefix);

// Adds one material per known "Material" child, then renders the layer's material image once. A
// picture without a readable chunk is added as a single transparent pixel; a number that does not
// convert reads as its default.
void readLayerMaterialsXml(CMangaLayer& layer, const TiXmlElement* element, CPackReader& reader,
                           const std::string& prefix);

} // namespace tolv

#pragma once

class TiXmlElement;

namespace tolv {

struct TComicFrameSettings;

// Reads the seven frame attributes of a comic frame object. An absent size reads as 0, "open" is
// true only for exactly "true", an absent "openOffset" reads as 0. A size that is not a number
// raises boost::bad_lexical_cast, with the fields read before it assigned and the rest unchanged.
void readComicFrameXml(const TiXmlElement* element, TComicFrameSettings& settings);

// The same attributes in the order the object list writes them.
void writeComicFrameXml(TiXmlElement* element, const TComicFrameSettings& settings);

} // namespace tolv

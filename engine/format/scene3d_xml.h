#pragma once

class TiXmlElement;

namespace tolv {

class CMangaVector;

// The 3D scene of a scene object (kind 31) inside its "S" element: the view rectangle and the
// camera's flags as attributes, then the children "ObjectCount" (the name counters), "Camera"
// (the view) and "Objects" (one "Object" per scene object; meshes with their vertices and faces).
void writeScene3DXml(TiXmlElement* element, const CMangaVector& object);
// Makes the object a scene object with a new scene read from the element. Numbers that do not
// convert raise boost::bad_lexical_cast with what was read before kept.
void readScene3DXml(const TiXmlElement* element, CMangaVector& object);

} // namespace tolv

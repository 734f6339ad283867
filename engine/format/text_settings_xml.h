#pragma once

class TiXmlElement;

namespace tolv {

struct TTextStyle;

// The text settings of a text layer or text object: font, unit, sizes and margins, flags,
// alignment, edge and rotation as attributes, and one "Line" child per text line. The text colour
// and anti-aliasing flag are not among them.
//
// Reading never fails. Words it does not know leave unit and alignment as they were; a size,
// margin, edge width, rotation or edge-round value that is not a number ends the reading of that
// group there (what was read stays) and the lines are still read. Lines are appended to those the
// style already holds.
void readTextXml(const TiXmlElement* element, TTextStyle& style);
void writeTextXml(TiXmlElement* element, const TTextStyle& style);

} // namespace tolv

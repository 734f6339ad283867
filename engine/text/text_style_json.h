#pragma once

#include <string>

namespace tolv {

struct TTextStyle;

// The style as one compact JSON object (the text dialog's presets): the font family, the font
// name, the flags, sizes, resolution, alignment, colours, edge and turn; not the lines, the
// charset or the engine. Keys in byte order.
void textStyleToJson(const TTextStyle& style, std::string& out);

// Reads that object from UTF-8 text into the style. Every key must be there with its type; values
// are held to the text dialog's ranges. False, with the style unchanged, for anything else. The
// lines and the engine are never touched.
bool textStyleFromJson(TTextStyle& style, const std::string& text);

} // namespace tolv

#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tolv {

class CImage32;
class CTextEngineBase;

// The text of a text layer or text object and how it is set: font, flags, sizes, margins,
// colours, edge and the lines themselves. Copied whole with the layer or object that holds it.
struct TTextStyle {
    std::u16string fontName;
    int32_t fontChoice = 0;
    uint8_t bold = 0;
    uint8_t italic = 0;
    uint8_t strikeOut = 0;
    uint8_t underLine = 0;
    uint8_t vertical = 0;
    // 0 points, 1 pixels.
    int32_t sizeUnit = 0;
    double charSize = 10.0;
    double charMargin = 0.0;
    double lineMargin = 0.0;
    int32_t dpi = 350;
    // 0 top, 1 centre, 2 bottom or right.
    int32_t align = 0;
    uint8_t aa = 1;
    // 0xAARRGGBB of the text and of its edge.
    uint32_t color = 0xff000000u;
    uint32_t edgeColor = 0xffffffffu;
    // Edge width in pixels; 0 is no edge.
    int32_t edgePixel = 0;
    uint8_t edgeRound = 0;
    // Radians.
    double rot = 0.0;
    std::vector<std::u16string> lines;
    // The engine that renders the style again; not owned, null for the local fonts.
    CTextEngineBase* textEngine = nullptr;

    // A font chosen by name starts with the first face of that name.
    void setFontName(std::u16string name, int32_t choice = 0)
    {
        fontName = std::move(name);
        fontChoice = choice;
    }
    void addLine(std::u16string text) { lines.push_back(std::move(text)); }
    int lineCount() const { return static_cast<int>(lines.size()); }
    const std::u16string& line(int index) const { return lines[static_cast<size_t>(index)]; }

    // Sizes the target to the text set at the resolution (dpi) and draws it there in the text
    // colour on transparency: the lines one under the other, left-aligned, in the matched font.
    // False, with the target a single transparent pixel, when there is nothing to draw or no
    // font.
    bool render(CImage32& target, int32_t dpi) const;
};

} // namespace tolv

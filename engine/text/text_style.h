#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolv {

class CFontFamilyBase;
class CImage1;
class CImage32;
class CTextEngineBase;

// Everything that describes a text: its lines, the font, size and unit, spacing, alignment, the
// font flags, columns, smoothing, the colours, the edge and the turn. Text layers and the text
// objects of vector layers hold one; it renders itself through its text engine.
struct TTextStyle {
    // Size units of charSize, charMargin and lineMargin.
    enum SizeUnit : int { unitPoints = 0, unitPixels = 1 };
    // Alignment of the lines: start (left, or top in columns), centre, end.
    enum Align : int { alignStart = 0, alignCentre = 1, alignEnd = 2 };
    // Sizes given in points are held to this many pixels, whatever the resolution.
    static constexpr double maxPointPixels = 512.0;

    std::u16string fontName;
    // The font's character set; set with fontName.
    int charset = 0;
    // The family looked up for fontName, kept so the next render skips the look-up; not owned.
    CFontFamilyBase* fontFamily = nullptr;
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
    bool underLine = false;
    // Columns from right to left.
    bool vertical = false;
    int sizeUnit = unitPoints;
    double charSize = 10.0;
    // Extra space after every character and after every line; negative moves them closer.
    double charMargin = 0.0;
    double lineMargin = 0.0;
    // Resolution for points; rendering uses the document's instead.
    uint32_t dpi = 350;
    int align = alignStart;
    bool aa = true;
    // 0xAARRGGBB of the text and of its edge.
    uint32_t color = 0xFF000000u;
    uint32_t edgeColor = 0xFFFFFFFFu;
    // Edge width in pixels; 0 is no edge, never negative.
    int edgePixel = 0;
    // Radians; positive turns the text clockwise on the screen.
    double rot = 0.0;
    // Round edge corners (grown by a disc) in place of square ones.
    bool edgeRound = false;
    std::vector<std::u16string> lines;
    // The engine that renders the style; null is the default engine. Not owned.
    CTextEngineBase* engine = nullptr;

    // Names the font and forgets the cached family.
    void setFontName(std::u16string name, int fontCharset);
    // Takes the family's name and charset; a family that forces columns turns columns on.
    void setFamily(CFontFamilyBase* family);
    // The cached family, else the engine's family of fontName, else the engine's default family
    // (null only when the engine knows no font).
    CFontFamilyBase* family() const;
    CTextEngineBase* textEngine() const;

    void addLine(std::u16string text) { lines.push_back(std::move(text)); }
    // index must be below lineCount.
    std::u16string line(int index) const { return lines[size_t(index)]; }
    int lineCount() const { return int(lines.size()); }
    std::u16string firstLine() const { return lines.empty() ? std::u16string() : lines.front(); }
    std::u16string joinedText(const std::u16string& separator) const;

    // A size in this style's unit as pixels at the resolution; points are held to maxPointPixels.
    double toPixels(double value, double atDpi) const;
    // A size in this style's unit as points at the resolution (0 for pixels at resolution 0).
    double toPoints(double value, double atDpi) const;

    // The text in colour with its edge, columns and turn, the image sized to it, rendered at the
    // given resolution in place of the stored one. False, with the image a single transparent
    // pixel, when there is no font or the text would not fit an image.
    bool render(CImage32& out, uint32_t atDpi) const;
    // The text as a 1-bit mask without colour, edge or turn. The engines that draw no mask leave
    // the image as it is and answer false.
    bool renderMask(CImage1& out, uint32_t atDpi) const;
};

} // namespace tolv

/*
 * Saves a text style as a JSON object and reads it back. Writing resolves the font family through
 * the style and fills a map that is serialized at the end. Reading parses within size and depth
 * limits, then takes the family, the font name, and the flags and numbers, with the numbers
 * brought into range. The results gather in a copy of the style that replaces the caller's only
 * after every step has succeeded, so steps that can fail must stay ahead of that assignment.
 */
#include "engine/text/text_style_json.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include <picojson.h>

#include "engine/base/utf_convert.h"
#include "engine/colour/bounded_json.h"
#include "engine/text/font_family.h"
#include "engine/text/text_limits.h"
#include "engine/text/text_style.h"

namespace tolv {

namespace {

// A stored style is a few hundred bytes; anything far larger is not one.
constexpr size_t styleJsonMaxBytes = size_t(1) << 16;
constexpr size_t styleJsonMaxDepth = 100;

// A number cut toward zero into the range (JSON numbers here are finite).
int64_t styleJsonCut(double value, double low, double high)
{
    // Clamping comes before the cast because converting a double outside the int64_t range is
    // undefined, so low and high must themselves fit. With the range 0 to 1, 7.0 gives 1 and -0.5
    // gives 0.
    return int64_t(std::clamp(std::trunc(value), low, high));
}

// Typed look-ups in one JSON object. flag and number answer false and leave out as it was when the
// key is missing or holds another type. Only a reference is kept, so the object must outlive the
// reader.
class TStyleJsonReader {
public:
    explicit TStyleJsonReader(const picojson::object& root) : root_(root) {}

    const picojson::value* member(const char* key) const
    {
        const auto it = root_.find(key);
        return it == root_.end() ? nullptr : &it->second;
    }
    bool flag(const char* key, bool& out) const
    {
        const picojson::value* v = member(key);
        if (!v || !v->is<bool>())
            return false;
        out = v->get<bool>();
        return true;
    }
    bool number(const char* key, double& out) const
    {
        const picojson::value* v = member(key);
        if (!v || !v->is<double>())
            return false;
        out = v->get<double>();
        return true;
    }
    // The library's text form of a member: a missing one reads "null".
    std::u16string text(const char* key) const
    {
        const picojson::value* v = member(key);
        // to_str also turns other types into text, so the number 5 reads as "5" and there is no
        // failure to report.
        return utf8ToUtf16(v ? v->to_str() : std::string("null"));
    }

private:
    const picojson::object& root_;
};

bool styleJsonReadFamily(const TStyleJsonReader& root, CFontFamilyBase*& family)
{
    const picojson::value* value = root.member("fontFamily");
    if (!value || !value->is<picojson::object>())
        return false;
    const TStyleJsonReader members(value->get<picojson::object>());
    double charset = 0.0;
    bool forceColumn = false;
    // Both are checked before internFontFamily runs, so an object that lacks either never reaches
    // it.
    if (!members.number("charset", charset) || !members.flag("forceColumn", forceColumn))
        return false;
    family = internFontFamily(
        members.text("name"), members.text("displayName"),
        int(styleJsonCut(charset, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())), forceColumn);
    return true;
}

bool styleJsonReadFields(const TStyleJsonReader& root, TTextStyle& s)
{
    double sizeUnit = 0, charSize = 0, charMargin = 0, lineMargin = 0, dpi = 0, align = 0;
    double color = 0, edgeColor = 0, edgePixel = 0, rot = 0;
    // The flags go straight into s while the chain runs, so a false return can leave s partly
    // changed; the caller passes a copy. Numbers wait in locals until all the keys are known to be
    // there.
    if (!root.flag("bold", s.bold) || !root.flag("italic", s.italic) || !root.flag("strikeOut", s.strikeOut)
        || !root.flag("underLine", s.underLine) || !root.flag("vertical", s.vertical)
        || !root.number("sizeUnit", sizeUnit) || !root.number("charSize", charSize)
        || !root.number("charMargin", charMargin) || !root.number("lineMargin", lineMargin) || !root.number("dpi", dpi)
        || !root.number("align", align) || !root.flag("aa", s.aa) || !root.number("color", color)
        || !root.number("edgeColor", edgeColor) || !root.number("edgePixel", edgePixel) || !root.number("rot", rot)
        || !root.flag("edgeRound", s.edgeRound))
        return false;
    s.sizeUnit = int(styleJsonCut(sizeUnit, TTextStyle::unitPoints, TTextStyle::unitPixels));
    s.charSize = std::clamp(charSize, textMinCharSize, textMaxCharSize);
    s.charMargin = std::clamp(charMargin, -textMaxMargin, textMaxMargin);
    s.lineMargin = std::clamp(lineMargin, -textMaxMargin, textMaxMargin);
    s.dpi = uint32_t(styleJsonCut(dpi, textMinDpi, textMaxDpi));
    s.align = int(styleJsonCut(align, TTextStyle::alignStart, TTextStyle::alignEnd));
    // Colours are read as 64-bit integers whose low 32 bits count.
    constexpr double int64Low = -9223372036854775808.0;
    constexpr double int64High = 9223372036854774784.0; // the largest double below 2^63
    // A colour given as unsigned, 4278190080, and the same one given as signed, -16777216, both
    // end as 0xFF000000, because the conversion to uint32_t keeps the low 32 bits.
    s.color = uint32_t(uint64_t(styleJsonCut(color, int64Low, int64High)));
    s.edgeColor = uint32_t(uint64_t(styleJsonCut(edgeColor, int64Low, int64High)));
    s.edgePixel = int(styleJsonCut(edgePixel, 0, textMaxEdgePixels));
    // Any number of whole turns is the same turn.
    s.rot = std::fmod(rot, 2.0 * std::numbers::pi);
    return true;
}

} // namespace

void textStyleToJson(const TTextStyle& style, std::string& out)
{
    picojson::object family;
    // family() may fall back to the engine's default, so the family written here can differ from
    // the fontName written below.
    if (const CFontFamilyBase* f = style.family()) {
        family["name"] = picojson::value(utf16ToUtf8(f->name));
        family["displayName"] = picojson::value(utf16ToUtf8(f->displayName));
        family["charset"] = picojson::value(double(f->charset));
        family["forceColumn"] = picojson::value(f->forceColumn);
    } else {
        // No font known at all: the style's own name stands for the family.
        family["name"] = picojson::value(utf16ToUtf8(style.fontName));
        family["displayName"] = picojson::value(utf16ToUtf8(style.fontName));
        family["charset"] = picojson::value(double(style.charset));
        family["forceColumn"] = picojson::value(false);
    }
    // picojson's object is a std::map, so the keys come out sorted whatever order they are set in.
    picojson::object o;
    o["fontFamily"] = picojson::value(family);
    o["fontName"] = picojson::value(utf16ToUtf8(style.fontName));
    o["bold"] = picojson::value(style.bold);
    o["italic"] = picojson::value(style.italic);
    o["strikeOut"] = picojson::value(style.strikeOut);
    o["underLine"] = picojson::value(style.underLine);
    o["vertical"] = picojson::value(style.vertical);
    o["sizeUnit"] = picojson::value(double(style.sizeUnit));
    o["charSize"] = picojson::value(style.charSize);
    o["charMargin"] = picojson::value(style.charMargin);
    o["lineMargin"] = picojson::value(style.lineMargin);
    o["dpi"] = picojson::value(double(style.dpi));
    o["align"] = picojson::value(double(style.align));
    o["aa"] = picojson::value(style.aa);
    o["color"] = picojson::value(double(style.color));
    o["edgeColor"] = picojson::value(double(style.edgeColor));
    o["edgePixel"] = picojson::value(double(style.edgePixel));
    o["rot"] = picojson::value(style.rot);
    o["edgeRound"] = picojson::value(style.edgeRound);
    out = picojson::value(o).serialize();
}

bool textStyleFromJson(TTextStyle& style, const std::string& text)
{
    picojson::value root;
    if (!parseBoundedJson(text, root, styleJsonMaxBytes, styleJsonMaxDepth) || !root.is<picojson::object>())
        return false;
    const TStyleJsonReader reader(root.get<picojson::object>());
    // Read into a copy, so that a failure part way leaves the style as it was.
    TTextStyle read = style;
    CFontFamilyBase* family = nullptr;
    if (!styleJsonReadFamily(reader, family))
        return false;
    const std::u16string fontName = reader.text("fontName");
    if (!styleJsonReadFields(reader, read))
        return false;
    // With this pointer set, family() answers without searching for fontName. The charset read
    // from the family goes only to internFontFamily, so the style's own charset keeps its former
    // value.
    read.fontFamily = family;
    read.fontName = fontName;
    // The lines and the engine came along with the copy, so assigning it back leaves them as they
    // were.
    style = read;
    return true;
}

} // namespace tolv

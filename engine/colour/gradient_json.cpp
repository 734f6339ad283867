#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include <picojson.h>

#include "engine/base/utf_convert.h"
#include "engine/colour/bounded_json.h"
#include "engine/colour/gradient.h"

namespace tolv {

namespace {

// Bounds of what a gradient text may hold: far beyond any preset, small enough that a hostile
// text cannot exhaust memory or time.
constexpr size_t kGradientJsonMaxBytes = size_t(16) << 20;
constexpr size_t kGradientJsonMaxAnchors = 65536;
constexpr size_t kGradientJsonMaxDepth = 64;

bool gradientJsonParse(const std::string& text, picojson::value& out)
{
    return parseBoundedJson(text, out, kGradientJsonMaxBytes, kGradientJsonMaxDepth);
}

bool gradientJsonNumber(const picojson::object& o, const char* key, double& out)
{
    const auto it = o.find(key);
    if (it == o.end() || !it->second.is<double>())
        return false;
    out = it->second.get<double>();
    return true;
}

// Truncation toward zero, held to the integer range first: a huge number must not become an
// undefined integer.
int32_t gradientJsonInt(double v)
{
    if (!(v == v))
        return 0;
    if (v <= double(INT32_MIN))
        return INT32_MIN;
    if (v >= double(INT32_MAX))
        return INT32_MAX;
    return int32_t(v);
}

// A colour is truncated to 64 bits and its low 32 bits kept, so -1 reads as 0xffffffff.
uint32_t gradientJsonColor(double v)
{
    constexpr double kLimit = 9223372036854774784.0; // the largest double below 2^63
    if (!(v == v))
        return 0;
    if (v >= kLimit)
        return uint32_t(uint64_t(INT64_MAX));
    if (v <= -kLimit)
        return uint32_t(uint64_t(INT64_MIN));
    return uint32_t(uint64_t(int64_t(v)));
}

double gradientJsonFraction(double v)
{
    if (!(v == v) || v < 0.0)
        return 0.0;
    return v > 1.0 ? 1.0 : v;
}

} // namespace

bool TGradient::readJson(const std::string& text)
{
    picojson::value root;
    if (!gradientJsonParse(text, root) || !root.is<picojson::object>())
        return false;
    const picojson::object& o = root.get<picojson::object>();

    const auto name = o.find("name");
    if (name == o.end())
        return false;
    name_ = utf8ToUtf16(name->second.is<std::string>() ? name->second.get<std::string>() : name->second.to_str());

    int32_t version = 1;
    if (o.find("ver") != o.end()) {
        double v = 0;
        if (!gradientJsonNumber(o, "ver", v))
            return false;
        version = gradientJsonInt(v);
    }
    double type = 0;
    double wrap = 0;
    double hue = 0;
    if (!gradientJsonNumber(o, "type", type))
        return false;
    type_ = gradientJsonInt(type);
    if (!gradientJsonNumber(o, "wrap", wrap))
        return false;
    wrap_ = gradientJsonInt(wrap);
    if (!gradientJsonNumber(o, "hue", hue))
        return false;
    hue_ = gradientJsonInt(hue);

    const auto list = o.find("anchorList");
    if (list == o.end() || !list->second.is<picojson::array>())
        return false;
    const picojson::array& items = list->second.get<picojson::array>();
    if (items.empty() || items.size() > kGradientJsonMaxAnchors)
        return false;

    // Anchors are pinned one by one and sorted once at the end (also after a fault, so that
    // what was read keeps the list sorted): the order is the same as sorting after each.
    bool ok = true;
    for (const picojson::value& item : items) {
        if (!item.is<picojson::object>()) {
            ok = false;
            break;
        }
        const picojson::object& a = item.get<picojson::object>();
        double colorType = 0;
        double alpha = 0;
        double color = 0;
        double curve = 0;
        double pos = 0;
        if (!gradientJsonNumber(a, "colorType", colorType) || !gradientJsonNumber(a, "alpha", alpha)
            || !gradientJsonNumber(a, "color", color) || !gradientJsonNumber(a, "type", curve)
            || !gradientJsonNumber(a, "pos", pos)) {
            ok = false;
            break;
        }
        if (version >= 2) {
            alpha /= 255.0;
            pos /= 65535.0;
        }
        appendPinned(new TGradientAnchor{gradientJsonInt(colorType), gradientJsonFraction(alpha),
                                         gradientJsonColor(color), gradientJsonInt(curve), gradientJsonFraction(pos)});
    }
    sortAnchors();
    return ok;
}

void TGradient::writeJson(std::string& out) const
{
    picojson::array list;
    list.reserve(anchors_.size());
    for (const TGradientAnchor* a : anchors_) {
        const double alpha = gradientJsonFraction(a->alpha);
        const double pos = gradientJsonFraction(a->pos);
        picojson::object anchor;
        anchor["alpha"] = picojson::value(alpha > 0.9999 ? 255.0 : double(int32_t(alpha * 255)));
        anchor["color"] = picojson::value(double(a->color));
        anchor["colorType"] = picojson::value(double(a->colorType));
        anchor["pos"] = picojson::value(pos >= 0.9999 ? 65535.0 : double(int32_t(pos * 65535)));
        anchor["type"] = picojson::value(double(a->type));
        list.emplace_back(std::move(anchor));
    }
    picojson::object gradient;
    gradient["anchorList"] = picojson::value(std::move(list));
    gradient["hue"] = picojson::value(double(hue_));
    gradient["name"] = picojson::value(utf16ToUtf8(name_));
    gradient["type"] = picojson::value(double(type_));
    gradient["ver"] = picojson::value(2.0);
    gradient["wrap"] = picojson::value(double(wrap_));
    out = picojson::value(std::move(gradient)).serialize();
}

} // namespace tolv

#include "ui/kesvmodel/kesv_cloud_brush.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <span>

namespace {

using tolv::TBrushInfo;

constexpr const char* kindNames[] = {"pen",
                                     "airBrush",
                                     "waterColor",
                                     "eraser",
                                     "edge",
                                     "",
                                     "blur",
                                     "smudge",
                                     "",
                                     "script",
                                     "bitmap",
                                     "bitmapWaterColor",
                                     "bitmapScatter",
                                     "bitmapScatterWaterColor",
                                     "bitmapPattern"};
constexpr uint32_t namedKinds = uint32_t(std::size(kindNames));
// The middle angle and the full random range that brush objects of the older format stand for.
constexpr int32_t middleAngle = 50;
constexpr int32_t fullRandomRange = 100;
constexpr double percent = 100.0;

// The parameter keys of each kind, in parameter order.
std::span<const char* const> parameterKeys(uint32_t kind)
{
    static constexpr const char* waterColor[] = {"blendColor", "loadColor"};
    static constexpr const char* edge[] = {"edgeWidth"};
    static constexpr const char* blur[] = {"blurIntensity"};
    static constexpr const char* bitmap[] = {
        "spacing", "rotate", "rotateAngle", "rotateRandomRange", "applyForegroundColor", "colorJitter", "hueJitter"};
    static constexpr const char* bitmapWaterColor[] = {"spacing",           "rotate",     "rotateAngle",
                                                       "rotateRandomRange", "blendColor", "loadColor"};
    static constexpr const char* scatter[] = {
        "scatterStrength",   "particleSize",         "particleRandom", "rotate",   "rotateAngle",
        "rotateRandomRange", "applyForegroundColor", "colorJitter",    "hueJitter"};
    static constexpr const char* scatterWaterColor[] = {"scatterStrength", "particleSize", "particleRandom",
                                                        "rotate",          "rotateAngle",  "rotateRandomRange",
                                                        "blendColor",      "loadColor"};
    static constexpr const char* pattern[] = {"applyForegroundColor", "displaceDistancePercent",
                                              "displaceDirectionFixed", "displaceDirectionPercent"};
    switch (kind) {
    case tolv::kBrushWaterColor:
        return waterColor;
    case tolv::kBrushEdge:
        return edge;
    case tolv::kBrushBlur:
        return blur;
    case tolv::kBrushBitmap:
        return bitmap;
    case tolv::kBrushBitmapWaterColor:
        return bitmapWaterColor;
    case tolv::kBrushScatter:
        return scatter;
    case tolv::kBrushScatterWaterColor:
        return scatterWaterColor;
    case tolv::kBrushPattern:
        return pattern;
    default:
        return {};
    }
}

bool hasFadeOut(uint32_t kind)
{
    return kind == tolv::kBrushWaterColor || kind == tolv::kBrushEraser || kind == tolv::kBrushPattern;
}

bool isScatter(uint32_t kind)
{
    return kind == tolv::kBrushScatter || kind == tolv::kBrushScatterWaterColor;
}

bool isBitmapRotating(uint32_t kind)
{
    return kind == tolv::kBrushBitmap || kind == tolv::kBrushBitmapWaterColor;
}

// A JSON number as a 32-bit integer: cut toward zero and held within the 32-bit range; 0 for anything
// that is not a finite number.
int32_t jsonInt(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (!std::isfinite(number))
        return 0;
    return int32_t(std::clamp(std::trunc(number), double(INT32_MIN), double(INT32_MAX)));
}

bool isWholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    return std::isfinite(number) && std::trunc(number) == number;
}

// An older-format switch: only a number other than 0 counts.
bool legacySwitch(const QJsonObject& json, const char* key)
{
    return jsonInt(json.value(QLatin1String(key))) != 0;
}

void readParameters(const QJsonObject& json, TBrushInfo& brush)
{
    tolv::TBrushParamTable& params = brush.params;
    const uint32_t kind = brush.kind;
    if (kind == tolv::kBrushScript) {
        const QJsonArray options = json.value(QStringLiteral("options")).toArray();
        const int32_t count = int32_t(std::min<qsizetype>(options.size(), tolv::TBrushParamTable::kMaxParams));
        for (int32_t i = 0; i < count; ++i)
            params.value[i] = jsonInt(options.at(i));
        params.count = count;
        return;
    }
    const std::span<const char* const> keys = parameterKeys(kind);
    const bool current = json.value(QStringLiteral("rotateAngle")).isDouble();
    for (size_t i = 0; i < keys.size(); ++i) {
        const QString key = QLatin1String(keys[i]);
        const QJsonValue value = json.value(key);
        int32_t read = jsonInt(value);
        if (isBitmapRotating(kind)) {
            if (key == QLatin1String("rotateAngle"))
                read = current ? (isWholeNumber(value) ? read : middleAngle) : middleAngle;
            else if (!current && key == QLatin1String("rotateRandomRange"))
                read = legacySwitch(json, "randomRotate") ? fullRandomRange : 0;
            else if (!current && kind == tolv::kBrushBitmap
                     && (key == QLatin1String("colorJitter") || key == QLatin1String("hueJitter")))
                read = 0;
        } else if (isScatter(kind) && !current) {
            if (key == QLatin1String("rotate"))
                read = 0;
            else if (key == QLatin1String("rotateAngle"))
                read = middleAngle;
            else if (key == QLatin1String("rotateRandomRange"))
                read = legacySwitch(json, "particleRotate") ? fullRandomRange : 0;
        }
        params.value[i] = read;
    }
}

} // namespace

QString brushKindToString(uint32_t kind)
{
    return kind < namedKinds ? QString::fromLatin1(kindNames[kind]) : QString();
}

uint32_t brushKindFromString(const QString& name)
{
    if (name.isEmpty())
        return tolv::kBrushPen;
    for (uint32_t kind = 0; kind < namedKinds; ++kind)
        if (name == QLatin1String(kindNames[kind]))
            return kind;
    return tolv::kBrushPen;
}

bool isBrushTypeName(const QString& name)
{
    return !name.isEmpty() && std::any_of(std::begin(kindNames), std::end(kindNames), [&name](const char* known) {
        return name == QLatin1String(known);
    });
}

bool isValidBrushKind(uint32_t kind)
{
    return kind < namedKinds && kind != tolv::kBrushEdgePixels && kind != tolv::kBrushMix;
}

tolv::TBrushInfo brushInfoFromCloudJson(const QJsonObject& json)
{
    TBrushInfo brush;
    brush.name = json.value(QStringLiteral("label")).toString().toStdU16String();
    brush.setKind(brushKindFromString(json.value(QStringLiteral("type")).toString()));
    const uint32_t kind = brush.kind;
    brush.setMinR(jsonInt(json.value(QStringLiteral("minWidthRatioPercent"))) / percent);
    brush.alpha = std::clamp(jsonInt(json.value(QStringLiteral("opacityPercent"))) / percent, 0.0, 1.0);
    brush.storedSize = brush.setSize(jsonInt(json.value(QStringLiteral("width"))));
    brush.pressWidth = json.value(QStringLiteral("widthByPressure")).toBool() ? 1 : 0;
    if (kind != tolv::kBrushScript)
        brush.pressTrans = json.value(QStringLiteral("opacityByPressure")).toBool() ? 1 : 0;
    if (hasFadeOut(kind))
        brush.softEdge = json.value(QStringLiteral("fadeOut")).toBool() ? 1 : 0;
    if (kind == tolv::kBrushPen)
        brush.iriNuki = json.value(QStringLiteral("forceFadeInOut")).toBool() ? 1 : 0;
    readParameters(json, brush);
    if (kind != tolv::kBrushScript)
        brush.params.clampValues();
    return brush;
}

QJsonObject brushInfoToCloudJson(const tolv::TBrushInfo& brush)
{
    QJsonObject json;
    const uint32_t kind = brush.kind;
    json.insert(QStringLiteral("label"), QString::fromStdU16String(brush.name));
    json.insert(QStringLiteral("type"), brushKindToString(kind));
    json.insert(QStringLiteral("minWidthRatioPercent"), int(std::trunc(brush.minR * percent)));
    json.insert(QStringLiteral("opacityPercent"), int(std::trunc(brush.alpha * percent)));
    json.insert(QStringLiteral("width"), int(std::trunc(brush.storedSize)));
    json.insert(QStringLiteral("widthByPressure"), brush.pressWidth != 0);
    if (kind != tolv::kBrushScript)
        json.insert(QStringLiteral("opacityByPressure"), brush.pressTrans != 0);
    if (hasFadeOut(kind))
        json.insert(QStringLiteral("fadeOut"), brush.softEdge != 0);
    if (kind == tolv::kBrushPen)
        json.insert(QStringLiteral("forceFadeInOut"), brush.iriNuki != 0);
    const tolv::TBrushParamTable& params = brush.params;
    if (kind == tolv::kBrushScript) {
        QJsonArray options;
        for (int32_t i = 0; i < std::clamp(params.count, 0, tolv::TBrushParamTable::kMaxParams); ++i)
            options.append(params.value[i]);
        json.insert(QStringLiteral("options"), options);
        return json;
    }
    const std::span<const char* const> keys = parameterKeys(kind);
    for (size_t i = 0; i < keys.size(); ++i)
        json.insert(QLatin1String(keys[i]), params.value[i]);
    constexpr int randomRangeIndex = 3;
    constexpr int particleRangeIndex = 5;
    if (isBitmapRotating(kind))
        json.insert(QStringLiteral("randomRotate"), params.value[randomRangeIndex] != 0 ? 1 : 0);
    else if (isScatter(kind))
        json.insert(QStringLiteral("particleRotate"), params.value[particleRangeIndex] != 0 ? 1 : 0);
    return json;
}

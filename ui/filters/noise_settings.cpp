/*
 * Reads noise settings from JSON in either of two forms, writes them in the current form, and
 * wraps and finds them in clipboard text. Numbers pass through bounding helpers before any integer
 * conversion, so damaged or extreme input ends as a limited value or zero. Text goes through
 * noiseClipboardObject first, and the object it finds can then be given to noiseSettingsFromJson.
 */
#include "ui/filters/noise_settings.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "engine/base/unit_conversion.h"

namespace {

// Far beyond every slider's range, yet safe to convert to int.
constexpr double noiseValueBound = 1e9;
constexpr double noiseColourMaximum = 4294967295.0;
constexpr uint32_t noiseOpaque = 0xFF000000u;
constexpr double noisePercent = 100.0;

double noiseBounded(double value)
{
    // Converting NaN or an out-of-range double to int is undefined, so non-finite values become 0
    // first.
    return std::isfinite(value) ? std::clamp(value, -noiseValueBound, noiseValueBound) : 0.0;
}

double noiseNumber(const QJsonObject& json, const char* key)
{
    return noiseBounded(json.value(QLatin1String(key)).toDouble(0.0));
}

int noiseTruncated(double value)
{
    return int(noiseBounded(value));
}

int noiseRounded(double value)
{
    // Bounds again because callers scale after reading: 1e9 times 100 would no longer fit an int.
    return int(std::lround(noiseBounded(value)));
}

// An integer field: a fraction is no integer and reads as missing.
int noiseInteger(const QJsonObject& json, const char* key)
{
    const double value = noiseNumber(json, key);
    return value == std::trunc(value) ? int(value) : 0;
}

uint32_t noiseColour(const QJsonObject& json, const char* key)
{
    const double value = json.value(QLatin1String(key)).toDouble(0.0);
    // Clamped before the unsigned cast, which is undefined outside the range. A value of 255
    // becomes 0xFF0000FF, and a negative one becomes 0xFF000000.
    const double bounded = std::isfinite(value) ? std::clamp(value, 0.0, noiseColourMaximum) : 0.0;
    return uint32_t(bounded) | noiseOpaque;
}

} // namespace

TNoiseSettings noiseSettingsFromJson(const QJsonObject& json)
{
    TNoiseSettings s;
    // This one key selects the form; the two are never mixed for the fields below.
    if (json.contains(QLatin1String("denom_x"))) {
        s.x = noiseTruncated(noiseNumber(json, "denom_x"));
        s.y = noiseTruncated(noiseNumber(json, "denom_y"));
        s.octaves = noiseInteger(json, "octaves");
        // Rounding matters: 0.29 times 100 is slightly under 29 in binary and would truncate to
        // 28.
        s.persistence = noiseRounded(noiseNumber(json, "persistence") * noisePercent);
        s.rotate = noiseRounded(tolv::radToDeg(noiseNumber(json, "xy_rad")));
        s.cutoff = noiseRounded(noiseNumber(json, "cutoff") * noisePercent);
    } else {
        s.x = noiseInteger(json, "x");
        s.y = noiseInteger(json, "y");
        s.octaves = noiseInteger(json, "octaves");
        s.persistence = noiseInteger(json, "persistence");
        s.rotate = noiseInteger(json, "rotate");
        s.cutoff = noiseInteger(json, "cutoff");
    }
    s.zValue = noiseNumber(json, "z_value");
    s.gamma = noiseNumber(json, "gamma");
    s.offset = noiseInteger(json, "offset");
    // The key's presence alone turns posterization on; an unusable value still gives a present 0.
    if (json.contains(QLatin1String("pStep")))
        s.pStep = noiseInteger(json, "pStep");
    s.blend = noiseInteger(json, "blend");
    s.layerAlpha = noiseInteger(json, "layer_alpha");
    s.foreColor = noiseColour(json, "fore_color");
    s.bgColor = noiseColour(json, "bg_color");
    return s;
}

QJsonObject noiseSettingsToJson(const TNoiseSettings& s)
{
    QJsonObject json;
    json.insert(QStringLiteral("x"), s.x);
    json.insert(QStringLiteral("y"), s.y);
    json.insert(QStringLiteral("octaves"), s.octaves);
    json.insert(QStringLiteral("persistence"), s.persistence);
    json.insert(QStringLiteral("rotate"), s.rotate);
    json.insert(QStringLiteral("z_value"), s.zValue);
    json.insert(QStringLiteral("cutoff"), s.cutoff);
    json.insert(QStringLiteral("gamma"), s.gamma);
    json.insert(QStringLiteral("offset"), s.offset);
    // Widened because an opaque colour exceeds a signed 32-bit int. Stored as a negative number it
    // would be clamped to black on reading.
    json.insert(QStringLiteral("fore_color"), qint64(s.foreColor));
    json.insert(QStringLiteral("bg_color"), qint64(s.bgColor));
    json.insert(QStringLiteral("blend"), s.blend);
    json.insert(QStringLiteral("layer_alpha"), s.layerAlpha);
    if (s.pStep)
        json.insert(QStringLiteral("pStep"), *s.pStep);
    return json;
}

QString noiseClipboardText(const TNoiseSettings& settings, const QString& tag)
{
    // Compact output has no line breaks, so the object stays on one line and the tag on the next
    // falls outside the search pattern.
    const QByteArray json = QJsonDocument(noiseSettingsToJson(settings)).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json) + QLatin1Char('\n') + tag;
}

std::optional<QJsonObject> noiseClipboardObject(const QString& text)
{
    // Bounded before the greedy match, which would otherwise walk any amount of pasted text.
    if (text.size() > noiseClipboardLimit)
        return std::nullopt;
    // Greedy, so nested braces stay inside the match, which runs to the last closing brace on the
    // line. "{a} b {c}" is therefore taken whole and fails to parse. At least one character is
    // needed between the braces, so "{}" does not match.
    static const QRegularExpression braced(QStringLiteral("\\{.+\\}"));
    const QRegularExpressionMatch match = braced.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return QJsonDocument::fromJson(match.captured(0).toUtf8()).object();
}

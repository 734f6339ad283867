/*
 * Moves tool options between CMangaRedudState and QSettings. Reading goes through
 * redudSettingNumber, which yields a finite number or nothing; whole-number options then pass a
 * range check in redudSettingInt, while the pressure exponent and correction level are clamped. A
 * refused value leaves its field alone, so the state must hold usable defaults before reading.
 * Writing applies no range check except to the correction level.
 */
#include "engine/paint/redud_settings.h"

#include <QSettings>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/paint/redud_state.h"

namespace tolv {

namespace {

constexpr double kRedudMinGamma = 0.2;
constexpr double kRedudMaxGamma = 4.0;
constexpr double kRedudEraserEdgeRatio = 0.5;

std::optional<double> redudSettingNumber(const QSettings& settings, const char* key)
{
    const QVariant v = settings.value(QLatin1String(key));
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Text such as "nan" or "inf" can convert with ok set, and a NaN would pass through std::clamp
    // unchanged.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// A whole number within lo..hi, or nothing.
std::optional<int32_t> redudSettingInt(const QSettings& settings, const char* key, int32_t lo, int32_t hi)
{
    const std::optional<double> d = redudSettingNumber(settings, key);
    // Fractions are refused, not rounded: 2.5 gives nothing and 2.0 gives 2. The range is tested
    // on the double, since converting one beyond int32_t is undefined.
    if (!d || *d != std::floor(*d) || *d < lo || *d > hi)
        return std::nullopt;
    return int32_t(*d);
}

// Field is deduced, so one helper serves the uint8_t, int32_t and uint32_t options; lo..hi must
// fit the field's type, as the cast does not check.
template <class Field>
void redudReadInt(const QSettings& settings, const char* key, int32_t lo, int32_t hi, Field& field)
{
    if (const std::optional<int32_t> v = redudSettingInt(settings, key, lo, hi))
        field = Field(*v);
}

// Pairs a settings key with the flag it fills through a pointer to member. Reading and writing
// walk the same table of these, so a new row takes effect in both directions.
struct TRedudFlagKey {
    const char* key;
    uint8_t CMangaRedudState::*field;
};

constexpr TRedudFlagKey kRedudFlagKeys[] = {
    {"tool/brushAA", &CMangaRedudState::brushAntialias},
    {"tool/shapeAspect", &CMangaRedudState::shapeAspect},
    {"tool/fillAA", &CMangaRedudState::shapeAntialias},
    {"tool/bucketAA", &CMangaRedudState::bucketAntialias},
    {"tool/selectAA", &CMangaRedudState::selectionAntialias},
    {"tool/wandAA", &CMangaRedudState::wandAntialias},
    {"tool/lassoEraserAllLayers", &CMangaRedudState::lassoEraseAllLayers},
    {"tool/selectPenAA", &CMangaRedudState::selectPenAntialias},
};

// Keeps the flag and minR in step. Only the flag is stored, so loading derives minR from it again:
// 1 gives 0.5 and 0 gives 0.
void redudSetEraserEdge(CMangaRedudState& state, bool on)
{
    state.eraserBrush.softEdge = on ? 1 : 0;
    state.eraserBrush.minR = on ? kRedudEraserEdgeRatio : 0.0;
}

} // namespace

void readRedudSettings(CMangaRedudState& state, const QSettings& settings)
{
    for (const TRedudFlagKey& k : kRedudFlagKeys)
        redudReadInt(settings, k.key, 0, 1, state.*k.field);
    if (const std::optional<int32_t> edge = redudSettingInt(settings, "tool/eraserEdge", 0, 1))
        redudSetEraserEdge(state, *edge != 0);
    if (const std::optional<double> gamma = redudSettingNumber(settings, "env/brushPressureGamma"))
        state.pressureGamma = std::clamp(*gamma, kRedudMinGamma, kRedudMaxGamma);
    // Clamped as a double before the cast, which then drops the fraction: 12.9 becomes 12, and
    // 1e12 becomes the maximum instead of overflowing.
    if (const std::optional<double> level = redudSettingNumber(settings, "tool/brushCorrection"))
        state.strokeCorrection = int32_t(std::clamp(*level, 0.0, double(StrokeSmoother::kMaxWindow)));
    redudReadInt(settings, "tool/dotPixel", 1, 3, state.dotSize);
    redudReadInt(settings, "tool/bucketExtend", -32, 32, state.bucketExtend);
    redudReadInt(settings, "tool/wandExtend", -32, 32, state.wandExtend);
    redudReadInt(settings, "tool/divideX", 1, 100, state.divideX);
    redudReadInt(settings, "tool/divideY", 1, 100, state.divideY);
    redudReadInt(settings, "tool/divideUnitX", 0, 1, state.divideUnitX);
    redudReadInt(settings, "tool/divideUnitY", 0, 1, state.divideUnitY);
    redudReadInt(settings, "tool/spoitTarget", 0, 1, state.spoitTarget);
}

void writeRedudSettings(CMangaRedudState& state, QSettings& settings)
{
    state.strokeCorrection = std::clamp(state.strokeCorrection, 0, StrokeSmoother::kMaxWindow);
    // A flag other than 0 or 1 would be written as it is and then refused by the next read.
    for (const TRedudFlagKey& k : kRedudFlagKeys)
        settings.setValue(QLatin1String(k.key), int(state.*k.field));
    settings.setValue(QStringLiteral("tool/eraserEdge"), int(state.eraserBrush.softEdge));
    settings.setValue(QStringLiteral("env/brushPressureGamma"), state.pressureGamma);
    settings.setValue(QStringLiteral("tool/brushCorrection"), state.strokeCorrection);
    settings.setValue(QStringLiteral("tool/dotPixel"), state.dotSize);
    settings.setValue(QStringLiteral("tool/bucketExtend"), state.bucketExtend);
    settings.setValue(QStringLiteral("tool/wandExtend"), state.wandExtend);
    settings.setValue(QStringLiteral("tool/divideX"), state.divideX);
    settings.setValue(QStringLiteral("tool/divideY"), state.divideY);
    settings.setValue(QStringLiteral("tool/divideUnitX"), state.divideUnitX);
    settings.setValue(QStringLiteral("tool/divideUnitY"), state.divideUnitY);
    settings.setValue(QStringLiteral("tool/spoitTarget"), state.spoitTarget);
}

} // namespace tolv

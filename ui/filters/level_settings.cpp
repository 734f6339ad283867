/*
 * Converts the levels handles between the dialog's doubles, the engine's parameter block and a
 * JSON settings object. Reading accepts a whole array or nothing, so a caller never receives
 * half-filled handles. The mid handle reaches the engine both as a truncated level and as a gamma
 * derived from its position.
 */
#include "ui/filters/level_settings.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace {

constexpr double levelBottom = tolv::filter_parameters::levelsBlack.minimum;
constexpr double levelTop = tolv::filter_parameters::levelsWhite.maximum;
constexpr double levelsPerGammaStep = 8.0;

template <size_t N>
std::optional<std::array<double, N>> levelNumbers(const QJsonObject& json, const char* key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (!value.isArray() || value.toArray().size() != qsizetype(N))
        return std::nullopt;
    std::array<double, N> numbers{};
    const QJsonArray array = value.toArray();
    for (size_t i = 0; i < N; ++i) {
        // JSON integers count as doubles here, so 12 passes while the string "12" rejects the
        // whole array.
        if (!array[qsizetype(i)].isDouble())
            return std::nullopt;
        numbers[i] = std::clamp(array[qsizetype(i)].toDouble(), levelBottom, levelTop);
    }
    return numbers;
}

QJsonArray levelArray(const double* values, size_t count)
{
    QJsonArray array;
    for (size_t i = 0; i < count; ++i)
        array.append(values[i]);
    return array;
}

} // namespace

// With black 0 and white 255, mid 64 gives e = 64/256 = 0.25 and gamma 0.5, and mid 192 gives e =
// 0.75 and gamma 3. The added 1 keeps the divisor above zero when black equals white.
double levelGamma(double black, double mid, double white)
{
    const double e = (mid - black) / (white + 1 - black);
    // For 0 and 255 the centre is 128, so a mid from 127 to just under 130 gives exactly 1.
    if (std::abs(std::trunc(mid) - std::floor((white + 1 + black) / 2)) > 1)
        return e < 0.5 ? 2 * e : (e - 0.5) * levelsPerGammaStep + 1;
    return 1.0;
}

tolv::TLevelsParam levelParam(const TLevelHandles& handles)
{
    tolv::TLevelsParam param;
    param.inputBlack = int32_t(handles.input[0]);
    param.reserved = int32_t(handles.input[1]);
    param.inputWhite = int32_t(handles.input[2]);
    param.outputBlack = int32_t(handles.output[0]);
    param.outputWhite = int32_t(handles.output[1]);
    // Uses the untruncated handles, so fractions still count.
    param.gamma = levelGamma(handles.input[0], handles.input[1], handles.input[2]);
    return param;
}

std::optional<std::array<double, 3>> levelInputFromJson(const QJsonObject& json)
{
    return levelNumbers<3>(json, "in");
}

std::optional<std::array<double, 2>> levelOutputFromJson(const QJsonObject& json)
{
    return levelNumbers<2>(json, "out");
}

QJsonObject levelToJson(const TLevelHandles& handles, bool withOutput)
{
    QJsonObject json{{QStringLiteral("in"), levelArray(handles.input.data(), handles.input.size())}};
    if (withOutput)
        json.insert(QStringLiteral("out"), levelArray(handles.output.data(), handles.output.size()));
    return json;
}

#pragma once

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>

// The noise dialog's settings as its presets, its preset files and the clipboard carry them: the
// values in the dialog's slider units, before the sliders clamp them.
struct TNoiseSettings {
    int x = 0;
    int y = 0;
    int octaves = 0;
    // Percent.
    int persistence = 0;
    // Degrees.
    int rotate = 0;
    double zValue = 0.0;
    // Hundredths.
    int cutoff = 0;
    double gamma = 0.0;
    int offset = 0;
    uint32_t foreColor = 0xFF000000u;
    uint32_t bgColor = 0xFF000000u;
    int blend = 0;
    // Percent.
    int layerAlpha = 0;
    // Posterization levels, present only while posterization is on.
    std::optional<int> pStep;

    bool operator==(const TNoiseSettings&) const = default;
};

// Reads the object: the older form with "denom_x" holds zooms, fractions and radians, the current
// one slider units. A missing or unusable value reads as 0; colours are made opaque.
TNoiseSettings noiseSettingsFromJson(const QJsonObject& json);
QJsonObject noiseSettingsToJson(const TNoiseSettings& settings);

// Clipboard texts longer than this are not searched for settings.
inline constexpr qsizetype noiseClipboardLimit = 64 * 1024;

// The clipboard text of the settings: compact JSON, a line break and the tag.
QString noiseClipboardText(const TNoiseSettings& settings, const QString& tag);
// The object of the first braced part of the text that stands on one line; an empty object when
// that part is no JSON object; nothing without a braced part or for a text over the limit.
std::optional<QJsonObject> noiseClipboardObject(const QString& text);

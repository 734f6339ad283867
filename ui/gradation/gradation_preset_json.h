#pragma once

#include <QByteArray>

#include <memory>
#include <optional>
#include <vector>

namespace tolv {
class TGradient;
}

// A gradation-map preset as a preset file holds it.
struct TGradationPreset {
    std::unique_ptr<tolv::TGradient> gradient;
    bool locked = false;
};

// How an element without "maker" reads: the user's own file takes it as the gradient itself (the
// older form of the file), an imported preset file as an empty gradient.
enum class EGradationOlderElement { gradient, empty };

// Bounds of a preset file, checked before anything is parsed or made.
constexpr qsizetype gradationPresetFileLimit = qsizetype(16) << 20;
constexpr qsizetype gradationPresetCountLimit = 10000;

// The presets of a preset file in file order. False, with nothing in out, for bytes over the limits
// or not a JSON array. An element whose gradient reads only in part still gives a preset.
bool readGradationPresets(const QByteArray& bytes, EGradationOlderElement older, std::vector<TGradationPreset>& out);

// One preset to write: "locked" is left out when the preset has no lock of its own yet.
struct TGradationPresetOut {
    const tolv::TGradient* gradient = nullptr;
    std::optional<bool> locked;
};

// The preset file: an indented JSON array of {"locked", "maker"} objects.
QByteArray writeGradationPresets(const std::vector<TGradationPresetOut>& presets);

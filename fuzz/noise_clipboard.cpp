// Clipboard text offered as noise settings: bounded, searched for a one-line braced object, read as
// settings. Whatever it holds, nothing past the bound is searched, and the settings it gives go to
// the clipboard and back unchanged.
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "fuzz/fuzz_check.h"
#include "ui/filters/noise_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QJsonObject> json = noiseClipboardObject(text);
    fuzzCheck(!json || text.size() <= noiseClipboardLimit);
    if (!json)
        return 0;
    const TNoiseSettings settings = noiseSettingsFromJson(*json);
    const std::optional<QJsonObject> back =
        noiseClipboardObject(noiseClipboardText(settings, QStringLiteral("#KesvNoiseFilter")));
    fuzzCheck(back.has_value() && noiseSettingsFromJson(*back) == settings);
    return 0;
}

// The gradation-map preset file, which the user or another program may have written. Whatever it
// holds, the reader gives a bounded list or nothing, and the list written and read again keeps its
// presets and their locks (how a gradient's own text settles is the gradient reader's target).
#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/colour/gradient.h"
#include "fuzz/fuzz_check.h"
#include "ui/gradation/gradation_preset_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const EGradationOlderElement older : {EGradationOlderElement::gradient, EGradationOlderElement::empty}) {
        std::vector<TGradationPreset> presets;
        if (!readGradationPresets(bytes, older, presets)) {
            fuzzCheck(presets.empty());
            continue;
        }
        fuzzCheck(qsizetype(presets.size()) <= gradationPresetCountLimit);
        std::vector<TGradationPresetOut> out;
        for (const TGradationPreset& preset : presets)
            out.push_back({preset.gradient.get(), preset.locked});
        std::vector<TGradationPreset> again;
        fuzzCheck(readGradationPresets(writeGradationPresets(out), EGradationOlderElement::empty, again));
        fuzzCheck(again.size() == presets.size());
        for (size_t i = 0; i < presets.size(); ++i)
            fuzzCheck(again[i].locked == presets[i].locked);
    }
    return 0;
}

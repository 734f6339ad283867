// A reply of the service holding the user's palette or brush set. Whatever the bytes, the documents hold
// no more than their bounds, every colour read is opaque or 0, every brush is of a kind the service
// names with its group inside the groups read, its values in range, and both documents write out again.
#include <cstdint>
#include <cstdlib>

#include "ui/kesv/kesv_api_envelope.h"
#include "ui/kesvmodel/kesv_cloud_brush.h"
#include "ui/kesvmodel/kesv_preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TApiEnvelope parsed = parseApiEnvelope(bytes);

    Kesv::PalettePreference palette;
    palette.importFromJson(parsed.body);
    if (palette.colors().size() > size_t(Kesv::PalettePreference::maxColors))
        std::abort();
    for (const tolv::CMangaPalette& entry : palette.colors())
        if ((entry.color != 0 && entry.color >> 24 != 0xFF)
            || entry.name.size() > size_t(Kesv::PalettePreference::maxNameLength))
            std::abort();
    QJsonObject paletteOut;
    palette.exportToJson(paletteOut);

    Kesv::BrushPreference brushes;
    brushes.importFromJson(parsed.body);
    if (brushes.brushes().size() > size_t(Kesv::BrushPreference::maxBrushes)
        || brushes.groups().size() > size_t(Kesv::BrushPreference::maxGroups))
        std::abort();
    for (const tolv::TBrushInfo& brush : brushes.brushes()) {
        if (!isValidBrushKind(brush.kind) || brush.group < -1 || brush.group >= int32_t(brushes.groups().size()))
            std::abort();
        if (!(brush.size >= 1.0 && brush.size <= 1000.0 && brush.alpha >= 0.0 && brush.alpha <= 1.0)
            || brush.cloudId < -1 || brush.params.count < 0 || brush.params.count > tolv::TBrushParamTable::kMaxParams)
            std::abort();
    }
    QJsonObject brushOut;
    brushes.exportToJson(brushOut);
    return 0;
}

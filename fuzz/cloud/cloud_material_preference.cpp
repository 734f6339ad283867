// A reply of the service holding a material set, the user's own, the stock one or a partner's. Whatever
// the bytes, the document lists no more materials and folders than its bounds, every listed material is
// a material of a category its set fills, with no file of its own yet, and copying the tree into a
// library adds exactly what the tree holds.
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_material_folder.h"
#include "fuzz/fuzz_qt_application.h"
#include "ui/cloud/material_preference.h"
#include "ui/kesv/kesv_api_envelope.h"
#include "ui/material/material_item.h"
#include "ui/material/material_item_model.h"

namespace {

int entriesBelow(const QStandardItem* item)
{
    int count = item->rowCount();
    for (int row = 0; row < item->rowCount(); ++row)
        count += entriesBelow(item->child(row));
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    startFuzzApplication<QGuiApplication>("fuzz_cloud_material_preference");
    static const QString folder = fuzzMaterialDataFolder();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TApiEnvelope parsed = parseApiEnvelope(bytes);

    for (const bool partner : {false, true}) {
        MaterialItemModel library;
        Kesv::MaterialPreference set(&library);
        set.partner = partner;
        set.orlet = partner && size % 2 == 1;
        set.importFromJson(parsed.body);
        if (set.items().size() > Kesv::MaterialPreference::maxMaterials)
            std::abort();
        for (const MaterialItem* item : set.items()) {
            if (!item->isMaterial() || !item->fileName().isEmpty() || !item->cloudUuid().isEmpty()
                || item->text().size() > Kesv::MaterialPreference::maxLabelLength)
                std::abort();
            // A set's items go to the library's items or to the partner's category, never both.
            const bool partnerCategory =
                item->category() == MaterialItem::ZuvoItem || item->category() == MaterialItem::OrletItem;
            if ((partner && item->category() == MaterialItem::Item) || (!partner && partnerCategory))
                std::abort();
        }
        for (int category = 0; category < MaterialItem::categoryCount; ++category) {
            const QStandardItem* root = set.scratchModel().item(category);
            if (root->rowCount() > Kesv::MaterialPreference::maxGroups + Kesv::MaterialPreference::maxMaterials)
                std::abort();
            set.applyCategory(category);
            if (entriesBelow(library.item(category)) != entriesBelow(root))
                std::abort();
        }
        QJsonObject written;
        set.exportToJson(written);
    }
    return 0;
}

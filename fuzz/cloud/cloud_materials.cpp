// A reply of the service about materials: a page of the material list, one material's detail, or the
// creation of a brush material. Whatever the bytes, the list holds only entries made from objects of "items", never
// more than its bound and a count that is not negative; every material keeps its kinds within their scales, its tone
// values and image sides within their bounds, and its files are only ever fetched from a web address; a brush material
// sends its setting back only when the setting names its kind, and keeps no script longer than a brush script file.
#include <cstdint>
#include <cstdlib>

#include <QJsonArray>

#include "engine/script/script_source.h"
#include "ui/kesv/kesv_api_envelope.h"
#include "ui/kesvmodel/kesv_material.h"

namespace {

void checkWebFile(const Kesv::FileBase& file)
{
    const QString scheme = file.url().scheme().toLower();
    if (file.size() < 0 || (!file.isNull() && scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        std::abort();
}

void checkMaterial(const Kesv::Material& material)
{
    if (material.materialType() < 0 || material.materialType() > 6 || material.usability() < 0
        || material.usability() > 4 || material.visibility() < 0 || material.visibility() > 3
        || material.densityPercent() < -1 || material.densityPercent() > 100 || material.lpi() < -1
        || material.file().width() < 0 || material.file().width() > Kesv::ImageFile::maxSide
        || material.file().height() < 0 || material.file().height() > Kesv::ImageFile::maxSide
        || material.scriptText().size() > tolv::kMaxScriptBytes)
        std::abort();
    checkWebFile(material.file());
    checkWebFile(material.thumbnail());
    QJsonObject written;
    material.exportToJson(written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TApiEnvelope parsed = parseApiEnvelope(bytes);
    const QJsonArray items = parsed.body.value(QStringLiteral("items")).toArray();

    Kesv::MaterialList list(5);
    list.importFromJson(parsed.body);
    if (list.count() > items.size() || list.count() > Kesv::MaterialList::maxItems || list.totalItems() < 0)
        std::abort();
    for (int i = 0; i < list.count(); ++i)
        checkMaterial(*list.at(i));

    Kesv::Material detail(6, 42);
    detail.importFromJson(parsed.body);
    checkMaterial(detail);

    Kesv::Material brush(1, -1);
    brush.importFromJson(parsed.body);
    checkMaterial(brush);
    QJsonObject written;
    brush.exportToJson(written);
    if (written.contains(QStringLiteral("defaultSettings"))
        && !written.value(QStringLiteral("defaultSettings")).toObject().contains(QStringLiteral("type")))
        std::abort();
    return 0;
}

// A reply of the service's font list. Whatever the bytes, the list holds at most its bound of families,
// each made from one entry of "items", the default is one of them or none, and the preview sheet is
// only ever fetched from a web address with sides within their bound.
#include <cstdint>
#include <cstdlib>

#include <QJsonArray>

#include "ui/kesv/kesv_api_envelope.h"
#include "ui/kesv/kesv_api_text_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TApiEnvelope parsed = parseApiEnvelope(bytes);
    const QJsonArray items = parsed.body.value(QStringLiteral("items")).toArray();

    Kesv::FontFamilies fonts;
    fonts.importFromJson(parsed.body);
    if (fonts.families().size() > items.size() || fonts.families().size() > Kesv::FontFamilies::maxFamilies)
        std::abort();
    if (fonts.defaultFamily() && !fonts.families().contains(fonts.defaultFamily()))
        std::abort();
    for (const tolv::CFontFamilyBase* family : fonts.families()) {
        const auto* cloud = dynamic_cast<const KesvApiFontFamily*>(family);
        if (!cloud || cloud->aliases().size() > Kesv::FontFamilies::maxAliases || cloud->charset != 0
            || cloud->forceColumn)
            std::abort();
    }
    const Kesv::ImageFile& sheet = fonts.previewImage();
    const QString scheme = sheet.url().scheme().toLower();
    if ((!sheet.isNull() && scheme != QLatin1String("https") && scheme != QLatin1String("http")) || sheet.width() < 0
        || sheet.width() > Kesv::ImageFile::maxSide || sheet.height() < 0 || sheet.height() > Kesv::ImageFile::maxSide)
        std::abort();
    return 0;
}

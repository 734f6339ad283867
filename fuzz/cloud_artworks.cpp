// A page of the service's artwork list. Whatever the bytes, the list holds only entries made from
// objects of "items", never more than its bound, a count that is not negative, and every entry turns
// into the record of its kind or into nothing.
#include <cstdint>
#include <cstdlib>

#include <QJsonArray>

#include "ui/cloud/kesv_api_envelope.h"
#include "ui/cloud/kesv_artwork.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TApiEnvelope parsed = parseApiEnvelope(bytes);
    Kesv::ArtworkList list;
    list.importFromJson(parsed.body);
    const QJsonArray items = parsed.body.value(QStringLiteral("items")).toArray();
    if (list.items().size() > items.size() || list.items().size() > Kesv::ArtworkList::maxItems
        || list.totalItems() < 0)
        std::abort();
    for (const Kesv::Artwork& artwork : list.items()) {
        if (artwork.type() < 0 || artwork.type() > 6 || artwork.status() < 0 || artwork.status() > 7
            || artwork.annotation().requesterNumberOfUnreadAnnotations < -1)
            std::abort();
        const std::unique_ptr<Kesv::ResourceBase> made = artwork.create();
        if (made && (made->isLoaded() || dynamic_cast<Kesv::ArtworkBase*>(made.get())->id() != artwork.id()))
            std::abort();
    }
    return 0;
}

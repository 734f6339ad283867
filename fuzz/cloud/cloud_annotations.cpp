// A reply of the service about annotations, a comic project or an image. Whatever the bytes, the records
// take only members of the right type: every pin comes from an object of "items", every comment from an
// object of its "comments", within the bounds of pins, comments and comment texts, the state rules give one of their
// three values, and an image's version and colour mode only values they can have (mode 0: a word the service does not
// send).
#include <cstdint>
#include <cstdlib>

#include <QJsonArray>

#include "engine/page/annotation_data.h"
#include "ui/kesv/kesv_api_envelope.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_related.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TApiEnvelope parsed = parseApiEnvelope(bytes);
    Kesv::AnnotationList list(9, 4);
    list.importFromJson(parsed.body);
    Kesv::mapRelatedResources(list, parsed.body);
    const QJsonArray items = parsed.body.value(QStringLiteral("items")).toArray();
    if (list.size() > items.size() || list.size() > Kesv::AnnotationList::maxItems)
        std::abort();
    for (const Kesv::Annotation& annotation : list) {
        const int state = annotation.displayState(3);
        if (state < 2 || state > 4 || annotation.comments().size() > Kesv::AnnotationCommentList::maxComments)
            std::abort();
        for (const Kesv::AnnotationComment& comment : annotation.comments()) {
            if (comment.comment().size() > Kesv::AnnotationComment::maxCommentLength)
                std::abort();
            QJsonObject json;
            comment.exportToJson(json);
        }
    }
    tolv::CMangaAnnotationList records;
    list.toEngineAnnotations(records, -1, 4, -1);
    if (records.items.size() != size_t(list.size()))
        std::abort();
    for (const tolv::CMangaAnnotationData& record : records.items) {
        if (!(record.x >= 0.0 && record.x <= 1.0 && record.y >= 0.0 && record.y <= 1.0))
            std::abort();
    }
    Kesv::Comic comic(1);
    comic.importFromJson(parsed.body);
    if (comic.type() < 0 || comic.type() > 6)
        std::abort();
    Kesv::Illustration image(1);
    image.importFromJson(parsed.body);
    if (image.latestVersion().versionNumber() < -1 || image.colorMode() < 0 || image.colorMode() > 3)
        std::abort();
    return 0;
}

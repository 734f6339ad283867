// A reply of the service about an upload, an image file, a new version or material, a post or a web page: whatever
// the bytes, the upload's descriptor holds no more form fields than its bound and a uuid that is null or
// reads back as 36 characters, the announced file keeps the path it was described from, an upload's
// processing state is known or -1, an image's sizes stay within their bounds, the post and page records stay
// unloaded request records, and a publish's content id stays within its bound.
#include <cstdint>
#include <cstdlib>

#include "ui/kesv/kesv_api_envelope.h"
#include "ui/kesv/kesv_artwork_publish_proxy.h"
#include "ui/kesvmodel/kesv_enums.h"
#include "ui/kesvmodel/kesv_upload.h"
#include "ui/kesvmodel/kesv_web_publish.h"

namespace {

void checkInfo(const Kesv::FileUploadInfo& info)
{
    if (info.formData().size() > Kesv::FileUploadInfo::maxFormFields
        || (!info.uuid().isNull() && info.uuidText().size() != 36))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TApiEnvelope parsed = parseApiEnvelope(bytes);

    Kesv::UploadFile upload;
    upload.importFromJson(parsed.body);
    if (upload.id() != -1 || upload.refType() != QLatin1String("illustration_image") || upload.size() < 0
        || upload.isLoaded())
        std::abort();
    // The detail call's processing state is one of the service's words or -1.
    upload.setStatus(Kesv::uploadStatusFromString(parsed.body.value(QStringLiteral("status")).toString()));
    if (upload.status() < -1 || upload.status() > 6)
        std::abort();
    Kesv::FileUploadInfo info;
    info.importFromJson(parsed.body);
    info.importFromJson(parsed.body.value(QStringLiteral("sourceFileUploadInfo")).toObject());
    info.importFromJson(parsed.body.value(QStringLiteral("fileUploadInfo")).toObject());
    info.setFilePath(QStringLiteral("/announced.kzp"));
    checkInfo(info);
    if (info.filePath() != QLatin1String("/announced.kzp"))
        std::abort();

    Kesv::ImageFile image;
    image.importFromJson(parsed.body);
    if (image.width() < 0 || image.width() > Kesv::ImageFile::maxSide || image.height() < 0
        || image.height() > Kesv::ImageFile::maxSide || image.colorMode() < 0 || image.colorMode() > 3
        || image.dpi() < 0 || image.numberOfLayers() < 0)
        std::abort();

    Kesv::WebPublishIllustration post;
    post.importFromJson(parsed.body);
    if (post.isLoaded() || !post.isNull())
        std::abort();
    QJsonObject written;
    post.exportToJson(written);
    if (!written.contains(QStringLiteral("tagList")))
        std::abort();

    Kesv::OpenWeb page(Kesv::OpenWeb::myPosts, QString(), QString());
    page.importFromJson(parsed.body);
    if (page.isLoaded() || page.location() != QLatin1String("mypage_posts"))
        std::abort();

    const TArtworkPublishResult published = readArtworkPublishReply(parsed.body);
    if (published.contentId.size() > TArtworkPublishResult::maxContentIdLength)
        std::abort();
    return 0;
}

#include "ui/kesvmodel/kesv_image_version_list.h"

#include <QJsonArray>

#include "app/service_endpoints.h"

namespace Kesv {

ImageVersionList::ImageVersionList(const ImageBase& image)
    : imagePath_(image.path())
{
}

int ImageVersionList::apiId() const
{
    return int(ApiFamily::drive);
}

QString ImageVersionList::basePath() const
{
    return imagePath_ + QStringLiteral("versions/");
}

void ImageVersionList::importFromJson(const QJsonObject& json)
{
    setTotalItems(replyTotalItems(json));
    for (const QJsonValue& element : json.value(QStringLiteral("items")).toArray()) {
        if (items_.size() >= maxItems)
            break;
        if (!element.isObject())
            continue;
        ImageVersion version(imagePath_);
        version.importFromJson(element.toObject());
        items_.append(version);
    }
}

} // namespace Kesv

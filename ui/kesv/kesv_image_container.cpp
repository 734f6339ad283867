#include "ui/kesv/kesv_image_container.h"

#include "app/service_endpoints.h"
#include "ui/kesv/kesv_enums.h"

namespace Kesv {

ImageContainerBase::ImageContainerBase(int type, qint64 id)
{
    setType(type);
    setId(id);
}

void ImageContainerBase::setDefaultPage(int widthPx, int heightPx, int dpi, quint32 background)
{
    defaultWidthPx_ = widthPx;
    defaultHeightPx_ = heightPx;
    defaultDPI_ = dpi;
    defaultBackgroundColor_ = background;
}

int ImageContainerBase::apiId() const
{
    return int(ApiFamily::drive);
}

QString ImageContainerBase::path() const
{
    return basePath() + QStringLiteral("%1/").arg(id());
}

void ImageContainerBase::exportToJson(QJsonObject& json) const
{
    if (id() <= 0)
        json.insert(QStringLiteral("ownerId"), ownerId());
    json.insert(QStringLiteral("title"), title());
    json.insert(QStringLiteral("description"), description_);
}

void ImageContainerBase::importFromJson(const QJsonObject& json)
{
    markLoaded();
    setType(artworkTypeFromString(json.value(QStringLiteral("type")).toString()));
    setOwnerId(jsonIntegerOr(json, QStringLiteral("ownerId"), -1));
    setTitle(json.value(QStringLiteral("title")).toString());
    description_ = json.value(QStringLiteral("description")).toString();
    setId(jsonIntegerOr(json, QStringLiteral("id"), -1));
    importPermission(json);
}

Comic::Comic(qint64 id, bool)
    : ImageContainerBase(2, id)
{
}

QString Comic::basePath() const
{
    return QStringLiteral("comics/");
}

DraftComic::DraftComic(qint64 id, bool)
    : ImageContainerBase(4, id)
{
}

QString DraftComic::basePath() const
{
    return QStringLiteral("draftcomics/");
}

} // namespace Kesv

#include "ui/kesv/kesv_file.h"

#include "ui/kesv/kesv_resources.h"

namespace Kesv {

void FileBase::importFromJson(const QJsonObject& json)
{
    contentType_ = json.value(QStringLiteral("contentType")).toString();
    md5_ = json.value(QStringLiteral("md5")).toString();
    size_ = std::max<qint64>(jsonInteger(json, QStringLiteral("size")), 0);
    uuid_ = QUuid::fromString(json.value(QStringLiteral("uuid")).toString());
    // Only web addresses are fetched; anything else from a reply is no file.
    const QUrl url(json.value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    url_ = url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
               ? url
               : QUrl();
}

} // namespace Kesv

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

void ImageFile::importFromJson(const QJsonObject& json)
{
    FileBase::importFromJson(json);
    const auto side = [&json](const QString& key) {
        if (!json.value(key).isDouble())
            return 0;
        const qint64 value = jsonInteger(json, key);
        return value < 0 || value > maxSide ? 0 : int(value);
    };
    width_ = side(QStringLiteral("width"));
    height_ = side(QStringLiteral("height"));
}

} // namespace Kesv

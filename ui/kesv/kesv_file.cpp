#include "ui/kesv/kesv_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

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

void FileBase::importFromFileName(const QString& path)
{
    sourcePath_ = path;
    const QString suffix = QFileInfo(path).suffix().toLower();
    const struct {
        const char* suffix;
        const char* type;
    } types[] = {{"kzp", "image/vnd.emberlyn"}, {"bmp", "image/bmp"}, {"gif", "image/gif"},
                 {"jpg", "image/jpeg"},         {"jpeg", "image/jpeg"}, {"png", "image/png"},
                 {"psd", "image/vnd.adobe.photoshop"}};
    for (const auto& entry : types) {
        if (suffix == QLatin1String(entry.suffix)) {
            contentType_ = QLatin1String(entry.type);
            break;
        }
    }
    size_ = QFileInfo(path).size();
    QCryptographicHash hash(QCryptographicHash::Md5);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        hash.addData(&file);
    md5_ = QString::fromLatin1(hash.result().toHex());
}

void FileBase::exportToJson(QJsonObject& json) const
{
    json.insert(QStringLiteral("contentType"), contentType_);
    json.insert(QStringLiteral("md5"), md5_);
    // The service reads the size as a 32-bit number.
    json.insert(QStringLiteral("size"), int(std::clamp<qint64>(size_, 0, std::numeric_limits<int>::max())));
}

} // namespace Kesv

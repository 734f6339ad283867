#include "ui/kesvmodel/kesv_artwork_summary.h"

#include <QJsonValue>

#include <algorithm>
#include <cmath>

#include "ui/kesvmodel/kesv_artwork_base.h"
#include "ui/kesvmodel/kesv_resource_base.h"

namespace Kesv {

namespace {
// 2^64: the first size an unsigned 64-bit count cannot hold.
constexpr double sizeLimit = 18446744073709551616.0;
} // namespace

void StorageUsagePerFile::importFromJson(const QJsonObject& json)
{
    numberOfFiles_ = std::max(jsonInt32Or(json, QStringLiteral("numberOfFiles"), 0), 0);
    const double size = std::trunc(json.value(QStringLiteral("size")).toDouble(0.0));
    size_ = std::isfinite(size) && size > 0.0 && size < sizeLimit ? quint64(size) : 0;
}

void StorageUsagePerVersion::importFromJson(const QJsonObject& json)
{
    source_.importFromJson(json.value(QStringLiteral("source")).toObject());
    export_.importFromJson(json.value(QStringLiteral("export")).toObject());
    others_.importFromJson(json.value(QStringLiteral("others")).toObject());
    total_.importFromJson(json.value(QStringLiteral("total")).toObject());
}

void StorageUsage::importFromJson(const QJsonObject& json)
{
    latest_.importFromJson(json.value(QStringLiteral("latest")).toObject());
    applied_.importFromJson(json.value(QStringLiteral("applied")).toObject());
    all_.importFromJson(json.value(QStringLiteral("all")).toObject());
}

void ArtworkAnnotation::importFromJson(const QJsonObject& json)
{
    lastAnnotatedAt_ = jsonDate(json, QStringLiteral("lastAnnotatedAt"));
    requesterAnnotationReadAt_ = jsonDate(json, QStringLiteral("requesterAnnotationReadAt"));
    const int unread = jsonInt32Or(json, QStringLiteral("requesterNumberOfUnreadAnnotations"), -1);
    requesterNumberOfUnreadAnnotations_ = unread < 0 ? -1 : unread;
}

} // namespace Kesv

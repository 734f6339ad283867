#include "ui/kesvmodel/kesv_image.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>

#include <array>
#include <limits>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "ui/kesvmodel/kesv_enums.h"

namespace Kesv {

namespace {
constexpr int illustrationType = 1;
constexpr int comicItemArtworkType = 3;
constexpr int draftComicItemArtworkType = 5;
constexpr int firstCover = 4;
constexpr int coverPairFront = 8;
constexpr int coverPairBack = 9;
constexpr int nonpage = 3;
// The kind words in the order of their values, from 1.
constexpr std::array<const char*, 10> comicItemTypeNames = {"page",   "cover",  "nonpage", "cover1",  "cover2",
                                                            "cover3", "cover4", "cover14", "cover23", "spine"};
constexpr TKesvWord comicRulerWords[] = {{1, "cropMarkOnly1"}, {2, "cropMarkOnly2"}, {3, "grid1"},
                                       {4, "grid2"},         {5, "verticalFour1"}, {6, "verticalFour2"}};
} // namespace

ImageVersion::ImageVersion(const QString& imagePath, int versionNumber)
    : imagePath_(imagePath)
    , versionNumber_(versionNumber)
{
}

int ImageVersion::apiId() const
{
    return int(ApiFamily::drive);
}

QString ImageVersion::basePath() const
{
    return imagePath_ + QStringLiteral("versions/");
}

QString ImageVersion::path() const
{
    return basePath() + QStringLiteral("%1/").arg(versionNumber_);
}

void ImageVersion::exportToJson(QJsonObject& json) const
{
    json.insert(QStringLiteral("parentVersionNumber"),
                parentVersionNumber_ > 0 ? QJsonValue(parentVersionNumber_) : QJsonValue(QJsonValue::Null));
    json.insert(QStringLiteral("comment"), comment_);
}

void ImageVersion::importFromJson(const QJsonObject& json)
{
    markLoaded();
    const qint64 number = jsonIntegerOr(json, QStringLiteral("versionNumber"), -1);
    versionNumber_ = number >= 0 && number <= std::numeric_limits<int>::max() ? int(number) : -1;
    comment_ = json.value(QStringLiteral("comment")).toString();
    createdAt_ = QDateTime::fromString(json.value(QStringLiteral("createdAt")).toString(), Qt::ISODate);
    filesLoaded_ = json.value(QStringLiteral("isLoaded")).toBool();
    if (filesLoaded_ && json.value(QStringLiteral("sourceFile")).isObject())
        sourceFile_.importFromJson(json.value(QStringLiteral("sourceFile")).toObject());
    const QString status = json.value(QStringLiteral("status")).toString();
    const char* const statuses[] = {"uploading", "uploaded", "rejected", "ready"};
    status_ = 0;
    for (int i = 0; i < 4; ++i) {
        if (status == QLatin1String(statuses[i]))
            status_ = i + 1;
    }
}

ImageBase::ImageBase(int type, qint64 id)
{
    setType(type);
    setId(id);
}

int ImageBase::apiId() const
{
    return int(ApiFamily::drive);
}

QString ImageBase::path() const
{
    return basePath() + QStringLiteral("%1/").arg(id());
}

void ImageBase::exportToJson(QJsonObject& json) const
{
    if (id() <= 0)
        json.insert(QStringLiteral("ownerId"), ownerId());
    json.insert(QStringLiteral("title"), title());
    json.insert(QStringLiteral("description"), description_);
    // The service's word for the mode; a mode not chosen yet is not sent.
    if (colorMode_ != 0)
        json.insert(QStringLiteral("colorMode"), colorModeToString(colorMode_));
}

void ImageBase::importFromJson(const QJsonObject& json)
{
    markLoaded();
    setType(Kesv::artworkTypeFromString(json.value(QStringLiteral("type")).toString()));
    setId(jsonIntegerOr(json, QStringLiteral("id"), -1));
    setOwnerId(jsonIntegerOr(json, QStringLiteral("ownerId"), -1));
    setTitle(json.value(QStringLiteral("title")).toString());
    description_ = json.value(QStringLiteral("description")).toString();
    // The service names the mode by its word ("rgba32", "argb32", "grayscale8", "monochrome1"); any
    // other value is no mode, and a reply without one leaves the mode as it was.
    if (json.contains(QStringLiteral("colorMode")))
        colorMode_ = colorModeFromString(json.value(QStringLiteral("colorMode")).toString());
    // A version number the service cannot mean is no version.
    const QJsonObject latest = json.value(QStringLiteral("latestVersion")).toObject();
    const qint64 version = jsonIntegerOr(latest, QStringLiteral("versionNumber"), -1);
    latestVersion_.setVersionNumber(version >= 0 && version <= std::numeric_limits<int>::max() ? int(version) : -1);
    latestVersion_.setComment(latest.value(QStringLiteral("comment")).toString());
    status_ = artworkStatusFromString(json.value(QStringLiteral("status")).toString());
    thumbnail_ = FileBase();
    if (json.value(QStringLiteral("thumbnail")).isObject())
        thumbnail_.importFromJson(json.value(QStringLiteral("thumbnail")).toObject());
    annotation_.importFromJson(json);
    importPermission(json);
}

Illustration::Illustration(qint64 id, bool)
    : ImageBase(illustrationType, id)
{
}

QString Illustration::basePath() const
{
    return QStringLiteral("illustrations/");
}

void BookItemBase::exportToJson(QJsonObject& json) const
{
    ImageBase::exportToJson(json);
    // Only a new item asks for its place; once stored it moves by reordering the list.
    if (id() <= 0 && insertBefore_ >= 0)
        json.insert(QStringLiteral("insertBefore"), double(insertBefore_));
    json.insert(QStringLiteral("renditionPageSpread"), pageSpreadToString(renditionPageSpread_));
}

void BookItemBase::importFromJson(const QJsonObject& json)
{
    ImageBase::importFromJson(json);
    const qint64 ordering = jsonIntegerOr(json, QStringLiteral("ordering"), -1);
    ordering_ = ordering >= 0 && ordering <= std::numeric_limits<int>::max() ? int(ordering) : -1;
    renditionPageSpread_ = pageSpreadFromString(json.value(QStringLiteral("renditionPageSpread")).toString());
}

QString BookItemBase::itemLabel() const
{
    QString label = ordering_ < 1 ? QObject::tr("未保存") : QString::number(ordering_);
    if (!title().isEmpty())
        label += QStringLiteral("(%1)").arg(title());
    return label;
}

ComicItem::ComicItem(qint64 id, bool)
    : BookItemBase(comicItemArtworkType, id)
{
}

QString ComicItem::basePath() const
{
    return QStringLiteral("comics/%1/items/").arg(parentId());
}

void ComicItem::exportToJson(QJsonObject& json) const
{
    BookItemBase::exportToJson(json);
    const int type = comicItemType_ >= 1 && comicItemType_ <= spine ? comicItemType_ : nonpage;
    json.insert(QStringLiteral("comicItemType"), QLatin1String(comicItemTypeNames[size_t(type) - 1]));
    if (pageNumber_ > 0)
        json.insert(QStringLiteral("pageNumber"), pageNumber_);
}

void ComicItem::importFromJson(const QJsonObject& json)
{
    BookItemBase::importFromJson(json);
    const QString name = json.value(QStringLiteral("comicItemType")).toString();
    comicItemType_ = nonpage;
    for (size_t i = 0; i < comicItemTypeNames.size(); ++i) {
        if (name == QLatin1String(comicItemTypeNames[i]))
            comicItemType_ = int(i) + 1;
    }
    const qint64 number = jsonIntegerOr(json, QStringLiteral("pageNumber"), -1);
    pageNumber_ = number >= 0 && number <= std::numeric_limits<int>::max() ? int(number) : -1;
}

QString ComicItem::itemLabel() const
{
    // The kind names of the general messages, by kind from 1 (page).
    constexpr int kindTexts[] = {1001, 1000, 1002, 1010, 1011, 1012, 1013, 1014, 1015, 1009};
    constexpr int otherText = 1002;
    QString label;
    if (ordering() >= 1)
        label = QString::number(ordering()) + QLatin1Char(':');
    label += AppContext::instance().messageText(
        comicItemType_ >= 1 && comicItemType_ <= spine ? kindTexts[comicItemType_ - 1] : otherText);
    if (!title().isEmpty())
        label += QStringLiteral("(%1)").arg(title());
    return label;
}

DraftComicItem::DraftComicItem(qint64 id, bool)
    : BookItemBase(draftComicItemArtworkType, id)
{
}

QString DraftComicItem::basePath() const
{
    return QStringLiteral("draftcomics/%1/items/").arg(parentId());
}

void DraftComicItem::exportToJson(QJsonObject& json) const
{
    BookItemBase::exportToJson(json);
    json.insert(QStringLiteral("comicRulerType"), kesvWordOf(comicRulerWords, comicRulerType_));
}

void DraftComicItem::importFromJson(const QJsonObject& json)
{
    BookItemBase::importFromJson(json);
    comicRulerType_ = kesvValueOf(comicRulerWords, json.value(QStringLiteral("comicRulerType")).toString(), 0);
}

bool ComicItem::isCover() const
{
    return comicItemType_ == cover || (comicItemType_ >= firstCover && comicItemType_ <= spine);
}

bool ComicItem::isCoverPair() const
{
    return comicItemType_ == coverPairFront || comicItemType_ == coverPairBack;
}

} // namespace Kesv

#include "ui/kesvmodel/kesv_image.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>

#include <array>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "ui/kesvmodel/kesv_enums.h"

namespace Kesv {

namespace {
constexpr int firstCover = 4;
constexpr int coverPairFront = 8;
constexpr int coverPairBack = 9;
constexpr int nonpage = 3;
// The kind words in the order of their values, from 1.
constexpr std::array<const char*, 10> comicItemTypeNames = {"page",   "cover",  "nonpage", "cover1",  "cover2",
                                                            "cover3", "cover4", "cover14", "cover23", "spine"};
constexpr TKesvWord comicRulerWords[] = {{1, "cropMarkOnly1"}, {2, "cropMarkOnly2"}, {3, "grid1"},
                                         {4, "grid2"},         {5, "verticalFour1"}, {6, "verticalFour2"}};
constexpr TKesvWord versionStatusWords[] = {{1, "uploading"}, {2, "uploaded"}, {3, "rejected"}, {4, "ready"}};

// A count or number of the service that is 0 or more and fits an int; anything else (missing, another
// type, a fraction, negative, beyond an int) gives the fallback.
int positiveInt(const QJsonObject& json, const QString& key, int fallback)
{
    const int number = jsonInt32Or(json, key, fallback);
    return number < 0 ? fallback : number;
}

// Whether a file descriptor stands for a file: one the service described (it has an address) or a local
// one described for upload (it has a digest).
bool carriesFile(const FileBase& file)
{
    return !file.isNull() || !file.md5().isEmpty();
}
} // namespace

ImageVersion::ImageVersion(const QString& imagePath, int versionNumber)
    : imagePath_(imagePath), versionNumber_(versionNumber)
{
}

int ImageVersion::apiId() const
{
    return int(ApiFamily::drive);
}

QString ImageVersion::basePath() const
{
    if (imagePath_.isEmpty()) {
        qWarning("A cloud version without an image has no path");
        return QString();
    }
    return imagePath_ + QStringLiteral("versions/");
}

QString ImageVersion::path() const
{
    const QString base = basePath();
    return base.isEmpty() ? QString() : base + QString::number(versionNumber_) + QLatin1Char('/');
}

void ImageVersion::exportToJson(QJsonObject& json) const
{
    json.insert(QStringLiteral("parentVersionNumber"),
                parentVersionNumber_ > 0 ? QJsonValue(parentVersionNumber_) : QJsonValue(QJsonValue::Null));
    json.insert(QStringLiteral("comment"), comment_);
    if (isAuto_)
        json.insert(QStringLiteral("isAuto"), true);
    // Only a version being made announces its files; the service keeps them from then on.
    if (versionNumber_ >= 0)
        return;
    const struct {
        const char* key;
        const ImageFile& file;
    } stats[] = {{"exportFileStat", exportFile_}, {"sourceFileStat", sourceFile_}};
    for (const auto& stat : stats) {
        if (!carriesFile(stat.file))
            continue;
        QJsonObject described;
        stat.file.exportToJson(described);
        json.insert(QLatin1String(stat.key), described);
    }
}

void ImageVersion::importFromJson(const QJsonObject& json)
{
    markLoaded();
    parentVersionNumber_ = positiveInt(json, QStringLiteral("parentVersionNumber"), -1);
    comment_ = json.value(QStringLiteral("comment")).toString();
    isAuto_ = json.value(QStringLiteral("isAuto")).toBool();
    versionNumber_ = positiveInt(json, QStringLiteral("versionNumber"), 0);
    createdAt_ = jsonDate(json, QStringLiteral("createdAt"));
    createdById_ = jsonId(json, QStringLiteral("createdById"));
    createdBy_ = User();
    appliedAt_ = jsonDate(json, QStringLiteral("appliedAt"));
    appliedById_ = jsonId(json, QStringLiteral("appliedById"));
    appliedBy_ = User();
    filesLoaded_ = json.value(QStringLiteral("isLoaded")).toBool();
    // Without the flag the reply says nothing of the files: what the record held stays.
    if (filesLoaded_) {
        if (json.contains(QStringLiteral("exportFile")))
            exportFile_.importFromJson(json.value(QStringLiteral("exportFile")).toObject());
        if (json.contains(QStringLiteral("sourceFile")))
            sourceFile_.importFromJson(json.value(QStringLiteral("sourceFile")).toObject());
    }
    status_ = kesvValueOf(versionStatusWords, json.value(QStringLiteral("status")).toString(), 0);
    if (filesLoaded_ && json.contains(QStringLiteral("thumbnail")))
        thumbnail_.importFromJson(json.value(QStringLiteral("thumbnail")).toObject());
}

bool ImageVersion::isNull() const
{
    return ResourceBase::isNull() || imagePath_.isEmpty() || versionNumber_ <= 0;
}

bool ImageVersion::setNull(bool null)
{
    const bool was = ResourceBase::setNull(null);
    if (null)
        versionNumber_ = -1;
    return was;
}

void ImageVersion::mapUsers(const ResourceMapTemplate<qint64, User>& users)
{
    if (const auto creator = users.constFind(createdById_); creator != users.constEnd())
        createdBy_ = *creator;
    if (const auto applier = users.constFind(appliedById_); applier != users.constEnd())
        appliedBy_ = *applier;
}

ImageBase::ImageBase(int type, qint64 id) : ArtworkBase(type, id)
{
}

ImageVersion& ImageBase::boundVersion(ImageVersion& version) const
{
    // Readers on several threads (the book's face workers) ask for the same version at once: the path
    // is written only when it changed, so that a read never writes.
    const QString path = versionsOwnerPath();
    if (version.imagePath() != path)
        version.setImagePath(path);
    return version;
}

void ImageBase::exportToJson(QJsonObject& json) const
{
    ArtworkBase::exportToJson(json);
    // The service's word for the mode; a mode not chosen yet is not sent.
    if (colorMode_ != 0)
        json.insert(QStringLiteral("colorMode"), colorModeToString(colorMode_));
}

void ImageBase::importFromJson(const QJsonObject& json)
{
    ArtworkBase::importFromJson(json);
    // A reply without a version leaves the record as it was; a null one reads as an empty object.
    if (json.contains(QStringLiteral("appliedVersion")))
        appliedVersion().importFromJson(json.value(QStringLiteral("appliedVersion")).toObject());
    if (json.contains(QStringLiteral("latestVersion")))
        latestVersion().importFromJson(json.value(QStringLiteral("latestVersion")).toObject());
    // The service names the mode by its word ("rgba32", "argb32", "grayscale8", "monochrome1"); any
    // other value is no mode, and a reply without one leaves the mode as it was.
    if (json.contains(QStringLiteral("colorMode")))
        colorMode_ = colorModeFromString(json.value(QStringLiteral("colorMode")).toString());
}

void ImageBase::mapUsers(const ResourceMapTemplate<qint64, User>& users)
{
    ArtworkBase::mapUsers(users);
    for (ImageVersion* version : {&appliedVersion(), &latestVersion()}) {
        if (!version->isNull())
            version->mapUsers(users);
    }
}

std::unique_ptr<ImageVersion> newImageVersion(const ImageBase& image, int versionNumber)
{
    return std::make_unique<ImageVersion>(image.path(), versionNumber);
}

Illustration::Illustration(qint64 id) : ImageBase(int(ArtworkType::illustration), id)
{
}

QString Illustration::basePath() const
{
    return QStringLiteral("illustrations/");
}

QString ImageItemBase::itemsPath() const
{
    if (parentId() <= 0)
        return QString();
    return containerBasePath() + QString::number(parentId()) + QStringLiteral("/items/");
}

QString ImageItemBase::basePath() const
{
    const QString items = itemsPath();
    if (items.isEmpty())
        qWarning("A cloud book item without a book has no path");
    return items;
}

QString ImageItemBase::path() const
{
    const QString base = basePath();
    return base.isEmpty() ? QString() : base + QString::number(id()) + QLatin1Char('/');
}

QString ImageItemBase::versionsOwnerPath() const
{
    const QString items = itemsPath();
    return items.isEmpty() ? QString() : items + QString::number(id()) + QLatin1Char('/');
}

void ImageItemBase::exportToJson(QJsonObject& json) const
{
    ImageBase::exportToJson(json);
    // Only a new item asks for its place; once stored it moves by reordering the list.
    if (id() <= 0 && insertBefore_ >= 0)
        json.insert(QStringLiteral("insertBefore"), double(insertBefore_));
}

void ImageItemBase::importFromJson(const QJsonObject& json)
{
    ImageBase::importFromJson(json);
    ordering_ = positiveInt(json, QStringLiteral("ordering"), -1);
    if (json.contains(QStringLiteral("requesterNumberOfUnreadAnnotations")))
        annotation_.importFromJson(json);
}

QString ImageItemBase::itemLabel() const
{
    QString label = ordering_ < 1 ? QObject::tr("未保存") : QString::number(ordering_);
    if (!title().isEmpty())
        label += QStringLiteral("(%1)").arg(title());
    return label;
}

QString ImageItemBase::displayTitle() const
{
    return QStringLiteral("[cloud] ") + (containerTitle_.isEmpty() ? QStringLiteral("Untitled") : containerTitle_)
        + QLatin1Char('/') + itemLabel();
}

void BookItemBase::exportToJson(QJsonObject& json) const
{
    ImageItemBase::exportToJson(json);
    json.insert(QStringLiteral("renditionPageSpread"), pageSpreadToString(renditionPageSpread_));
}

void BookItemBase::importFromJson(const QJsonObject& json)
{
    ImageItemBase::importFromJson(json);
    renditionPageSpread_ = pageSpreadFromString(json.value(QStringLiteral("renditionPageSpread")).toString());
}

ComicItem::ComicItem(qint64 id) : BookItemBase(int(ArtworkType::comicItem), id)
{
}

QString ComicItem::containerBasePath() const
{
    return QStringLiteral("comics/");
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
    pageNumber_ = positiveInt(json, QStringLiteral("pageNumber"), -1);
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

DraftComicItem::DraftComicItem(qint64 id) : BookItemBase(int(ArtworkType::draftComicItem), id)
{
}

QString DraftComicItem::containerBasePath() const
{
    return QStringLiteral("draftcomics/");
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

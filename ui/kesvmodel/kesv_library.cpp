/*
 * Turns the service's library replies into a tree of values: books, their pages, and the texts,
 * flags and file descriptors of each. Reading merges into what is there: lists grow and absent
 * optional keys keep their earlier value. A page's model document takes a second reply, since
 * path() is built from the ids that the page's own import sets; importModelFileJson then fills the
 * descriptor.
 */
#include "ui/kesvmodel/kesv_library.h"

#include <QDebug>
#include <QJsonArray>

#include "app/service_endpoints.h"
#include "ui/kesvmodel/kesv_resource_list.h"

namespace Kesv {

namespace {

QDateTime isoDateTime(const QJsonObject& json, const QString& key)
{
    // A missing key or a value that is not a string reads as empty text, which gives an invalid
    // QDateTime.
    return QDateTime::fromString(json.value(key).toString(), Qt::ISODate);
}

// Reads each element of the array as an object (one that is no object as an empty one) into a new
// record appended to the list, up to the bound of every list of the client.
template <class T>
void appendImported(QList<T>& list, const QJsonValue& array)
{
    for (const QJsonValue& element : array.toArray()) {
        // The bound counts records already in the list, so repeated imports share it; elements
        // past it are dropped.
        if (list.size() >= kMaxResourceItems)
            return;
        T record;
        // An element that is no object leaves the record at its initial values, id -1 included,
        // yet it still takes a place in the list.
        record.importFromJson(element.toObject());
        list.append(record);
    }
}

void readTextIfPresent(const QJsonObject& json, const QString& key, QString& target)
{
    // Presence decides, not type: a null or a number under the key clears the text.
    if (json.contains(key))
        target = json.value(key).toString();
}

void readFlagIfPresent(const QJsonObject& json, const QString& key, bool& target)
{
    if (json.contains(key))
        target = json.value(key).toBool();
}

void readFileIfPresent(const QJsonObject& json, const QString& key, KesvLibraryImageFile& target)
{
    if (json.contains(key))
        target.importFromJson(json.value(key).toObject());
}

} // namespace

QString KesvLibraryFile::cacheBaseName() const
{
    return hashedUrlBaseName(QStringLiteral("library-"), url());
}

int KesvLibraryPage::apiId() const
{
    return int(ApiFamily::pub);
}

QString KesvLibraryPage::basePath() const
{
    return QStringLiteral("redud_libraries/pages/%1/").arg(id_);
}

QString KesvLibraryPage::path() const
{
    // Id 7 with model file 12 gives redud_libraries/pages/7/model_files/12/; before an import both
    // numbers are -1.
    return basePath() + QStringLiteral("model_files/%1/").arg(modelFileId_);
}

void KesvLibraryPage::importFromJson(const QJsonObject& json)
{
    if (json.isEmpty())
        return;
    id_ = jsonInt32Or(json, QStringLiteral("id"), 0);
    productId_ = json.value(QStringLiteral("productId")).toString();
    timestamp_ = isoDateTime(json, QStringLiteral("timestamp"));
    modelFileId_ = jsonInt32Or(json, QStringLiteral("modelFileId"), 0);
    readTextIfPresent(json, QStringLiteral("title"), title_);
    readTextIfPresent(json, QStringLiteral("description"), description_);
    readTextIfPresent(json, QStringLiteral("documentPublicUrl"), documentPublicUrl_);
    readTextIfPresent(json, QStringLiteral("videoPublicUrl"), videoPublicUrl_);
    readFileIfPresent(json, QStringLiteral("thumbnailImage"), thumbnailImage_);
    readFlagIfPresent(json, QStringLiteral("requireLoggedIn"), requireLoggedIn_);
    readFlagIfPresent(json, QStringLiteral("markAsNew"), markAsNew_);
    readFlagIfPresent(json, QStringLiteral("markAsPopular"), markAsPopular_);
}

void KesvLibraryPage::importModelFileJson(const QJsonObject& json)
{
    modelFile_.importFromJson(json);
    // The address without its query, which may sign the download.
    qDebug() << "modelFile" << modelFile_.url().toString(QUrl::RemoveQuery) << modelFile_.localFilePath();
}

void KesvLibraryBook::importFromJson(const QJsonObject& json)
{
    if (json.isEmpty())
        return;
    id_ = jsonInt32Or(json, QStringLiteral("id"), 0);
    latestStartedAt_ = isoDateTime(json, QStringLiteral("latestStartedAt"));
    // Importing the same object twice into one book lists its pages twice, up to the bound.
    appendImported(pages_, json.value(QStringLiteral("pages")));
    readTextIfPresent(json, QStringLiteral("title"), title_);
    readFlagIfPresent(json, QStringLiteral("markAsBeginner"), markAsBeginner_);
    readFlagIfPresent(json, QStringLiteral("markAsNew"), markAsNew_);
    readFlagIfPresent(json, QStringLiteral("markAsPopular"), markAsPopular_);
    readFileIfPresent(json, QStringLiteral("thumbnailImage"), thumbnailImage_);
    readFileIfPresent(json, QStringLiteral("bannerImage"), bannerImage_);
}

int KesvLibraries::apiId() const
{
    return int(ApiFamily::pub);
}

void KesvLibraries::importFromJson(const QJsonObject& json)
{
    // Only the key is checked: a "books" that is no array adds nothing, but requestPageUrl is
    // still replaced.
    if (json.isEmpty() || !json.contains(QStringLiteral("books")))
        return;
    requestPageUrl_ = json.value(QStringLiteral("requestPageUrl")).toString();
    appendImported(books_, json.value(QStringLiteral("books")));
}

} // namespace Kesv

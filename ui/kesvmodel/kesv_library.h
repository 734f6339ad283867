#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resource_base.h"

// The tutorial library the publishing service offers: books of lesson pages, each page with a
// thumbnail, texts, links and a model document. Read from the service's replies, never sent back; the
// objects hold everything below them by value.
namespace Kesv {

// A file of the library (a thumbnail, a banner, a model document). Its downloaded copy lives in the
// run's temporary network folder under a name made from its address, never one the service chooses.
class KesvLibraryFile : public ImageFile {
public:
    // "library-" and 32 hex digits of the SHA-256 of the address: two descriptors of one address share
    // one copy, and no name the service sends reaches the disk. The suffix comes with the download.
    QString cacheBaseName() const override;
};

class KesvLibraryImageFile : public KesvLibraryFile {};
class KesvLibraryModelFile : public KesvLibraryFile {};

class KesvLibraryPage : public ResourceBase {
public:
    int id() const { return id_; }
    const QString& productId() const { return productId_; }
    const QDateTime& timestamp() const { return timestamp_; }
    int modelFileId() const { return modelFileId_; }
    bool requireLoggedIn() const { return requireLoggedIn_; }
    bool markAsNew() const { return markAsNew_; }
    bool markAsPopular() const { return markAsPopular_; }
    const KesvLibraryImageFile& thumbnailImage() const { return thumbnailImage_; }
    KesvLibraryImageFile& thumbnailImage() { return thumbnailImage_; }
    const QString& title() const { return title_; }
    const QString& description() const { return description_; }
    const QString& documentPublicUrl() const { return documentPublicUrl_; }
    const QString& videoPublicUrl() const { return videoPublicUrl_; }
    const KesvLibraryModelFile& modelFile() const { return modelFile_; }
    KesvLibraryModelFile& modelFile() { return modelFile_; }

    int apiId() const override;
    // "redud_libraries/pages/<id>/".
    QString basePath() const override;
    // The page's model document: basePath() and "model_files/<modelFileId>/".
    QString path() const override;
    void exportToJson(QJsonObject&) const override {}
    // An empty object changes nothing; id, product, time and model-file id always, the rest only when
    // their key is present. The state flags stay.
    void importFromJson(const QJsonObject& json) override;
    // The model document's descriptor from a model-file reply's body.
    void importModelFileJson(const QJsonObject& json);
    KesvLibraryPage* clone() const override { return new KesvLibraryPage(*this); }

private:
    int id_ = -1;
    QString productId_;
    QDateTime timestamp_;
    int modelFileId_ = -1;
    bool requireLoggedIn_ = false;
    bool markAsNew_ = false;
    bool markAsPopular_ = false;
    KesvLibraryImageFile thumbnailImage_;
    QString title_;
    QString description_;
    QString documentPublicUrl_;
    QString videoPublicUrl_;
    KesvLibraryModelFile modelFile_;
};

class KesvLibraryBook : public ResourceBase {
public:
    int id() const { return id_; }
    const QList<KesvLibraryPage>& pages() const { return pages_; }
    const QDateTime& latestStartedAt() const { return latestStartedAt_; }
    const QString& title() const { return title_; }
    bool markAsBeginner() const { return markAsBeginner_; }
    bool markAsNew() const { return markAsNew_; }
    bool markAsPopular() const { return markAsPopular_; }
    const KesvLibraryImageFile& thumbnailImage() const { return thumbnailImage_; }
    const KesvLibraryImageFile& bannerImage() const { return bannerImage_; }

    // A book is never addressed on its own.
    int apiId() const override { return 0; }
    QString basePath() const override { return QString(); }
    QString path() const override { return QString(); }
    void exportToJson(QJsonObject&) const override {}
    // An empty object changes nothing; id, start time and pages (appended) always, the rest only when
    // their key is present.
    void importFromJson(const QJsonObject& json) override;
    KesvLibraryBook* clone() const override { return new KesvLibraryBook(*this); }

private:
    int id_ = -1;
    QList<KesvLibraryPage> pages_;
    QDateTime latestStartedAt_;
    QString title_;
    bool markAsBeginner_ = false;
    bool markAsNew_ = false;
    bool markAsPopular_ = false;
    KesvLibraryImageFile thumbnailImage_;
    KesvLibraryImageFile bannerImage_;
};

class KesvLibraries : public ResourceBase {
public:
    const QList<KesvLibraryBook>& books() const { return books_; }
    const QString& requestPageUrl() const { return requestPageUrl_; }

    int apiId() const override;
    QString basePath() const override { return QString(); }
    QString path() const override { return QStringLiteral("redud_libraries/"); }
    void exportToJson(QJsonObject&) const override {}
    // A reply without "books" changes nothing; otherwise "requestPageUrl" and the books, appended.
    void importFromJson(const QJsonObject& json) override;
    KesvLibraries* clone() const override { return new KesvLibraries(*this); }

private:
    QList<KesvLibraryBook> books_;
    QString requestPageUrl_;
};

} // namespace Kesv

#pragma once

#include <QDateTime>

#include <memory>

#include "ui/kesvmodel/kesv_artwork_base.h"
#include "ui/kesvmodel/kesv_artwork_summary.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resource_base.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_user.h"

// Cloud images and their versions: every image (an illustration, a book's page or cover) keeps a
// numbered history of uploaded versions, one of which is applied. A version names its image by the
// image's path, never by pointer, so a version outlives nothing it refers to.
namespace Kesv {

class ImageVersion : public ResourceBase, public IUserMappable {
public:
    // The status of a version whose files the service has processed.
    static constexpr int ready = 4;

    // A version of the image at the path ("illustrations/42/"); -1 for one not on the service yet.
    explicit ImageVersion(const QString& imagePath = QString(), int versionNumber = -1);

    // The path of the image the version belongs to; empty for none.
    const QString& imagePath() const { return imagePath_; }
    void setImagePath(const QString& path) { imagePath_ = path; }
    // The version the new one is made from; 0 or below none.
    int parentVersionNumber() const { return parentVersionNumber_; }
    void setParentVersionNumber(int number) { parentVersionNumber_ = number; }
    const QString& comment() const { return comment_; }
    void setComment(const QString& comment) { comment_ = comment; }
    // The service's mark of a version it made by itself.
    bool isAuto() const { return isAuto_; }
    void setAuto(bool on) { isAuto_ = on; }
    // Above 0 for a version of the service; -1 for one being made.
    int versionNumber() const { return versionNumber_; }
    void setVersionNumber(int number) { versionNumber_ = number; }
    const QDateTime& createdAt() const { return createdAt_; }
    void setCreatedAt(const QDateTime& at) { createdAt_ = at; }
    qint64 createdById() const { return createdById_; }
    void setCreatedById(qint64 id) { createdById_ = id; }
    const User& createdBy() const { return createdBy_; }
    void setCreatedBy(const User& user) { createdBy_ = user; }
    // When the version was last made the applied one; invalid for never.
    const QDateTime& appliedAt() const { return appliedAt_; }
    void setAppliedAt(const QDateTime& at) { appliedAt_ = at; }
    qint64 appliedById() const { return appliedById_; }
    void setAppliedById(qint64 id) { appliedById_ = id; }
    const User& appliedBy() const { return appliedBy_; }
    void setAppliedBy(const User& user) { appliedBy_ = user; }
    // The service has said where the version's files are (its "isLoaded"; not the record's loaded flag).
    bool filesLoaded() const { return filesLoaded_; }
    void setFilesLoaded(bool on) { filesLoaded_ = on; }
    // The flattened export, the layered document and the preview of the version.
    const ImageFile& exportFile() const { return exportFile_; }
    ImageFile& exportFile() { return exportFile_; }
    void setExportFile(const ImageFile& file) { exportFile_ = file; }
    const ImageFile& sourceFile() const { return sourceFile_; }
    ImageFile& sourceFile() { return sourceFile_; }
    void setSourceFile(const ImageFile& file) { sourceFile_ = file; }
    const Thumbnail& thumbnail() const { return thumbnail_; }
    Thumbnail& thumbnail() { return thumbnail_; }
    void setThumbnail(const Thumbnail& file) { thumbnail_ = file; }
    // 1 uploading, 2 uploaded, 3 rejected, 4 ready; 0 none.
    int status() const { return status_; }
    void setStatus(int status) { status_ = status; }
    bool isReady() const { return status_ == ready; }
    bool isApplied() const { return appliedAt_.isValid(); }

    int apiId() const override;
    // The image's path and "versions/"; empty (and an error logged) for a version without an image.
    QString basePath() const override;
    // The base path and the number; empty for a version without an image.
    QString path() const override;
    // The body of a creation: "parentVersionNumber" (null for none), "comment", "isAuto" when set, and
    // while the version is being made the stat objects of its export and source files that are set.
    void exportToJson(QJsonObject& json) const override;
    // The version's keys; its files and preview only when the service flag is set and they are present
    // (otherwise the files stay as they were). Never fails.
    void importFromJson(const QJsonObject& json) override;
    ImageVersion* clone() const override { return new ImageVersion(*this); }
    // Null by the flag, without an image or without a number above 0.
    bool isNull() const override;
    // Making the version null forgets its number as well.
    bool setNull(bool null) override;
    // The creator and the applier, each when the map holds its id.
    void mapUsers(const ResourceMapTemplate<qint64, User>& users) override;

private:
    QString imagePath_;
    int parentVersionNumber_ = -1;
    QString comment_;
    bool isAuto_ = false;
    int versionNumber_ = -1;
    QDateTime createdAt_;
    qint64 createdById_ = -1;
    User createdBy_;
    QDateTime appliedAt_;
    qint64 appliedById_ = -1;
    User appliedBy_;
    bool filesLoaded_ = false;
    ImageFile exportFile_;
    ImageFile sourceFile_;
    int status_ = 0;
    Thumbnail thumbnail_;
};

// What every cloud image shares: the applied and the latest version and the colour mode.
class ImageBase : public ArtworkBase {
public:
    // The cloud colour mode: 1 colour, 2 grayscale (8-bit), 3 monochrome (1-bit), 0 none yet.
    int colorMode() const { return colorMode_; }
    void setColorMode(int mode) { colorMode_ = mode; }
    // The version the image shows and the newest one, both bound to the image's current path; callers
    // read and change them in place.
    const ImageVersion& appliedVersion() const { return boundVersion(appliedVersion_); }
    ImageVersion& appliedVersion() { return boundVersion(appliedVersion_); }
    const ImageVersion& latestVersion() const { return boundVersion(latestVersion_); }
    ImageVersion& latestVersion() { return boundVersion(latestVersion_); }

    // The artwork keys, then the colour mode's word when one is set; the versions are never sent.
    void exportToJson(QJsonObject& json) const override;
    // The artwork keys, then each version present in the reply (a value that is not an object reads as
    // an empty one; an absent one stays), and the colour mode when present.
    void importFromJson(const QJsonObject& json) override;
    ImageBase* clone() const override = 0;
    // The artwork's users, then those of each version that is not null.
    void mapUsers(const ResourceMapTemplate<qint64, User>& users) override;

protected:
    ImageBase(int type, qint64 id);
    // The path the versions are bound to: the image's own path, computed without complaint when the
    // image has no place yet.
    virtual QString versionsOwnerPath() const { return path(); }

private:
    ImageVersion& boundVersion(ImageVersion& version) const;

    mutable ImageVersion appliedVersion_;
    mutable ImageVersion latestVersion_;
    int colorMode_ = 0;
};

// A new version record of the image with the number, owned by the caller.
std::unique_ptr<ImageVersion> newImageVersion(const ImageBase& image, int versionNumber);

// An illustration: an image that belongs to no book.
class Illustration : public ImageBase {
public:
    explicit Illustration(qint64 id = -1);
    // "illustrations/".
    QString basePath() const override;
    Illustration* clone() const override { return new Illustration(*this); }
};

// What every item of a book carries besides the image: its book (by id), its place in the book as the
// service reports it, the user's annotation summary and where a new item goes.
class ImageItemBase : public ImageBase {
public:
    // The service's position of the item in its book, from 1; -1 none. Read only: the service owns it.
    int ordering() const { return ordering_; }
    void setOrdering(int ordering) { ordering_ = ordering; }
    const ArtworkAnnotation& annotation() const { return annotation_; }
    void setAnnotation(const ArtworkAnnotation& annotation) { annotation_ = annotation; }
    // The item before which a new item is put; -1 appends it at the end. Sent only by an item that is
    // not on the service yet.
    qint64 insertBefore() const { return insertBefore_; }
    void setInsertBefore(qint64 id) { insertBefore_ = id; }
    // The title of the book, as the book that made the item knew it.
    const QString& containerTitle() const { return containerTitle_; }
    void setContainerTitle(const QString& title) { containerTitle_ = title; }

    // The book's path and "items/"; empty (and an error logged) for an item without a book.
    QString basePath() const override;
    // The base path and the id; empty for an item without a book.
    QString path() const override;
    // The image keys, then "insertBefore" while the item is not on the service and a place is asked for.
    void exportToJson(QJsonObject& json) const override;
    // The image keys, the ordering (-1 when missing) and the annotation summary when the reply carries
    // its count; never "insertBefore", which only a new item asks.
    void importFromJson(const QJsonObject& json) override;
    ImageItemBase* clone() const override = 0;
    // What lists show of an item: "未保存" (translated) before it has a position, else the position;
    // then the title in brackets when there is one.
    virtual QString itemLabel() const;
    // The book's caption ("[cloud] " and its title, or "Untitled"), "/" and the item's label.
    QString displayTitle() const override;

protected:
    using ImageBase::ImageBase;
    // The collection of the item's kind of book ("comics/", "draftcomics/").
    virtual QString containerBasePath() const = 0;
    QString versionsOwnerPath() const override;

private:
    // The book's items collection; empty without a book.
    QString itemsPath() const;

    int ordering_ = -1;
    ArtworkAnnotation annotation_;
    qint64 insertBefore_ = -1;
    QString containerTitle_;
};

// An item of a book that is laid out in spreads.
class BookItemBase : public ImageItemBase {
public:
    // 1 auto, 2 center, 3 left, 4 right; 0 none yet.
    int renditionPageSpread() const { return renditionPageSpread_; }
    void setRenditionPageSpread(int spread) { renditionPageSpread_ = spread; }

    // The item keys, then the spread by its word ("auto" for an unknown one).
    void exportToJson(QJsonObject& json) const override;
    // The item keys, then the spread (1 when missing or unknown).
    void importFromJson(const QJsonObject& json) override;
    BookItemBase* clone() const override = 0;

protected:
    using ImageItemBase::ImageItemBase;

private:
    int renditionPageSpread_ = 0;
};

// A page or cover of a comic project.
class ComicItem : public BookItemBase {
public:
    // 1 page, 2 cover, 3 nonpage, 4 cover1, 5 cover2, 6 cover3, 7 cover4, 8 cover14, 9 cover23, 10 spine.
    static constexpr int spine = 10;

    explicit ComicItem(qint64 id = -1);
    ComicItem* clone() const override { return new ComicItem(*this); }

    static constexpr int page = 1;
    static constexpr int cover = 2;

    int comicItemType() const { return comicItemType_; }
    void setComicItemType(int type) { comicItemType_ = type; }
    // The printed page number; 0 or less none.
    int pageNumber() const { return pageNumber_; }
    void setPageNumber(int number) { pageNumber_ = number; }
    // The item keys, then the kind by its name ("nonpage" for an unknown one) and the page number when
    // it is above 0.
    void exportToJson(QJsonObject& json) const override;
    // The item keys, then the kind (3, nonpage, for a missing or unknown name) and the page number (-1
    // when missing).
    void importFromJson(const QJsonObject& json) override;
    // Every cover kind, the spine included.
    bool isCover() const;
    // One image holding two covers and the spine.
    bool isCoverPair() const;
    // The position and ":" when it has one, the name of its kind, and the title in brackets
    // ("3:Page(Opening)").
    QString itemLabel() const override;

protected:
    QString containerBasePath() const override;

private:
    int comicItemType_ = 0;
    int pageNumber_ = 0;
};

// A page of a draft comic, with the ruler guide it is drawn on.
class DraftComicItem : public BookItemBase {
public:
    explicit DraftComicItem(qint64 id = -1);
    DraftComicItem* clone() const override { return new DraftComicItem(*this); }

    // 1 cropMarkOnly1, 2 cropMarkOnly2, 3 grid1, 4 grid2, 5 verticalFour1, 6 verticalFour2; 0 none.
    int comicRulerType() const { return comicRulerType_; }
    void setComicRulerType(int type) { comicRulerType_ = type; }
    // The item keys, then the ruler by its name (empty for none or an unknown one).
    void exportToJson(QJsonObject& json) const override;
    void importFromJson(const QJsonObject& json) override;

protected:
    QString containerBasePath() const override;

private:
    int comicRulerType_ = 0;
};

} // namespace Kesv

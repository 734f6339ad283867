#pragma once

#include <QDateTime>

#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resource_base.h"
#include "ui/kesvmodel/kesv_resources.h"

// A cloud image with its versions, as far as a canvas linked to it needs one: its kind, colour mode
// and the number of its latest version, and one version with the document stored for it.
namespace Kesv {

class ImageVersion : public ResourceBase {
public:
    // The status of a version whose files the service has processed.
    static constexpr int ready = 4;

    // A version of the image at the path ("illustrations/42/").
    explicit ImageVersion(const QString& imagePath = QString(), int versionNumber = -1);

    // -1 for an image without a stored version.
    int versionNumber() const { return versionNumber_; }
    void setVersionNumber(int number) { versionNumber_ = number; }
    // The service has said where the version's files are.
    bool filesLoaded() const { return filesLoaded_; }
    const QString& comment() const { return comment_; }
    void setComment(const QString& comment) { comment_ = comment; }
    // The version the new one is made from; 0 or below none.
    int parentVersionNumber() const { return parentVersionNumber_; }
    void setParentVersionNumber(int number) { parentVersionNumber_ = number; }
    const QDateTime& createdAt() const { return createdAt_; }
    // The layered document of the version.
    const FileBase& sourceFile() const { return sourceFile_; }
    FileBase& sourceFile() { return sourceFile_; }
    // 1 uploading, 2 uploaded, 3 rejected, 4 ready; 0 none.
    int status() const { return status_; }

    int apiId() const override;
    // The image's path and "versions/".
    QString basePath() const override;
    QString path() const override;
    // What a new version sends: the version it is made from (null for none) and the comment.
    void exportToJson(QJsonObject& json) const override;
    // The number, comment and creation time, the service's files flag, the source file only when that
    // flag is set, and the status.
    void importFromJson(const QJsonObject& json) override;
    ImageVersion* clone() const override { return new ImageVersion(*this); }

private:
    QString imagePath_;
    int versionNumber_ = -1;
    int parentVersionNumber_ = -1;
    QString comment_;
    QDateTime createdAt_;
    bool filesLoaded_ = false;
    FileBase sourceFile_;
    int status_ = 0;
};

class ImageBase : public ArtworkBase, public ResourceBase {
public:
    // The cloud colour mode: 1 colour, 2 grayscale (8-bit), 3 monochrome (1-bit), 0 none yet.
    int colorMode() const { return colorMode_; }
    void setColorMode(int mode) { colorMode_ = mode; }
    const QString& description() const { return description_; }
    void setDescription(const QString& text) { description_ = text; }
    const ImageVersion& latestVersion() const { return latestVersion_; }
    ImageVersion& latestVersion() { return latestVersion_; }
    // The artwork status (5 locked; see Artwork::status); 0 none.
    int status() const { return status_; }
    // The picture the service shows of the image; null until it has processed a version.
    const FileBase& thumbnail() const { return thumbnail_; }
    // What the requester has not read of the image's annotations.
    const ArtworkAnnotation& annotation() const { return annotation_; }

    int apiId() const override;
    QString path() const override;
    // The keys every artwork writes: title, description and colour mode (its word, when one is set),
    // and the owner while it has no id.
    void exportToJson(QJsonObject& json) const override;
    // Type, id, owner, title, description, colour mode, status, thumbnail, the latest version's number
    // and comment, the annotation summary and the requester's role.
    void importFromJson(const QJsonObject& json) override;
    ImageBase* clone() const override = 0;

protected:
    ImageBase(int type, qint64 id);

private:
    int colorMode_ = 1;
    QString description_;
    ImageVersion latestVersion_;
    int status_ = 0;
    FileBase thumbnail_;
    ArtworkAnnotation annotation_;
};

// An illustration: an image that belongs to no book.
class Illustration : public ImageBase {
public:
    explicit Illustration(qint64 id, bool mostDerived = true);
    QString basePath() const override;
    Illustration* clone() const override { return new Illustration(*this); }
};

// A page or cover of a book; its book is its parent. What every item of a book carries besides the image:
// its place in the book as the service reports it, where a new item goes, and how it stands in a spread.
class BookItemBase : public ImageBase {
public:
    // The service's position of the item in its book, from 1; -1 none. Read only: the service owns it.
    int ordering() const { return ordering_; }
    void setOrdering(int ordering) { ordering_ = ordering; }
    // The item before which a new item is put; -1 appends it at the end. Sent only by an item that is
    // not on the service yet.
    qint64 insertBefore() const { return insertBefore_; }
    void setInsertBefore(qint64 id) { insertBefore_ = id; }
    // 1 auto, 2 center, 3 left, 4 right.
    int renditionPageSpread() const { return renditionPageSpread_; }
    void setRenditionPageSpread(int spread) { renditionPageSpread_ = spread; }

    // The image keys, "insertBefore" while the item has no id and a place is asked for, and the spread
    // by its word ("auto" for an unknown one).
    void exportToJson(QJsonObject& json) const override;
    // The image keys, the ordering (-1 when missing) and the spread (1 when missing or unknown); never
    // "insertBefore", which only a new item asks.
    void importFromJson(const QJsonObject& json) override;
    BookItemBase* clone() const override = 0;
    // What lists show of an item: "未保存" (translated) before it has a position, else the position;
    // then the title in brackets when there is one.
    virtual QString itemLabel() const;

protected:
    using ImageBase::ImageBase;

private:
    int ordering_ = -1;
    qint64 insertBefore_ = -1;
    int renditionPageSpread_ = 0;
};

// A page or cover of a comic project.
class ComicItem : public BookItemBase {
public:
    // 1 page, 2 cover, 3 nonpage, 4 cover1, 5 cover2, 6 cover3, 7 cover4, 8 cover14, 9 cover23, 10 spine.
    static constexpr int spine = 10;

    explicit ComicItem(qint64 id = -1, bool mostDerived = true);
    QString basePath() const override;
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

private:
    int comicItemType_ = 0;
    int pageNumber_ = 0;
};

// A page of a draft comic, with the ruler guide it is drawn on.
class DraftComicItem : public BookItemBase {
public:
    explicit DraftComicItem(qint64 id = -1, bool mostDerived = true);
    QString basePath() const override;
    DraftComicItem* clone() const override { return new DraftComicItem(*this); }

    // 1 cropMarkOnly1, 2 cropMarkOnly2, 3 grid1, 4 grid2, 5 verticalFour1, 6 verticalFour2; 0 none.
    int comicRulerType() const { return comicRulerType_; }
    void setComicRulerType(int type) { comicRulerType_ = type; }
    // The item keys, then the ruler by its name (empty for none or an unknown one).
    void exportToJson(QJsonObject& json) const override;
    void importFromJson(const QJsonObject& json) override;

private:
    int comicRulerType_ = 0;
};

} // namespace Kesv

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

    int apiId() const override;
    QString path() const override;
    // The keys every artwork writes: title, description and colour mode (its word, when one is set),
    // and the owner while it has no id.
    void exportToJson(QJsonObject& json) const override;
    // Type, id, owner, title, description, colour mode, status, thumbnail, the latest version's number
    // and comment, and the requester's role.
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
};

// An illustration: an image that belongs to no book.
class Illustration : public ImageBase {
public:
    explicit Illustration(qint64 id, bool mostDerived = true);
    QString basePath() const override;
    Illustration* clone() const override { return new Illustration(*this); }
};

// A page or cover of a comic project; its book is its parent.
class ComicItem : public ImageBase {
public:
    // 1 page, 2 cover, 3 nonpage, 4 cover1, 5 cover2, 6 cover3, 7 cover4, 8 cover14, 9 cover23, 10 spine.
    static constexpr int spine = 10;

    explicit ComicItem(qint64 id, bool mostDerived = true);
    QString basePath() const override;
    ComicItem* clone() const override { return new ComicItem(*this); }

    static constexpr int page = 1;
    static constexpr int cover = 2;

    int comicItemType() const { return comicItemType_; }
    void setComicItemType(int type) { comicItemType_ = type; }
    // The printed page number; -1 none.
    int pageNumber() const { return pageNumber_; }
    void setPageNumber(int number) { pageNumber_ = number; }
    // The image keys, then the kind by its name ("nonpage" for an unknown one) and the page number when
    // there is one (0 or above).
    void exportToJson(QJsonObject& json) const override;
    // The image keys, then the kind (3, nonpage, for a missing or unknown name) and the page number.
    void importFromJson(const QJsonObject& json) override;
    // Every cover kind, the spine included.
    bool isCover() const;
    // One image holding two covers and the spine.
    bool isCoverPair() const;

private:
    int comicItemType_ = 0;
    int pageNumber_ = -1;
};

} // namespace Kesv

#pragma once

#include "ui/kesv/kesv_resource_base.h"
#include "ui/kesv/kesv_resources.h"

// A cloud image with its versions, as far as a canvas linked to it needs one: its kind, colour mode
// and the number of its latest version. The version list and the image's own calls come with the
// cloud image feature.
namespace Kesv {

class ImageVersion {
public:
    // -1 for an image without a stored version.
    int versionNumber() const { return versionNumber_; }
    void setVersionNumber(int number) { versionNumber_ = number; }

private:
    int versionNumber_ = -1;
};

class ImageBase : public ArtworkBase, public ResourceBase {
public:
    // The cloud colour mode: 1 colour, 2 grayscale (8-bit), 3 monochrome (1-bit).
    int colorMode() const { return colorMode_; }
    void setColorMode(int mode) { colorMode_ = mode; }
    const QString& description() const { return description_; }
    void setDescription(const QString& text) { description_ = text; }
    const ImageVersion& latestVersion() const { return latestVersion_; }
    ImageVersion& latestVersion() { return latestVersion_; }

    int apiId() const override;
    QString path() const override;
    // The keys every artwork writes: title, description and colour mode, and the owner while it has no
    // id.
    void exportToJson(QJsonObject& json) const override;
    // Type, id, owner, title, description, colour mode, the latest version's number and the requester's
    // role.
    void importFromJson(const QJsonObject& json) override;
    ImageBase* clone() const override = 0;

protected:
    ImageBase(int type, qint64 id);

private:
    int colorMode_ = 1;
    QString description_;
    ImageVersion latestVersion_;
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

    int comicItemType() const { return comicItemType_; }
    void setComicItemType(int type) { comicItemType_ = type; }
    // Every cover kind, the spine included.
    bool isCover() const;
    // One image holding two covers and the spine.
    bool isCoverPair() const;

private:
    int comicItemType_ = 0;
};

} // namespace Kesv

#pragma once

#include <memory>

#include "ui/kesv/kesv_resource_base.h"
#include "ui/kesv/kesv_resources.h"

// Books of the cloud: team comic projects and draft comics. A book carries the defaults new pages are
// made with; its pages are fetched into item lists of their own, never held by the book.
namespace Kesv {

class ImageBase;

class ImageContainerBase : public ArtworkBase, public ResourceBase {
public:
    int defaultWidthPx() const { return defaultWidthPx_; }
    int defaultHeightPx() const { return defaultHeightPx_; }
    int defaultDPI() const { return defaultDPI_; }
    // 0 transparent.
    quint32 defaultBackgroundColor() const { return defaultBackgroundColor_; }
    // The size, resolution and background new pages are made with.
    void setDefaultPage(int widthPx, int heightPx, int dpi, quint32 background);
    // The colour mode new pages are made with: 1 colour, 2 grey, 3 black and white; 0 none.
    int defaultColorMode() const { return defaultColorMode_; }
    void setDefaultColorMode(int mode) { defaultColorMode_ = mode; }
    // The artwork a new book is made as a copy of; -1 none.
    qint64 copyfromId() const { return copyfromId_; }
    void setCopyfromId(qint64 id) { copyfromId_ = id; }

    int apiId() const override;
    QString path() const override;
    // The artwork keys (title and description; the owner and the copy source while it has no id), then
    // the page defaults: the background only when it is not transparent, the colour mode, the
    // resolution, the size in pixels and the unit, always pixels.
    void exportToJson(QJsonObject& json) const override;
    // The artwork's own keys (type, id, owner, title, description and the requester's role), then the
    // page defaults, whose lengths the service may give in any unit and which are kept in pixels.
    void importFromJson(const QJsonObject& json) override;
    ImageContainerBase* clone() const override = 0;
    // A new page of this book that is not on the service yet, owned by the caller; null for a book whose
    // pages the program does not make.
    virtual std::unique_ptr<ImageBase> newItem() const = 0;

    const QString& description() const { return description_; }
    void setDescription(const QString& text) { description_ = text; }

protected:
    ImageContainerBase(int type, qint64 id);

private:
    QString description_;
    qint64 copyfromId_ = -1;
    int defaultWidthPx_ = 0;
    int defaultHeightPx_ = 0;
    int defaultDPI_ = 350;
    int defaultColorMode_ = 0;
    quint32 defaultBackgroundColor_ = 0;
};

// A length of the service in its unit (1 pixels, 2 thousandths of an inch, 3 millimetres, 4 micrometres;
// any other unit reads as pixels) as whole pixels at the resolution, rounded half up and kept within
// 0 and the largest side any artwork may have.
int lengthToPixels(qint64 length, int unit, int dpi);

// The printed format of a comic: its covers in pixels and its frames in centimetres.
struct ComicFormat {
    int coverWidthPx = 0;
    // Two covers and the spine in one image.
    int coverSpreadWidthPx = 0;
    int coverHeightPx = 0;
    int spineWidthPx = 0;
    int coverDPI = 0;
    // Whether the frames below are given.
    bool frameSize = false;
    double bleedWidthCm = 0.0;
    double innerFrameWidthCm = 0.0;
    double innerFrameHeightCm = 0.0;
    double outerFrameWidthCm = 0.0;
    double outerFrameHeightCm = 0.0;
    double spineWidthCm = 0.0;
};

// A team comic project, not yet fetched.
class Comic : public ImageContainerBase {
public:
    explicit Comic(qint64 id, bool mostDerived = true);
    QString basePath() const override;
    Comic* clone() const override { return new Comic(*this); }
    // A comic item of this comic, owned by its owner.
    std::unique_ptr<ImageBase> newItem() const override;

    int coverWidthPx(bool spread) const { return spread ? format_.coverSpreadWidthPx : format_.coverWidthPx; }
    int coverHeightPx() const { return format_.coverHeightPx; }
    int spineWidthPx() const { return format_.spineWidthPx; }
    int defaultDPICover() const { return format_.coverDPI; }
    bool hasFrameSize() const { return format_.frameSize; }
    double bleedWidthCm() const { return format_.bleedWidthCm; }
    double innerFrameWidthCm() const { return format_.innerFrameWidthCm; }
    double innerFrameHeightCm() const { return format_.innerFrameHeightCm; }
    double outerFrameWidthCm() const { return format_.outerFrameWidthCm; }
    double outerFrameHeightCm() const { return format_.outerFrameHeightCm; }
    double spineWidthCm() const { return format_.spineWidthCm; }
    void setFormat(const ComicFormat& format) { format_ = format; }

private:
    ComicFormat format_;
};

// A draft comic whose pages carry ruler guides, not yet fetched.
class DraftComic : public ImageContainerBase {
public:
    explicit DraftComic(qint64 id, bool mostDerived = true);
    QString basePath() const override;
    DraftComic* clone() const override { return new DraftComic(*this); }
    std::unique_ptr<ImageBase> newItem() const override;
};

} // namespace Kesv

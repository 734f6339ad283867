#pragma once

#include "ui/kesv/kesv_resource_base.h"
#include "ui/kesv/kesv_resources.h"

// Books of the cloud: team comic projects and draft comics. A book carries the defaults new pages are
// made with; its pages are fetched into item lists of their own, never held by the book.
namespace Kesv {

class ImageContainerBase : public ArtworkBase, public ResourceBase {
public:
    int defaultWidthPx() const { return defaultWidthPx_; }
    int defaultHeightPx() const { return defaultHeightPx_; }
    int defaultDPI() const { return defaultDPI_; }
    // 0 transparent.
    quint32 defaultBackgroundColor() const { return defaultBackgroundColor_; }
    // The size, resolution and background new pages are made with.
    void setDefaultPage(int widthPx, int heightPx, int dpi, quint32 background);

    int apiId() const override;
    QString path() const override;
    // The keys every artwork writes: its title and description, and its owner while it has no id.
    void exportToJson(QJsonObject& json) const override;
    // The artwork's own keys: type, id, owner, title, description and the requester's role.
    void importFromJson(const QJsonObject& json) override;
    ImageContainerBase* clone() const override = 0;

    const QString& description() const { return description_; }
    void setDescription(const QString& text) { description_ = text; }

protected:
    ImageContainerBase(int type, qint64 id);

private:
    QString description_;
    int defaultWidthPx_ = 0;
    int defaultHeightPx_ = 0;
    int defaultDPI_ = 350;
    quint32 defaultBackgroundColor_ = 0;
};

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
};

} // namespace Kesv

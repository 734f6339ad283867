#pragma once

#include "ui/cloud/kesv_resource_base.h"
#include "ui/cloud/kesv_resources.h"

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

// A team comic project, not yet fetched.
class Comic : public ImageContainerBase {
public:
    explicit Comic(qint64 id, bool mostDerived = true);
    QString basePath() const override;
    Comic* clone() const override { return new Comic(*this); }
};

// A draft comic whose pages carry ruler guides, not yet fetched.
class DraftComic : public ImageContainerBase {
public:
    explicit DraftComic(qint64 id, bool mostDerived = true);
    QString basePath() const override;
    DraftComic* clone() const override { return new DraftComic(*this); }
};

} // namespace Kesv

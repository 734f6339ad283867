#pragma once

#include <QString>

#include <memory>

#include "ui/cloud/dialog_network_progress_access.h"

class WidgetChild;

namespace Kesv {
class ArtworkBase;
class ImageBase;
class ResourceBase;
} // namespace Kesv

// A small waiting window for a caller that holds a cloud artwork and needs the image behind it read
// from the service, for instance to link a canvas to it. It shows the caller's message while it reads
// the artwork, accepts when the answer is the image it asked for and rejects otherwise. After a
// rejection the image is the empty record of the artwork's kind marked as not obtained (role 0), or
// none when the kind has no image.
class DialogKesvFetchImageByArtwork : public DialogNetworkProgressAccess {
    Q_OBJECT

public:
    // The artwork is copied. A list entry of the mixed collection is read as the record of its kind,
    // from that kind's own collection.
    DialogKesvFetchImageByArtwork(const QString& message, const Kesv::ResourceBase& artwork, QWidget* parent = nullptr);
    ~DialogKesvFetchImageByArtwork() override;

    // The empty image record of the artwork's kind with its id (an illustration, a comic page, a draft
    // page, each without its book); null for any other kind or no artwork.
    static std::unique_ptr<Kesv::ImageBase> createImage(const Kesv::ArtworkBase* artwork);

    // The image, owned by the dialog; null when the artwork's kind has none.
    Kesv::ImageBase* image() const { return image_.get(); }
    // Links the canvas to a copy of the image at the version its document has. When the image was not
    // obtained the canvas keeps its own path and is titled by it.
    void applyToWindow(WidgetChild& window) const;

public slots:
    void reject() override;

protected:
    void startNetworkAccess() override;

private slots:
    void onArtworkFetched();

private:
    std::unique_ptr<Kesv::ArtworkBase> artwork_;
    std::unique_ptr<Kesv::ImageBase> image_;
    // What was asked: an answer about another artwork or another kind is no answer.
    qint64 askedId_ = -1;
    int askedType_ = 0;
    // Set once the image came: a Cancel in the moment before the window closes leaves it obtained.
    bool obtained_ = false;
};

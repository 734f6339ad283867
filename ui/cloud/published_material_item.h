#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStandardItem>
#include <QString>

namespace Kesv {
class Material;
}

// One card of the cloud material browser: a published material with its title and its thumbnail
// composed over a checkerboard. The material lives in the browser's list, not in the item.
class KesvPublishedMaterialItem2 : public QStandardItem {
public:
    static constexpr int itemType = QStandardItem::UserType + 1;
    // The side of a card's icon.
    static constexpr int iconSide = 128;

    explicit KesvPublishedMaterialItem2(Kesv::Material* material);
    int type() const override { return itemType; }

    Kesv::Material* material() const { return material_; }
    // Composes the icon from the picture: a tile repeated from the top-left at a third of the side,
    // anything else fitted and centred; a null picture leaves the icon as it was.
    void setThumbnail(const QPixmap& pixmap, int size, int materialType);
    void setLoginRequired(bool required);
    // "(WxH)" of the material's image; empty without one.
    QString sizeText() const;
    // " (Login required)" while the user must sign in to use it; empty otherwise.
    QString loginBadge() const;

private:
    void updateText();

    Kesv::Material* material_;
    bool loginRequired_ = false;
};

// The picture an icon or the preview shows: the source fitted into size (a tile repeated at its own
// tile size instead) over the grey and white checkerboard of 4-pixel squares. Null when the source is.
QImage composeMaterialThumbnail(const QImage& source, const QSize& size, int materialType, const QSize& tileSize);

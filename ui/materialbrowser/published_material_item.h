#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStandardItem>
#include <QString>
#include <QStyledItemDelegate>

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
    // "<small>(WxH)</small>" of the material's image; empty without one.
    QString sizeText() const;
    // " (Login required)" while the user must sign in to use it; empty otherwise.
    QString loginBadge() const;
    // The card's text as markup: the title (its own markup shown as text), the badge and the size.
    QString htmlText() const;
    // The same with the title cut so that the card's plain text stays near plainLength characters,
    // followed by "..."; a length too small for the badge and the size keeps the whole title.
    QString shortHtmlText(int plainLength) const;

private:
    Kesv::Material* material_;
    bool loginRequired_ = false;
};

// Paints a card: the icon at the top, the title, badge and size as rich text under it, white while
// selected or under the pointer and silver otherwise, cut short when it does not fit; the card's tool
// tip is its whole plain text.
class PublishedMaterialItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The picture an icon or the preview shows: the source fitted into size (a tile repeated at its own
// tile size instead) over the grey and white checkerboard of 4-pixel squares. Null when the source is.
QImage composeMaterialThumbnail(const QImage& source, const QSize& size, int materialType, const QSize& tileSize);

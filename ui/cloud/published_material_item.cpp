/*
 * Composes material pictures over a checkerboard and shows them, with a text line, on the cards of
 * the cloud browser. `composeMaterialThumbnail` stands alone and works for any target size; the
 * card's `setThumbnail` calls it with a square. The text is rebuilt from the material only at
 * construction and in `setLoginRequired`, so a later change of title or image size does not show
 * by itself.
 */
#include "ui/cloud/published_material_item.h"

#include <QPainter>

#include "app/app_context.h"
#include "ui/kesvmodel/kesv_material.h"

namespace {

// " (Login required)".
constexpr int loginRequiredText = 4001;
constexpr int checkerSquare = 4;
constexpr QRgb checkerGrey = 0xFFF0F0F0;
constexpr QRgb checkerWhite = 0xFFFFFFFF;
// One period of the checkerboard: grey at the top-left and bottom-right, white elsewhere.
QPixmap checkerPeriod()
{
    // Two squares each way make one period, 8 by 8 pixels, which the brush repeats across the
    // canvas.
    QPixmap period(2 * checkerSquare, 2 * checkerSquare);
    period.fill(QColor::fromRgba(checkerWhite));
    QPainter painter(&period);
    painter.fillRect(0, 0, checkerSquare, checkerSquare, QColor::fromRgba(checkerGrey));
    painter.fillRect(checkerSquare, checkerSquare, checkerSquare, checkerSquare, QColor::fromRgba(checkerGrey));
    return period;
}

} // namespace

QImage composeMaterialThumbnail(const QImage& source, const QSize& size, int materialType, const QSize& tileSize)
{
    // `isEmpty` also covers a zero or negative side, not just an unset size.
    if (source.isNull() || size.isEmpty())
        return QImage();
    QImage canvas(size, QImage::Format_ARGB32);
    if (canvas.isNull())
        return QImage();
    QPainter painter(&canvas);
    // A new `QImage` has undefined pixels, so the board has to cover the whole canvas before
    // anything is drawn. Its opaque colours then show through wherever the picture is transparent.
    painter.fillRect(canvas.rect(), QBrush(checkerPeriod()));
    if (materialType == int(Kesv::MaterialType::tile)) {
        // The aspect ratio is kept, so a 100x50 tile with a 42x42 tile size becomes 42x21 and
        // repeats at that size.
        const QImage tile = source.scaled(tileSize, Qt::KeepAspectRatio, Qt::FastTransformation);
        if (tile.isNull())
            return QImage();
        painter.drawTiledPixmap(canvas.rect(), QPixmap::fromImage(tile));
    } else {
        const QImage fitted = source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (fitted.isNull())
            return QImage();
        // A 200x100 picture in a 128x128 canvas is scaled to 128x64 and drawn at (0, 32), leaving
        // equal bands of checkerboard above and below.
        painter.drawImage((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2, fitted);
    }
    return canvas;
}

KesvPublishedMaterialItem2::KesvPublishedMaterialItem2(Kesv::Material* material) : material_(material)
{
    setEditable(false);
    updateText();
}

void KesvPublishedMaterialItem2::setThumbnail(const QPixmap& pixmap, int size, int materialType)
{
    // Integer division gives 42 for a side of 128. A side below 3 gives a tile size of 0, so a
    // tile then composes to null and the old icon stays.
    const QImage icon =
        composeMaterialThumbnail(pixmap.toImage(), QSize(size, size), materialType, QSize(size / 3, size / 3));
    if (!icon.isNull())
        setIcon(QIcon(QPixmap::fromImage(icon)));
}

void KesvPublishedMaterialItem2::setLoginRequired(bool required)
{
    loginRequired_ = required;
    updateText();
}

QString KesvPublishedMaterialItem2::sizeText() const
{
    if (!material_ || material_->file().isNull())
        return QString();
    return QStringLiteral("(%1x%2)").arg(material_->file().width()).arg(material_->file().height());
}

QString KesvPublishedMaterialItem2::loginBadge() const
{
    return loginRequired_ ? AppContext::instance().accountText(loginRequiredText) : QString();
}

void KesvPublishedMaterialItem2::updateText()
{
    // Plain text: titles come from the service and are never read as markup.
    const QString title = material_ ? material_->title() : QString();
    const QString size = sizeText();
    // The badge brings its own leading space, while the size gets one here only when present, as
    // in "Sky (Login required) (64x32)". A null material leaves just the badge, if any.
    setText(title + loginBadge() + (size.isEmpty() ? QString() : QLatin1Char(' ') + size));
    setToolTip(text());
}

/*
 * Builds and paints the browser's cards. composeMaterialThumbnail() makes the card's icon here and
 * the preview pane's picture; the item words its text from the title, the login badge and the
 * image size. On paint the delegate has the style draw the icon, then lays out the text beneath as
 * rich text and searches for a cut title when the whole one overflows. The image size is read
 * through the material pointer at each paint, so the material must outlive its card.
 */
#include "ui/materialbrowser/published_material_item.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "app/app_context.h"
#include "ui/kesvmodel/kesv_material.h"

namespace {

// " (Login required)".
constexpr int loginRequiredText = 4001;
constexpr int checkerSquare = 4;
// The room the cut title's "..." and the blank before the size take.
constexpr int shortTextReserve = 4;
// The decoration a card reserves above its text.
constexpr QSize cardDecorationSize(KesvPublishedMaterialItem2::iconSide, 192);
constexpr QRgb checkerGrey = 0xFFF0F0F0;
constexpr QRgb checkerWhite = 0xFFFFFFFF;
// One period of the checkerboard: grey at the top-left and bottom-right, white elsewhere.
QPixmap checkerPeriod()
{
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
    if (source.isNull() || size.isEmpty())
        return QImage();
    QImage canvas(size, QImage::Format_ARGB32);
    if (canvas.isNull())
        return QImage();
    QPainter painter(&canvas);
    // A new QImage holds undefined pixels, so the checkerboard must cover all of it before a
    // picture with transparent parts goes on top.
    painter.fillRect(canvas.rect(), QBrush(checkerPeriod()));
    if (materialType == int(Kesv::MaterialType::tile)) {
        // Unsmoothed, so the tile's pixels stay hard-edged.
        const QImage tile = source.scaled(tileSize, Qt::KeepAspectRatio, Qt::FastTransformation);
        if (tile.isNull())
            return QImage();
        painter.drawTiledPixmap(canvas.rect(), QPixmap::fromImage(tile));
    } else {
        const QImage fitted = source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (fitted.isNull())
            return QImage();
        // The spare room is halved: a 600x400 picture in 128x128 becomes 128x85 and lands at (0,
        // 21).
        painter.drawImage((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2, fitted);
    }
    return canvas;
}

KesvPublishedMaterialItem2::KesvPublishedMaterialItem2(Kesv::Material* material) : material_(material)
{
    setEditable(false);
    setText(material_ ? material_->title() : QString());
}

void KesvPublishedMaterialItem2::setThumbnail(const QPixmap& pixmap, int size, int materialType)
{
    // A side of 128 holds a tile to 42x42: a 600x300 picture becomes 42x21 and repeats at that
    // size.
    const QImage icon =
        composeMaterialThumbnail(pixmap.toImage(), QSize(size, size), materialType, QSize(size / 3, size / 3));
    if (!icon.isNull())
        setIcon(QIcon(QPixmap::fromImage(icon)));
}

void KesvPublishedMaterialItem2::setLoginRequired(bool required)
{
    loginRequired_ = required;
}

QString KesvPublishedMaterialItem2::sizeText() const
{
    if (!material_ || material_->file().isNull())
        return QString();
    return QStringLiteral("<small>(%1x%2)</small>").arg(material_->file().width()).arg(material_->file().height());
}

QString KesvPublishedMaterialItem2::loginBadge() const
{
    return loginRequired_ ? AppContext::instance().accountText(loginRequiredText) : QString();
}

// One arg() call fills the three places in a single pass, so a title that itself contains "%2" is
// shown as it stands.
QString KesvPublishedMaterialItem2::htmlText() const
{
    // Titles come from the service: their markup is shown as text, never read.
    return QStringLiteral("%1%2 %3").arg(text().toHtmlEscaped(), loginBadge(), sizeText());
}

QString KesvPublishedMaterialItem2::shortHtmlText(int plainLength) const
{
    const QString badge = loginBadge();
    const QString size = sizeText();
    // The size text counts with its tags: "(600x400)" takes 24 characters, so without a badge a
    // plainLength of 49 leaves 49 - 0 - 24 - 4 = 21 for the title.
    const int kept = plainLength - int(badge.size()) - int(size.size()) - shortTextReserve;
    const QString title = kept < 0 ? text() : text().left(kept);
    // Escaping follows the cut; the other way round, a cut could split an entity such as "&amp;".
    return QStringLiteral("%1...%2 %3").arg(title.toHtmlEscaped(), badge, size);
}

void PublishedMaterialItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base fills the option from the index, so the card's own layout must be set after it. The
    // base sizeHint() calls this too, which makes the reserved room count in the list's layout.
    QStyledItemDelegate::initStyleOption(option, index);
    option->decorationSize = cardDecorationSize;
    option->decorationPosition = QStyleOptionViewItem::Top;
    option->decorationAlignment = Qt::AlignHCenter;
}

void PublishedMaterialItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    const auto* model = qobject_cast<const QStandardItemModel*>(index.model());
    QStandardItem* item = model ? model->itemFromIndex(index) : nullptr;
    // The type check is what makes the static_cast below valid; other items and other models get
    // the standard painting.
    if (!item || item->type() != KesvPublishedMaterialItem2::itemType) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    auto* card = static_cast<KesvPublishedMaterialItem2*>(item);
    painter->save();
    QStyleOptionViewItem iconOption = option;
    initStyleOption(&iconOption, index);
    // With the text cleared, the style draws only the background and the icon, and the title is
    // not painted twice.
    iconOption.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &iconOption, painter, widget);

    // The text area is the card below its icon.
    const QRect rect = option.rect;
    const int iconSide = KesvPublishedMaterialItem2::iconSide;
    painter->translate(rect.left(), rect.top() + iconSide);
    const QRect textArea(0, 0, rect.width(), rect.height() - iconSide);
    painter->setClipRect(textArea);
    QAbstractTextDocumentLayout::PaintContext context;
    const bool lit = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
    context.palette.setColor(QPalette::Text, QColor(lit ? QStringLiteral("white") : QStringLiteral("silver")));
    context.clip = textArea;

    QTextDocument document;
    document.setHtml(card->htmlText());
    // Setting the width also resets the page height to unlimited, so it must come before
    // setPageSize().
    document.setTextWidth(rect.width());
    // The text must fit the area it is drawn in: a page taller than that would hide the badge and the
    // size under the clip instead of cutting the title.
    if (textArea.height() > 0)
        document.setPageSize(textArea.size());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        format.setLineHeight(1.0, QTextBlockFormat::LineDistanceHeight);
        format.setTopMargin(1.0);
        format.setBottomMargin(1.0);
        cursor.setBlockFormat(format);
    }
    // Taken before any cut, so the tool tip keeps the whole title.
    const QString plain = document.toPlainText();
    // Set only when it changed: a change repaints the card.
    if (card->toolTip() != plain)
        card->setToolTip(plain);
    if (textArea.height() > 0 && document.pageCount() > 1) {
        // The longest cut title whose card text fits, the badge and the size kept whole.
        int fits = int(card->loginBadge().size() + card->sizeText().size()) + shortTextReserve;
        int tooLong = int(plain.size()) + 1;
        // Halves the gap between a length taken to fit and one known not to. The lower bound
        // leaves no title, just "..."; the upper is one past the full text. With a 60-character
        // title, no badge and "(600x400)", they start at 28 and 71, and 49 is tried first.
        while (tooLong - fits > 1) {
            const int length = (fits + tooLong) / 2;
            document.setHtml(card->shortHtmlText(length));
            (document.pageCount() > 1 ? tooLong : fits) = length;
        }
        // The last length tried may have been too long, so the text is set again from the one that
        // fits.
        document.setHtml(card->shortHtmlText(fits));
    }
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

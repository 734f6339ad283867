/*
 * Draws and measures item-view cells whose htmlRole data holds rich text, leaving the others to
 * the styled delegate. Painting and measuring share their preparation: initStyleOption fixes the
 * decoration's geometry, then prepareDocument lays out the HTML in the width left beside it. When
 * painting, the style draws the cell first and the text document goes on top.
 */
#include "ui/common/html_styled_item_delegate.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

#include "ui/common/textless_cell.h"

HtmlStyledItemDelegate::HtmlStyledItemDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

HtmlStyledItemDelegate::~HtmlStyledItemDelegate() = default;

bool HtmlStyledItemDelegate::hasDecoration(const QModelIndex& index) const
{
    // alwaysShowDecoration reserves the space for rows without an icon too, so their text starts
    // level with the others.
    return alwaysShowDecoration || index.data(Qt::DecorationRole).isValid();
}

int HtmlStyledItemDelegate::decorationOffset(bool decorated) const
{
    return decorated ? decorationSize.width() + decorationSpacing : 0;
}

void HtmlStyledItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Items without HTML stay exactly as the styled delegate shows them.
    if (index.data(htmlRole).isNull() || !hasDecoration(index))
        return;
    // Set after the base call, which fills the option from the index and would otherwise overwrite
    // these values.
    option->decorationSize = decorationSize;
    option->decorationPosition = QStyleOptionViewItem::Left;
    option->decorationAlignment = decorationAlignment;
}

bool HtmlStyledItemDelegate::prepareDocument(QTextDocument& document, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    const bool decorated = hasDecoration(index);
    const int textWidth = option.rect.width() - (horizontalMargin + 2 * textPadding) - decorationOffset(decorated);
    document.setTextWidth(textWidth);
    document.setHtml(index.data(htmlRole).toString());
    return decorated;
}

void HtmlStyledItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    if (index.data(htmlRole).isNull()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    QTextDocument document;
    const bool decorated = prepareDocument(document, item, index);

    painter->save();
    // The style draws background, selection and decoration; the document draws the text.
    drawTextlessCell(painter, item);

    const int offset = decorationOffset(decorated);
    const QRect& rect = item.rect;
    // The document draws from its own origin, so the painter moves to the text's corner and the
    // clip is given in the moved coordinates.
    painter->translate(rect.left() + offset, rect.top());
    const QRect clip(0, 0, rect.width() - offset, rect.height());
    // Intersecting keeps whatever clip the painter already had; restore() below undoes both clip
    // and translation for the next cell.
    painter->setClipRect(clip, Qt::IntersectClip);

    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    // A disabled row stays silver even when selected or hovered.
    const bool highlighted =
        (item.state & QStyle::State_Enabled) && (item.state & (QStyle::State_Selected | QStyle::State_MouseOver));
    context.palette.setColor(QPalette::Text, QColor(highlighted ? QStringLiteral("white") : QStringLiteral("silver")));
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize HtmlStyledItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.data(htmlRole).isNull())
        return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    QTextDocument document;
    const bool decorated = prepareDocument(document, item, index);
    // Replaces the wrap width taken from the cell with one Qt picks to suit the content, and the
    // size is read from that layout.
    document.adjustSize();
    const int width = horizontalMargin + 2 * textPadding + int(document.idealWidth()) + decorationOffset(decorated);
    int height = int(document.size().height()) + 2 * textPadding;
    // Text 16 high beside a 24 high decoration gives 24, so the icon is not cut off.
    if (decorated)
        height = std::max(height, decorationSize.height());
    return QSize(width, height);
}

#pragma once

#include <QSize>
#include <QStyledItemDelegate>

class QTextDocument;

// An item delegate for views whose items carry their text as HTML: the text is laid out by a
// QTextDocument beside the item's decoration, inside the style's own item background, and the item
// is sized to it. Items without a value under htmlRole are drawn and sized by the styled delegate.
// The HTML is drawn as given: whoever puts text from outside (file names, cloud titles) into it
// escapes that text first (QString::toHtmlEscaped).
class HtmlStyledItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit HtmlStyledItemDelegate(QObject* parent = nullptr);
    ~HtmlStyledItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The owner may change these at any time.
    Qt::Alignment decorationAlignment = Qt::AlignCenter;
    QSize decorationSize{16, 16};
    // Reserve the decoration's place even for items without one.
    bool alwaysShowDecoration = false;
    int htmlRole = Qt::DisplayRole;
    // Reserved once beside the text.
    int horizontalMargin = 8;
    // Between the decoration and the text.
    int decorationSpacing = 8;
    // On each side of the text.
    int textPadding = 4;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    // Lays the item's HTML out at the width the option leaves for text; true when the item shows a
    // decoration (or reserves its place).
    bool prepareDocument(QTextDocument& document, const QStyleOptionViewItem& option, const QModelIndex& index) const;

private:
    bool hasDecoration(const QModelIndex& index) const;
    // The decoration's width and its spacing, when the item has one.
    int decorationOffset(bool decorated) const;
};

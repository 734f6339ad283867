#pragma once

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

// Where a hint bubble of the given size stands (all rectangles global): beside the anchor on its right,
// centred on its height; else raised there until it clears the keep-clear rectangles below it; else in the
// open area's top-left corner. The first of these that lies in the room and meets no keep-clear rectangle
// wins; when none does, the first, kept in the room.
QRect hintBubblePlace(const QRect& anchor, const QSize& size, const QList<QRect>& keepClear, const QRect& room,
                      const QRect& open);

// A hint that points at a control: an icon and one line of text on the tool tip's colours. Its text never
// wraps, so a long language's hint stays whole on one line and its size is known before it is placed. Like a
// What's This bubble it goes away at the next click or key, wherever they land.
class HintBubble : public QWidget {
    Q_OBJECT

public:
    explicit HintBubble(QWidget* parent);

    // The icon is drawn hintIconWidth wide, keeping its shape; the size hint follows.
    void setHint(const QPixmap& icon, const QString& text);
    const QString& text() const { return text_; }
    QSize sizeHint() const override;

    static constexpr int hintIconWidth = 24;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSize iconSize() const;

    QPixmap icon_;
    QString text_;
};

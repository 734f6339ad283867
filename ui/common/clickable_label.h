#pragma once

#include <QLabel>

class QMouseEvent;

// The one rule both clickable classes follow: a click is a left-button release that ends inside the
// widget. A release of another button, or one dragged off the widget before letting go, is the user
// changing their mind and must not trigger the link or open the item.
bool isClickRelease(const QWidget& widget, const QMouseEvent& event);

// A label that reports a left click.
class ClickableLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget* parent = nullptr) : QLabel(parent) {}

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

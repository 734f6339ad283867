#pragma once

#include <QWidget>

// A plain container that makes its whole area clickable: a left-button release inside it, on itself or
// on a child that leaves releases to its parent (a label, an empty layout gap), reports a click. A child
// that takes releases itself (a button) keeps them.
class ClickableWidget : public QWidget {
    Q_OBJECT

public:
    explicit ClickableWidget(QWidget* parent = nullptr) : QWidget(parent) {}

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

#include "ui/common/clickable_label.h"

#include <QMouseEvent>

bool isClickRelease(const QWidget& widget, const QMouseEvent& event)
{
    return event.button() == Qt::LeftButton && widget.rect().contains(event.position().toPoint());
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The label's own text interaction (selection, link activation) runs first either way.
    QLabel::mouseReleaseEvent(event);
    if (isClickRelease(*this, *event))
        emit clicked();
}

#include "ui/common/clickable_widget.h"

#include "ui/common/clickable_label.h"

#include <QMouseEvent>

void ClickableWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // The base leaves the event ignored, so an enclosing widget still sees the release as Qt
    // propagates it; the click is reported here all the same.
    QWidget::mouseReleaseEvent(event);
    if (isClickRelease(*this, *event))
        emit clicked();
}

#include "ui/panels/widget_brush.h"

#include <QDragEnterEvent>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/panels/widget_brush_list.h"

WidgetBrush::WidgetBrush(QWidget* parent)
    : WidgetFileDroppableBase(parent)
{
    list = new WidgetBrushList(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    setAcceptDrops(true);
}

bool WidgetBrush::canDropMimeData(const QMimeData*) const
{
    return false;
}

QString WidgetBrush::dropHintText() const
{
    return AppContext::instance().miscText(1705);
}

void WidgetBrush::dragEnterEvent(QDragEnterEvent* event)
{
    WidgetFileDroppableBase::dragEnterEvent(event);
    event->accept();
}

#include "ui/panels/widget_reference.h"

#include <QLabel>
#include <QVBoxLayout>

WidgetReference::WidgetReference(QWidget* parent)
    : QWidget(parent)
{
    view = new QLabel(this);
    view->setObjectName(QStringLiteral("ReferenceView"));
    view->setAlignment(Qt::AlignCenter);
    view->setMinimumSize(64, 64);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
}

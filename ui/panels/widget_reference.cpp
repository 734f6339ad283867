/*
 * Gives the panel one picture view that fills it edge to edge and stays at least 64 by 64 pixels.
 */
#include "ui/panels/widget_reference.h"

#include <QVBoxLayout>

#include "ui/panels/widget_reference_main.h"

WidgetReference::WidgetReference(QWidget* parent)
    : QWidget(parent)
{
    view = new WidgetReferenceMain(this);
    view->setObjectName(QStringLiteral("ReferenceView"));
    view->setMinimumSize(64, 64);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
}

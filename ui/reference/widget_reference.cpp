/*
 * Stacks the bar over the picture view and passes changes of the pixel ratio on to the bar.
 */
#include "ui/reference/widget_reference.h"

#include <QVBoxLayout>

#include "ui/reference/widget_reference_main.h"
#include "ui/reference/widget_reference_panel.h"

WidgetReference::WidgetReference(QWidget* parent) : QWidget(parent)
{
    view = new WidgetReferenceMain(this);
    view->setObjectName(QStringLiteral("ReferenceView"));
    view->setMinimumSize(64, 64);
    // The panel is handed the view, so the view has to be created first.
    panel = new WidgetReferencePanel(view, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel, 1);
    layout->addWidget(view, 100);
}

void WidgetReference::onUiPixelRatioChanged()
{
    panel->onUiPixelRatioChanged();
}

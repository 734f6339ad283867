#pragma once

class QWidget;

// Shows the widget, un-minimises it, and brings it to the front with the focus.
void bringWidgetToFront(QWidget* widget);

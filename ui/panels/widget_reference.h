#pragma once

#include <QWidget>

class WidgetReferenceMain;

// The reference panel: a picture to look at while drawing, shown in its view.
class WidgetReference : public QWidget {
    Q_OBJECT

public:
    explicit WidgetReference(QWidget* parent = nullptr);

    // The view that shows the picture, scaled to fit; empty until one is opened.
    WidgetReferenceMain* view = nullptr;
};

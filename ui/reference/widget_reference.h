#pragma once

#include <QWidget>

class WidgetReferenceMain;
class WidgetReferencePanel;

// The reference dock's content: a picture to look at while drawing, shown in its view under its bar.
class WidgetReference : public QWidget {
    Q_OBJECT

public:
    explicit WidgetReference(QWidget* parent = nullptr);

    // The bar of the view's commands above the view that shows the picture.
    WidgetReferencePanel* panel = nullptr;
    WidgetReferenceMain* view = nullptr;

public slots:
    // The bar follows the screen it is shown on.
    void onUiPixelRatioChanged();
};

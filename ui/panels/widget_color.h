#pragma once

#include <QWidget>

class QLabel;
class WidgetColorSelector;

// The colour panel: the foreground and background colours of the engine and the selector of
// the foreground's hue.
class WidgetColor : public QWidget {
    Q_OBJECT

public:
    explicit WidgetColor(QWidget* parent = nullptr);

    // Shows the engine's colours again.
    void refresh();

    WidgetColorSelector* selector = nullptr;
    QLabel* foreSwatch = nullptr;
    QLabel* backSwatch = nullptr;

public slots:
    // Another panel changed the engine's colour.
    void onColorChanged();
};

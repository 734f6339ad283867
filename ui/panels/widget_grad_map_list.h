#pragma once

#include <QListWidget>

// The list of gradient map presets of the gradient map dock.
class WidgetGradMapList : public QListWidget {
    Q_OBJECT

public:
    explicit WidgetGradMapList(QWidget* parent = nullptr);

signals:
    // The preset of the row was chosen.
    void itemSelected(int row);
};

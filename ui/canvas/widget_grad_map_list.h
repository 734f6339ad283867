#pragma once

#include <QWidget>

class QListWidget;

// The list of gradation-map presets, shown in a floating dock beside the gradation-map bar.
class WidgetGradMapList : public QWidget {
    Q_OBJECT

public:
    explicit WidgetGradMapList(QWidget* parent);

    QListWidget* list = nullptr;

signals:
    // The user chose the preset of the row.
    void itemSelected(int row);
};

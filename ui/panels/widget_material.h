#pragma once

#include <QString>
#include <QWidget>

#include "ui/material/material_item.h"

class QListWidget;
class QListWidgetItem;

// The material panel of the material dock: a list of material files, each item carrying its
// kind, file name and path in the data roles other code reads.
class WidgetMaterial : public QWidget {
    Q_OBJECT

public:
    explicit WidgetMaterial(QWidget* parent = nullptr);

    // Adds an item of the category for the file at the path.
    void addMaterial(int category, const QString& path);

    QListWidget* list = nullptr;

public slots:
    // Places the item's material on the current canvas as a drop at the centre of the selection,
    // or of the canvas without one; an activated entry (double click, Return) is placed so.
    void pasteMaterial(const QListWidgetItem* item);
};

#pragma once

#include <QString>
#include <QWidget>

class QListWidget;

// The material panel of the material dock: a list of material files, each item carrying its
// kind, file name and path in the data roles other code reads.
class WidgetMaterial : public QWidget {
    Q_OBJECT

public:
    static constexpr int kindRole = 267;
    static constexpr int fileNameRole = 268;
    static constexpr int pathRole = 270;
    // 0 and 1 partner images, 2 tile, 3 tone, 4 item.
    static constexpr int kindCount = 5;
    // The folder of a kind's files; empty outside 0..4.
    static QString kindFolderName(int kind);

    explicit WidgetMaterial(QWidget* parent = nullptr);

    // Adds an item of the kind for the file at the path.
    void addMaterial(int kind, const QString& path);

    QListWidget* list = nullptr;
};

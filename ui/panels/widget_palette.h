#pragma once

#include <QListWidget>
#include <QRgb>
#include <QWidget>

#include "engine/page/manga_palette.h"

// The colours of the palette panel. Picking one makes it the engine's foreground colour.
class WidgetPaletteList : public QListWidget {
    Q_OBJECT

public:
    explicit WidgetPaletteList(QWidget* parent = nullptr);

    void addColor(QRgb argb, const QString& name = QString());
    QRgb colorAt(int row) const;
    QString nameAt(int row) const;
    // A valid row's colour becomes the active colour, which is announced; other rows do nothing.
    void select(int row);

    // The colour of the last entry picked, opaque; 0 until one is.
    QRgb activeColor = 0;

signals:
    // The user picked another colour: activeColor holds it.
    void activeColorChanged();

private:
    void onRowPicked(QListWidgetItem* item);
};

// The palette panel.
class WidgetPalette : public QWidget {
    Q_OBJECT

public:
    explicit WidgetPalette(QWidget* parent = nullptr);

    // Selects the first entry whose red, green and blue equal the engine's foreground colour, or
    // clears the selection when none does.
    void syncPalette();
    // Appends the entry, selects it and makes it the foreground colour.
    void add(const tolv::CMangaPalette& entry);

    WidgetPaletteList* list = nullptr;
};

#pragma once

#include <QRgb>
#include <QWidget>

#include <memory>
#include <vector>

#include "engine/page/manga_palette.h"
#include "engine/uiview/palette_list_view.h"
#include "ui/common/list_scroll_range.h"

class QScrollBar;

// The colours of the palette panel as a grid of cells drawn by its engine view: a press picks a
// colour, which becomes the engine's foreground colour; a drag moves an entry to another place.
class WidgetPaletteList : public QWidget {
    Q_OBJECT

public:
    explicit WidgetPaletteList(QWidget* parent = nullptr);
    ~WidgetPaletteList() override;

    QSize sizeHint() const override { return QSize(200, 120); }

    void addColor(QRgb argb, const QString& name = QString());
    // No entries and no selection.
    void clear();
    int count() const { return int(entries_.size()); }
    QRgb colorAt(int row) const;
    QString nameAt(int row) const;
    // A valid row's colour becomes the active colour, which is announced; other rows do nothing.
    void select(int row);
    int currentRow() const { return view_.current(); }
    // Marks a valid row as the current one without announcing it.
    void setCurrentRow(int row);
    void clearSelection();
    // The middle of a row's cell in the widget's own pixels, known once the grid has been painted.
    QPoint cellCentre(int row) const;
    const tolv::PaletteListView& view() const { return view_; }

    // The colour of the last entry picked, opaque; 0 until one is.
    QRgb activeColor = 0;

signals:
    // The user picked another colour: activeColor holds it.
    void activeColorChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void resizeView();
    // A view action: a selection picks that entry.
    void act(const tolv::PaletteListAction& action);
    QPoint devicePoint(const QMouseEvent* event) const;

    std::vector<tolv::CMangaPalette> entries_;
    tolv::PaletteListView view_;
    QScrollBar* scrollBar_ = nullptr;
    std::unique_ptr<ListScrollBarLink> scrollLink_;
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

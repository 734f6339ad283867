#pragma once

#include <QRgb>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "engine/page/manga_palette.h"
#include "engine/uiview/palette_list_view.h"
#include "ui/common/list_scroll_range.h"
#include "ui/panels/panel_canvas.h"

class QAction;
class QDialog;
class QLabel;
class QScrollBar;
class QToolBar;

// The colours of the palette panel as a grid of cells drawn by its engine view: a press picks a
// colour, which becomes the engine's foreground colour; a drag moves an entry to another place.
class WidgetPaletteList : public QWidget, public PanelServicesHolder {
    Q_OBJECT

public:
    explicit WidgetPaletteList(QWidget* parent = nullptr);
    ~WidgetPaletteList() override;

    QSize sizeHint() const override { return QSize(200, 120); }

    void addColor(QRgb argb, const QString& name = QString());
    // No entries and no selection.
    void clear();
    // A valid row takes the colour and the name; other rows do nothing.
    void setEntry(int row, QRgb argb, const QString& name);
    // A valid row leaves the list, the later ones moving up one place.
    void removeAt(int row);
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
    // While locked a drag leaves the entries in their places.
    void setLocked(bool locked) { view_.locked = locked; }
    bool isLocked() const { return view_.locked; }

    // The colour of the last entry picked, opaque; 0 until one is.
    QRgb activeColor = 0;
    // A double click on the selected entry asks to edit it; the palette dialog's list is not editable.
    bool editable = true;
    // The pointer is over the list.
    bool hoverActive = false;

signals:
    // The user picked another colour: activeColor holds it.
    void activeColorChanged();
    // The hovered or selected entry changed, or the pointer came or left.
    void markChanged();
    // A double click on the selected row of an editable list.
    void editRequested(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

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

// The palette panel: a tool bar that adds the foreground colour as a named entry and deletes the
// selected one, the name of the hovered or selected entry, and the list, whose entries a double
// click edits. Additions and deletions are saved at once.
class WidgetPalette : public QWidget, public PanelServicesHolder {
    Q_OBJECT

public:
    explicit WidgetPalette(QWidget* parent = nullptr);

    // Selects the first entry whose red, green and blue equal the engine's foreground colour, or
    // clears the selection when none does.
    void syncPalette();
    // Appends the entry, selects it and makes it the foreground colour; the colour panel follows and
    // the palette file is written.
    void add(const tolv::CMangaPalette& entry);

    QToolBar* toolBar = nullptr;
    QAction* addAction = nullptr;
    QAction* removeAction = nullptr;
    QLabel* nameLabel = nullptr;
    WidgetPaletteList* list = nullptr;
    // Runs the colour name dialog, true when accepted; tests replace it.
    std::function<bool(QDialog& dialog)> dialogRunner;

public slots:
    // The foreground colour as a new entry, named in the colour name dialog.
    void onAdd();
    // The selected entry removed after the user agreed.
    void onDelete();
    // The entry of the row renamed and recoloured in the colour name dialog.
    void onEdit(int row);
    // Remove enabled with a selection; the label names the hovered entry, else the selected one.
    void updateControl();
    void onUiPixelRatioChanged();

private:
    bool runDialog(QDialog& dialog);
    void savePalettes();
};

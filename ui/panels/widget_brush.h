#pragma once

#include "ui/canvas/widget_file_droppable_base.h"
#include "ui/panels/panel_canvas.h"

class WidgetBrushBottom;
class WidgetBrushList;

// The brush panel: the brush list above its button row. Files dropped on it become new brushes.
class WidgetBrush : public WidgetFileDroppableBase, public PanelServicesHolder {
    Q_OBJECT

public:
    explicit WidgetBrush(QWidget* parent = nullptr);

    // A local tip picture, native document, brush file or brush script among the dragged data.
    bool canDropMimeData(const QMimeData* mimeData) const override;
    QString dropHintText() const override;
    // Dropped files in their order: pictures and native documents become bitmap brushes, brush
    // files are read, scripts tried; appended at the end of the list, which is not saved. One
    // native document too large for a brush abandons them all.
    void importFiles(const QStringList& paths);

    QSize sizeHint() const override { return QSize(200, 80); }

    WidgetBrushList* list = nullptr;
    WidgetBrushBottom* bottom = nullptr;

public slots:
    // The gear and the buttons' icons for the new pixel ratio.
    void onUiPixelRatioChanged();

protected:
    // Every drag entering the panel is accepted, so that its moves and its end come here too.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The button row and, above it, one whole row of the list and no less than the list's scroll bar needs
    // for its arrows and handle: the list scrolls to the other brushes. No more, so that the window with
    // every dock shown still fits a small screen.
    void applyMinimumHeight();
};

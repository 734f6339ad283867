#pragma once

#include "ui/canvas/widget_file_droppable_base.h"

class WidgetBrushList;

// The brush panel: the brush list.
class WidgetBrush : public WidgetFileDroppableBase {
    Q_OBJECT

public:
    explicit WidgetBrush(QWidget* parent = nullptr);

    // Brush files cannot be turned into brushes yet, so no drag is taken here.
    bool canDropMimeData(const QMimeData* mimeData) const override;
    QString dropHintText() const override;

    WidgetBrushList* list = nullptr;

protected:
    // Every drag entering the panel is accepted, so that its moves and its end come here too.
    void dragEnterEvent(QDragEnterEvent* event) override;
};

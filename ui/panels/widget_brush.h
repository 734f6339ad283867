#pragma once

#include "ui/canvas/widget_file_droppable_base.h"

class WidgetBrushList;

// The brush panel: the brush list. Tip images dropped on it become new brushes.
class WidgetBrush : public WidgetFileDroppableBase {
    Q_OBJECT

public:
    explicit WidgetBrush(QWidget* parent = nullptr);

    // A local PNG file among the dragged data: brush files, scripts and native documents cannot be
    // turned into brushes yet.
    bool canDropMimeData(const QMimeData* mimeData) const override;
    QString dropHintText() const override;

    // Copies the tip image into the brush tip folder under "<seconds since 1970>_<file name>" and
    // returns that name, whether or not the copy succeeded; empty when there is no data folder.
    static QString copyTipImageFile(const QString& source);

    WidgetBrushList* list = nullptr;

protected:
    // Every drag entering the panel is accepted, so that its moves and its end come here too.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

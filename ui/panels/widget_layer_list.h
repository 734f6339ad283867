#pragma once

#include "ui/canvas/widget_file_droppable_base.h"

class QListWidget;

namespace tolv {
class CMangaView;
}

// The layers of the current canvas's document, top layer first, the active one current.
// Picking a row makes that layer active. Image files dropped on it become new layers.
class WidgetLayerList : public WidgetFileDroppableBase {
    Q_OBJECT

public:
    // Files of these suffixes (compared in lower case) are taken as new layers.
    static const QStringList imageSuffixes;

    explicit WidgetLayerList(QWidget* parent = nullptr);

    // Rows again from the current document; empty without a canvas.
    void relayout();
    // The active layer's row made current, scrolled into view and repainted.
    void scrollToActiveLayer();
    // The held keys change what a click on the list does: take them from the view and repaint.
    void updateKeyState(tolv::CMangaView* view);
    // The text of a vector layer's text object or of a text layer in the text editor (the canvas's
    // double click, a text layer's properties): an accepted edit is one undo entry named "Text",
    // a cancelled one leaves the text as it was. Nothing without a canvas or for other layers and
    // objects.
    void editVectorText(int layerIndex, int objectIndex);
    void editTextLayer(int layerIndex);
    // The layer's editor: the text dialog for a text layer, none for a vector layer, else the
    // property dialog, whose accepted result is one undo entry and whose Cancel takes its
    // previews back. Nothing without a canvas or outside the layers.
    void openLayerProperties(int layerIndex);
    // The list's scroll position in logical pixels.
    int scrollValue() const;
    void setScrollValue(int value);
    // The document's layer index of a row, and the reverse; -1 outside.
    static int layerOfRow(int row, int layerCount);
    // Adds the image file as a new 32-bit layer of the current canvas. False without a canvas or for
    // a suffix that is not an image's; true for an image suffix even when the file cannot be read
    // (nothing is added then).
    bool importImageFile(const QString& path);

    // With a canvas open: a local image file among the dragged data.
    bool canDropMimeData(const QMimeData* mimeData) const override;
    QString dropHintText() const override;

    // The rows, one per layer.
    QListWidget* rows = nullptr;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void onRowPicked(int row);

    bool relayingOut_ = false;
};

#pragma once

#include <QListWidget>

namespace tolv {
class CMangaView;
}

// The layers of the current canvas's document, top layer first, the active one current.
// Picking a row makes that layer active.
class WidgetLayerList : public QListWidget {
    Q_OBJECT

public:
    explicit WidgetLayerList(QWidget* parent = nullptr);

    // Rows again from the current document; empty without a canvas.
    void relayout();
    // The held keys change what a click on the list does: take them from the view and repaint.
    void updateKeyState(tolv::CMangaView* view);
    // The canvas's double click asks for the text of a vector object or of a text layer.
    void editVectorText(int layerIndex, int objectIndex);
    void editTextLayer(int layerIndex);
    // The list's scroll position in logical pixels.
    int scrollValue() const;
    void setScrollValue(int value);
    // The document's layer index of a row, and the reverse; -1 outside.
    static int layerOfRow(int row, int layerCount);

signals:
    // The layer (and, for a vector layer, the object, else -1) whose text is to be edited.
    void textEditRequested(int layerIndex, int objectIndex);

private:
    void onRowPicked(int row);

    bool relayingOut_ = false;
};

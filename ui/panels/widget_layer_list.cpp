#include "ui/panels/widget_layer_list.h"

#include <QScrollBar>

#include "engine/document/manga_document.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/panel_canvas.h"

namespace {

// LAYER and NAVI_R: the list, the property bar and the navigator follow the new active layer.
constexpr unsigned layerPickedFlags = 0x21;

} // namespace

WidgetLayerList::WidgetLayerList(QWidget* parent)
    : QListWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QListWidget::currentRowChanged, this, &WidgetLayerList::onRowPicked);
}

int WidgetLayerList::layerOfRow(int row, int layerCount)
{
    return row < 0 || row >= layerCount ? -1 : layerCount - 1 - row;
}

void WidgetLayerList::relayout()
{
    relayingOut_ = true;
    clear();
    const WidgetChild* child = panelCanvas();
    if (child) {
        const tolv::CMangaDocument& document = *child->canvas.document;
        const int n = document.layers.count();
        for (int row = 0; row < n; ++row) {
            const tolv::CMangaLayer* layer = document.getLayer(layerOfRow(row, n));
            addItem(layer ? QString::fromStdU16String(layer->attributes.name) : QString());
        }
        setCurrentRow(layerOfRow(document.getActiveIndex(), n));
    }
    relayingOut_ = false;
}

void WidgetLayerList::updateKeyState(tolv::CMangaView*)
{
    viewport()->update();
}

void WidgetLayerList::editVectorText(int layerIndex, int objectIndex)
{
    emit textEditRequested(layerIndex, objectIndex);
}

void WidgetLayerList::editTextLayer(int layerIndex)
{
    emit textEditRequested(layerIndex, -1);
}

int WidgetLayerList::scrollValue() const
{
    return verticalScrollBar()->value();
}

void WidgetLayerList::setScrollValue(int value)
{
    verticalScrollBar()->setValue(value);
}

void WidgetLayerList::onRowPicked(int row)
{
    WidgetChild* child = panelCanvas();
    if (relayingOut_ || !child)
        return;
    tolv::CMangaDocument& document = *child->canvas.document;
    const int index = layerOfRow(row, document.layers.count());
    if (index < 0 || index == document.getActiveIndex())
        return;
    document.setActiveLayer(index);
    panelRefreshViews(layerPickedFlags);
}

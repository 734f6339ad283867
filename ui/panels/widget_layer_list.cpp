#include "ui/panels/widget_layer_list.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QListWidget>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/image/image32.h"
#include "engine/image/qimage_convert.h"
#include "engine/page/refresh_flag.h"
#include "engine/tool/manga_event.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/panel_canvas.h"

namespace {

// LAYER and NAVI_R: the list, the property bar and the navigator follow the new active layer.
constexpr tolv::RefreshFlags layerPickedFlags = tolv::RefreshFlag::LAYER | tolv::RefreshFlag::NAVI_R;
// The widest and tallest picture taken as a layer: the largest canvas side the program makes.
constexpr int droppedPictureLargestSide = 20000;

// LAYER_R, CHILD_R and NAVI_R: new layers were added.
constexpr tolv::RefreshFlags layersImportedFlags =
    tolv::RefreshFlag::NAVI_R | tolv::RefreshFlag::CHILD_R | tolv::RefreshFlag::LAYER_R;

} // namespace

const QStringList WidgetLayerList::imageSuffixes = {
    QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"), QStringLiteral("gif")};

WidgetLayerList::WidgetLayerList(QWidget* parent) : WidgetFileDroppableBase(parent)
{
    rows = new QListWidget(this);
    rows->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rows);
    setAcceptDrops(true);
    connect(rows, &QListWidget::currentRowChanged, this, &WidgetLayerList::onRowPicked);
}

int WidgetLayerList::layerOfRow(int row, int layerCount)
{
    return row < 0 || row >= layerCount ? -1 : layerCount - 1 - row;
}

void WidgetLayerList::relayout()
{
    relayingOut_ = true;
    rows->clear();
    const WidgetChild* child = panelCanvas();
    if (child) {
        const tolv::CMangaDocument& document = *child->canvas.document;
        const int n = document.layers.count();
        for (int row = 0; row < n; ++row) {
            const tolv::CMangaLayer* layer = document.getLayer(layerOfRow(row, n));
            rows->addItem(layer ? QString::fromStdU16String(layer->attributes.name) : QString());
        }
        rows->setCurrentRow(layerOfRow(document.getActiveIndex(), n));
    }
    relayingOut_ = false;
}

void WidgetLayerList::scrollToActiveLayer()
{
    if (const WidgetChild* child = panelCanvas()) {
        const tolv::CMangaDocument& document = *child->canvas.document;
        const int row = layerOfRow(document.getActiveIndex(), document.layers.count());
        if (row >= 0 && row < rows->count()) {
            relayingOut_ = true;
            rows->setCurrentRow(row);
            relayingOut_ = false;
            rows->scrollToItem(rows->item(row));
        }
    }
    rows->viewport()->update();
}

void WidgetLayerList::updateKeyState(tolv::CMangaView*)
{
    rows->viewport()->update();
}

int WidgetLayerList::scrollValue() const
{
    return rows->verticalScrollBar()->value();
}

void WidgetLayerList::setScrollValue(int value)
{
    rows->verticalScrollBar()->setValue(value);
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

bool WidgetLayerList::importImageFile(const QString& path)
{
    WidgetChild* child = panelCanvas();
    if (!child || !imageSuffixes.contains(QFileInfo(path).suffix().toLower()))
        return false;
    // The header first: a picture larger than any canvas is refused before it is decoded.
    const QSize size = QImageReader(path).size();
    if (!size.isValid() || size.width() > droppedPictureLargestSide || size.height() > droppedPictureLargestSide)
        return true;
    const tolv::CWaitCursorScope wait;
    tolv::CImage32 image;
    if (tolv::loadImageFile(path, image))
        child->canvas.event->pasteImage32(image, std::string());
    return true;
}

bool WidgetLayerList::canDropMimeData(const QMimeData* mimeData) const
{
    return panelCanvas() && carriesLocalFileWithSuffix(mimeData, imageSuffixes);
}

QString WidgetLayerList::dropHintText() const
{
    return AppContext::instance().miscText(1703);
}

void WidgetLayerList::dragEnterEvent(QDragEnterEvent* event)
{
    WidgetFileDroppableBase::dragEnterEvent(event);
    const WidgetChild* child = panelCanvas();
    if (!child)
        return;
    const tolv::CMangaLayer* active = child->canvas.document->getLayer(child->canvas.document->getActiveIndex());
    if (active && !active->isVectorLayer())
        event->accept();
}

void WidgetLayerList::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = takeDroppedUrls(event);
    if (urls.isEmpty())
        return;
    // Only files on this machine: a remote address is never fetched.
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            importImageFile(url.toLocalFile());
    panelRefreshViews(layersImportedFlags);
}

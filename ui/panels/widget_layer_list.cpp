/*
 * Connects the engine's row view to Qt: events are turned into device pixels, passed to the
 * current canvas together with the view, and followed by a repaint. Without a canvas the view
 * still gets the pointer events, with null in place of the document view. Scroll bar values are
 * logical pixels, while the view's geometry is in device pixels, so code that crosses between them
 * must apply the pixel ratio. The layer remembered from a right press links that press to the
 * context menu and its slots. Image files, whether imported singly or dropped in a group, share
 * one reading step and one adding step.
 */
#include "ui/panels/widget_layer_list.h"

#include <QAction>
#include <QCursor>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/app_context.h"
#include "engine/base/key_state.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/image/qimage_convert.h"
#include "engine/io/picture_read.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/catalog_text.h"
#include "ui/common/list_scroll_range.h"
#include "ui/opening/open_problem_text.h"
#include "ui/panels/panel_canvas.h"
#include "ui/panels/widget_color.h"
#include "ui/panels/widget_layer.h"
#include "ui/panels/widget_layer_bottom.h"
#include "ui/panels/widget_layer_panel.h"

namespace {

// How a drag held above or below the list scrolls it.
constexpr int dragScrollIntervalMsec = 50;
// Added on each 50 ms tick, so a drag held outside scrolls by about 20 x 15 = 300 a second.
constexpr int dragScrollStep = 15;
// Applied once per wheel event, whatever the size of the turn.
constexpr int wheelScrollStep = 25;
// Thumbnails are this many logical pixels square.
constexpr int thumbnailLogicalSide = 32;

// The engine view's icons: resource, and size in logical pixels.
struct LayerListIconFile {
    tolv::LayerListView::Icon icon;
    const char* path;
    int width;
    int height;
};
// Sizes are multiplied by the pixel ratio and cut to whole pixels: at 1.5 the 9 x 14 lock becomes
// 13 x 21.
constexpr LayerListIconFile layerListIconFiles[] = {
    {tolv::LayerListView::Icon::lock, ":/images/layer_lock.png", 9, 14},
    {tolv::LayerListView::Icon::draft, ":/images/layer_draft.png", 10, 10},
    {tolv::LayerListView::Icon::clipArrow, ":/images/layer_clip.png", 9, 10},
    {tolv::LayerListView::Icon::folderOpen, ":/images/folder_41_open.png", 41, 41},
    {tolv::LayerListView::Icon::folderClosed, ":/images/folder_41_close.png", 41, 41},
    {tolv::LayerListView::Icon::edgeEffect, ":/images/layer_effect_wc.png", 10, 10},
};
// Kept out of the table because it is scaled and recoloured here before the view draws with it.
constexpr const char* layerListGearFile = ":/images/gear_18.png";

// The StrLayerList texts of the context menu.
enum class LayerMenuText : int {
    // Positions in the catalog's list. The menu has no entry for 3, so the gap must stay or the
    // later texts shift.
    foreToLayerColour = 0,
    layerColourToFore = 1,
    entrenchEffect = 2,
    combineInFolder = 4,
    importAsSelection = 5,
    importAsSelectionAdd = 6,
    mergeFolder = 7,
};

constexpr auto layerMenuText = catalogText<&AppContext::layerListText, LayerMenuText>;

// The drop hints' block of the miscellaneous texts.
enum class LayerListMiscText { dropAsLayer = 1703 };

} // namespace

const QStringList WidgetLayerList::imageSuffixes = {
    QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"), QStringLiteral("gif")};

WidgetLayerList::WidgetLayerList(QWidget* parent)
    : WidgetFileDroppableBase(parent), view_(std::make_unique<tolv::LayerListView>())
{
    setAttribute(Qt::WA_MouseTracking);
    // Moves must arrive with no button held too: the view is asked later for the row at the
    // pointer without being given a position, so it has to be told of plain hovering.
    setMouseTracking(true);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    // The view gets a raw pointer to this link while the list keeps ownership, so the link must
    // stay alive as long as the view uses it.
    scrollLink_ = std::make_unique<ListScrollBarLink>(scrollBar_);
    view_->attachScrollBar(scrollLink_.get());
    onUiPixelRatioChanged();

    // The actions belong to the list and not to a menu, because showContextMenu builds a new menu
    // each time and they must outlive it.
    const auto makeAction = [this](LayerMenuText text, void (WidgetLayerList::*slot)()) {
        auto* action = new QAction(layerMenuText(text), this);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    actionForeToLayerColour = makeAction(LayerMenuText::foreToLayerColour, &WidgetLayerList::onMenuFore2Lc);
    actionLayerColourToFore = makeAction(LayerMenuText::layerColourToFore, &WidgetLayerList::onMenuLc2Fore);
    actionEntrenchEffect = makeAction(LayerMenuText::entrenchEffect, &WidgetLayerList::onMenuEntrenchEffect);
    actionCombineInFolder = makeAction(LayerMenuText::combineInFolder, &WidgetLayerList::onMenuCombineInFolder);
    actionMergeFolder = makeAction(LayerMenuText::mergeFolder, &WidgetLayerList::onMenuMergeFolder);
    actionImportAsSelection = makeAction(LayerMenuText::importAsSelection, &WidgetLayerList::onMenuImportAsSelection);
    actionImportAsSelectionAdd =
        makeAction(LayerMenuText::importAsSelectionAdd, &WidgetLayerList::onMenuImportAsSelectionAdd);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(scrollBar_, &QScrollBar::valueChanged, this, &WidgetLayerList::onScroll);
    connect(scrollBar_, &QScrollBar::sliderMoved, this, &WidgetLayerList::onSliderMoved);
    setAcceptDrops(true);
    // Runs for the widget's whole life; timerEvent returns at once unless a drag is under way.
    dragScrollTimer_ = startTimer(dragScrollIntervalMsec, Qt::CoarseTimer);
}

// Defined here because ListScrollBarLink is only forward declared in the header, and unique_ptr
// needs the complete type to delete it.
WidgetLayerList::~WidgetLayerList() = default;

const tolv::CMangaView* WidgetLayerList::currentView() const
{
    const WidgetChild* child = panelCanvas();
    return child ? &child->view() : nullptr;
}

// Cuts fractions off instead of rounding: at a ratio of 1.5 the point (10.5, 7) becomes (15, 10).
QPoint WidgetLayerList::devicePoint(const QPointF& position) const
{
    const double ratio = devicePixelRatioF();
    return QPoint(int(position.x() * ratio), int(position.y() * ratio));
}

// Without a canvas the answer is false even if the bar is visible, so the empty list still takes
// the pointer.
bool WidgetLayerList::inputBlocked() const
{
    const IHostDocks* host = panelHost<IHostDocks>();
    return panelCanvas() && host && host->isGradMapBarVisible();
}

// Asks the document afresh on each call, so the count is right even before the next relayout or
// repaint.
int WidgetLayerList::rowCount() const
{
    const tolv::CMangaView* view = currentView();
    if (!view || !view->document)
        return 0;
    std::vector<tolv::CMangaLayer*> layers;
    std::vector<int32_t> indices;
    view->document->listShownLayers(layers, indices);
    return int(indices.size());
}

void WidgetLayerList::relayout()
{
    // The bar is placed by hand since the list has no layout. This comes first because the view's
    // width below is computed from the bar's width.
    scrollBar_->setGeometry(width() - scrollBarWidth, 0, scrollBarWidth, height());
    const double ratio = devicePixelRatioF();
    // This is a setting of the engine, not of this widget; at a ratio of 1.25 the side becomes 40
    // device pixels.
    if (tolv::TMangaSettings* settings = tolv::CMangaEngine::instance().settings())
        settings->setThumbnailSize(int(thumbnailLogicalSide * ratio));
    // Rounded up so that no uncovered strip is left at the edge: a widget 201 wide leaves 181
    // beside the bar, and at 1.25 that is 226.25, hence 227 device pixels.
    view_->resize(currentView(), int(std::ceil((width() - scrollBar_->width()) * ratio)),
                  int(std::ceil(height() * ratio)), ratio);
    update();
}

void WidgetLayerList::onUiPixelRatioChanged()
{
    const double ratio = devicePixelRatioF();
    for (const LayerListIconFile& file : layerListIconFiles) {
        tolv::CImage32 image;
        tolv::loadImageFile(highDpiImagePath(QLatin1String(file.path), ratio), image);
        view_->setIcon(file.icon, image, int(file.width * ratio), int(file.height * ratio));
    }
    tolv::CImage32 gear;
    tolv::loadImageFile(QLatin1String(layerListGearFile), gear);
    // The gear is loaded in its base size and stretched to the ratio. The lower bound of 1 keeps a
    // very small ratio from producing an empty image.
    if (ratio != 1.0) {
        gear_.resize(std::max(1, int(gear.width * ratio)), std::max(1, int(gear.height * ratio)));
        gear_.stretchRectFrom(gear, 0, 0, gear_.width, gear_.height, 1, nullptr);
    } else {
        gear_ = gear;
    }
    // The view is given the address of the member, so gear_ must not become a local variable.
    view_->setGearIcon(&gear_);
    // A white gear with its own coverage.
    for (int32_t y = 0; y < gear_.height; ++y) {
        // Keeps the top byte, the alpha, and sets the three colour bytes to full: 0x80402010
        // becomes 0x80ffffff.
        for (int32_t x = 0; x < gear_.width; ++x)
            gear_.setPixel(x, y, (gear_.getPixel(x, y) & 0xff000000u) | 0x00ffffffu);
    }
    // Thumbnails already made have the old pixel size, so the canvas is asked to renew them.
    if (WidgetChild* child = panelCanvas())
        child->layerList().refreshLayerThumbnails();
}

void WidgetLayerList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    view_->render(&painter, currentView());
}

void WidgetLayerList::resizeEvent(QResizeEvent*)
{
    relayout();
}

// Reaches the sibling widgets through the shared services, because a press in the list can change
// the active layer they describe. Does nothing while no layer panel is registered.
void WidgetLayerList::updateBars()
{
    if (WidgetLayer* panel = panelServices().layers) {
        panel->propertyBar->updatePanel();
        panel->bottom->updatePanel();
    }
}

void WidgetLayerList::mousePress(const QPoint& devicePosition, int button)
{
    // Comes before the press is handled, so that a floating edit is finished before the press can
    // change which layer is active.
    if (IHostCanvases* host = panelHost<IHostCanvases>())
        host->commitCurrentCanvasEdit();
    if (WidgetChild* child = panelCanvas()) {
        child->layerList().pressOnLayerList(*view_, devicePosition.x(), devicePosition.y(), button);
    } else {
        // With no document to act on, the action the view reports is dropped.
        tolv::LayerListAction action;
        view_->mousePress(action, nullptr, devicePosition.x(), devicePosition.y(), button);
    }
    update();
    updateBars();
}

void WidgetLayerList::mousePressEvent(QMouseEvent* event)
{
    if (inputBlocked())
        return;
    // Cleared on each accepted press, so a left click also forgets the layer of an earlier right
    // click.
    rightClicked_ = -1;
    const QPoint p = devicePoint(event->position());
    if (event->button() == Qt::LeftButton) {
        const tolv::CWaitCursorScope wait;
        mousePress(p, tolv::LayerListView::leftButton);
    } else if (event->button() == Qt::RightButton) {
        mousePress(p, tolv::LayerListView::rightButton);
        // Read after mousePress, which has given the view the new pointer position that
        // rowAtPointer relies on. The menu slots later use this index.
        if (const tolv::CMangaView* view = currentView())
            rightClicked_ = view_->layerOfRow(view, view_->rowAtPointer(view));
    }
}

void WidgetLayerList::mouseMoveEvent(QMouseEvent* event)
{
    if (inputBlocked())
        return;
    const QPoint p = devicePoint(event->position());
    dragTo(p.x(), p.y());
    updateDragCursor();
    update();
}

void WidgetLayerList::mouseReleaseEvent(QMouseEvent* event)
{
    if (inputBlocked())
        return;
    if (event->button() == Qt::LeftButton) {
        tolv::LayerListAction action;
        // The release needs just the horizontal position; the row is known to the view from the
        // press and the moves.
        const int32_t x = devicePoint(event->position()).x();
        if (WidgetChild* child = panelCanvas())
            child->layerList().releaseOnLayerList(*view_, x, action);
        else
            view_->mouseRelease(nullptr, nullptr, x, action);
        update();
        // Opened after the release has been handled and a repaint requested, so the view is no
        // longer in the middle of a press when an editor appears.
        if (action.kind == tolv::LayerListActionKind::openProperties)
            openLayerProperties(action.layer);
    } else if (event->button() == Qt::RightButton) {
        // The menu opens on release, not on press, and blocks until it is closed. The bars are
        // updated afterwards and so show what a chosen command changed.
        showContextMenu(event->globalPosition().toPoint());
    }
    updateDragCursor();
    updateBars();
}

// Qt sends this event in place of the second press of a double click. Over the controls at the
// left of a row it is therefore treated as an ordinary press, or quick repeated clicks there would
// lose every second one. Further right it opens the layer's properties.
void WidgetLayerList::mouseDoubleClickEvent(QMouseEvent* event)
{
    const tolv::CMangaView* view = currentView();
    if (inputBlocked() || !view || !view->document)
        return;
    const int32_t row = view_->rowAtPointer(view);
    const int32_t index = view_->layerOfRow(view, row);
    const tolv::CMangaLayer* layer = view->document->getLayer(index);
    if (!layer)
        return;
    const tolv::LayerListGeometry& g = view_->geometry();
    // Adds up the columns left of the layer's content in device pixels. With an eye column of 20,
    // depth 2, an indent of 10 and a lock column of 12, the boundary is 20 + 2 x 10 + 12 = 52. A
    // clip indent of 8 would move it to 60, and a folder adds its icon's width as well.
    int32_t boundary = g.eyeColumnWidth + view->document->getLayerDepth(index) * g.depthIndent + g.lockColumnWidth;
    if (layer->isClippingOrMasking())
        boundary += g.clipIndent;
    if (layer->isFolder())
        boundary += g.folderIconWidth;
    const QPoint p = devicePoint(event->position());
    if (p.x() < boundary)
        mousePress(p, tolv::LayerListView::leftButton);
    else
        openLayerProperties(index);
}

void WidgetLayerList::wheelEvent(QWheelEvent* event)
{
    if (event->pixelDelta().isNull() && event->angleDelta().isNull())
        return;
    // A positive vertical angle moves towards the top. The scroll bar limits the value to its
    // range, so no check is needed at either end.
    scrollBar_->setValue(scrollBar_->value() + (event->angleDelta().y() > 0 ? -wheelScrollStep : wheelScrollStep));
    update();
}

// A position outside the list tells the view that the pointer is gone; otherwise the last row
// would still count as being under it.
void WidgetLayerList::leaveEvent(QEvent*)
{
    dragTo(tolv::LayerListView::pointerGone, tolv::LayerListView::pointerGone);
    update();
}

void WidgetLayerList::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != dragScrollTimer_ || !view_->hasDragSource())
        return;
    // The cursor is polled because a pointer resting outside the list sends no move events. The
    // mapped point and height() are both logical pixels, so no ratio is applied.
    const QPoint p = mapFromGlobal(QCursor::pos());
    if (p.y() < 0)
        scrollBar_->setValue(scrollBar_->value() - dragScrollStep);
    else if (p.y() > height())
        scrollBar_->setValue(scrollBar_->value() + dragScrollStep);
}

void WidgetLayerList::onScroll(int value)
{
    // When the bar's own signal brings us here the value is already set, and setting it again
    // emits nothing, so there is no loop. A direct call does move the bar.
    scrollBar_->setValue(value);
    update();
}

// Qt emits sliderMoved while the user drags the slider, so scrolling by the wheel, the drag timer
// or setValue does not pass through here.
void WidgetLayerList::onSliderMoved(int value)
{
    if (WidgetChild* child = panelCanvas())
        child->layerList().setLayerListScroll(value);
}

void WidgetLayerList::restoreScrollPosition()
{
    // The value is cut to the bar's present range, so the range must already fit the new document
    // or the position is lost.
    if (WidgetChild* child = panelCanvas())
        scrollBar_->setValue(child->document().layerListScroll);
    update();
}

void WidgetLayerList::scrollToActiveLayer()
{
    WidgetChild* child = panelCanvas();
    // A disabled bar means there is nothing to scroll.
    if (!child || !scrollBar_->isEnabled())
        return;
    // Rows from the top down to the active layer, leaving out what closed folders hide.
    const tolv::CMangaDocument& document = child->document();
    std::vector<int32_t> hiddenFolders;
    // A folder is listed as hidden when its contents are not shown, either because it is closed
    // itself or because it lies inside such a folder.
    const auto hidden = [&hiddenFolders](int32_t id) {
        return std::find(hiddenFolders.begin(), hiddenFolders.end(), id) != hiddenFolders.end();
    };
    int rows = 0;
    // Rows run from the highest index down, and the walk relies on a folder coming before its
    // contents. If the active layer is inside a closed folder, the count stops at the last shown
    // row above it.
    for (int32_t i = document.layers.count() - 1; i >= document.getActiveIndex() && i >= 0; --i) {
        const tolv::CMangaLayer* layer = document.getLayer(i);
        const bool shown = layer->parentId == -1 || !hidden(layer->parentId);
        // A folder that is open but not shown is added too, which carries the hiding down through
        // nested folders.
        if (layer->isFolder() && (!layer->isFolderOpen() || !shown))
            hiddenFolders.push_back(layer->id);
        if (shown)
            ++rows;
    }
    // Turns the row count into the offset of the row's top edge, in logical pixels. Five rows of
    // 72 device pixels at a ratio of 1.5 give 4 x 72 / 1.5 = 192.
    scrollBar_->setValue(int((rows - 1) * view_->geometry().rowHeight / devicePixelRatioF()));
    update();
}

void WidgetLayerList::updateKeyState(const tolv::CMangaView* view)
{
    // Reads the current state of the key, so the caller need not say whether it went down or up.
    if (tolv::isKeyDown(tolv::keyCodeControl))
        view_->refreshCtrlTarget(view);
    else
        view_->clearCtrlTarget();
    update();
}

void WidgetLayerList::dragTo(int32_t x, int32_t y)
{
    if (WidgetChild* child = panelCanvas())
        child->layerList().dragOnLayerList(*view_, x, y);
    else
        view_->mouseMove(nullptr, x, y);
}

// Must follow the call that moves or releases the pointer in the view, since the indicator's state
// changes there.
void WidgetLayerList::updateDragCursor()
{
    setCursor(view_->isDropIndicatorShown() ? Qt::DragMoveCursor : Qt::ArrowCursor);
}

void WidgetLayerList::showContextMenu(const QPoint& globalPosition)
{
    WidgetChild* child = panelCanvas();
    const tolv::CMangaDocument* document = child ? &child->document() : nullptr;
    const tolv::CMangaLayer* layer = document ? document->getLayer(rightClicked_) : nullptr;
    // Colour exchange is offered just for kind1 and kind8 layers.
    const bool coverage = layer && (layer->kind == tolv::CMangaLayer::kind1 || layer->kind == tolv::CMangaLayer::kind8);
    actionForeToLayerColour->setEnabled(coverage);
    actionLayerColourToFore->setEnabled(coverage);
    // Besides being disabled, this entry is hidden for other layers. It needs a kind8 layer with a
    // halftone type other than 0.
    const bool halftone = layer && layer->kind == tolv::CMangaLayer::kind8 && layer->attributes.halftoneType != 0;
    actionEntrenchEffect->setEnabled(halftone);
    actionEntrenchEffect->setVisible(halftone);
    if (halftone)
        actionEntrenchEffect->setText(layerMenuText(LayerMenuText::entrenchEffect));
    // From here on the document decides, not the layer that was right-clicked.
    actionCombineInFolder->setEnabled(document && document->canAddLayer());
    actionImportAsSelection->setEnabled(document && document->canSelectFromLayer());
    actionImportAsSelectionAdd->setEnabled(document && document->canSelectFromLayer());
    actionMergeFolder->setEnabled(document && document->canMergeFolder());

    // The menu lives on the stack and goes away with this call; the actions stay, as the list owns
    // them.
    QMenu menu(this);
    menu.addAction(actionForeToLayerColour);
    menu.addAction(actionLayerColourToFore);
    menu.addAction(actionEntrenchEffect);
    menu.addSeparator();
    menu.addAction(actionCombineInFolder);
    menu.addAction(actionMergeFolder);
    menu.addSeparator();
    menu.addAction(actionImportAsSelection);
    menu.addAction(actionImportAsSelectionAdd);
    menu.exec(globalPosition);
}

void WidgetLayerList::onMenuFore2Lc()
{
    WidgetChild* child = panelCanvas();
    const tolv::CMangaLayer* layer = child ? child->document().getLayer(rightClicked_) : nullptr;
    const tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    if (!layer || !state)
        return;
    // The change goes through the canvas and not straight into the layer, which is read here just
    // to make sure it exists.
    child->layerList().setLayerColour(rightClicked_, state->getForeColor());
}

void WidgetLayerList::onMenuLc2Fore()
{
    WidgetChild* child = panelCanvas();
    const tolv::CMangaLayer* layer = child ? child->document().getLayer(rightClicked_) : nullptr;
    tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    if (!layer || !state)
        return;
    // The foreground colour belongs to the engine's shared state, so the colour panel has to be
    // rebuilt to show it.
    state->setForeColor(layer->attributes.color);
    if (WidgetColor* colour = panelServices().colour)
        colour->rebuild();
}

void WidgetLayerList::onMenuEntrenchEffect()
{
    if (WidgetChild* child = panelCanvas())
        child->layerList().entrenchLayerHalftone(rightClicked_);
}

// Passes no layer: the canvas decides what goes into the folder, and rightClicked_ plays no part.
void WidgetLayerList::onMenuCombineInFolder()
{
    if (WidgetChild* child = panelCanvas())
        child->layers().combineInFolder();
}

void WidgetLayerList::editTextLayer(int layerIndex)
{
    if (WidgetChild* child = panelCanvas())
        child->text().editLayerText(layerIndex);
}

void WidgetLayerList::editVectorText(int layerIndex, int objectIndex)
{
    if (WidgetChild* child = panelCanvas())
        child->text().editVectorText(layerIndex, objectIndex);
}

// Works on the active layer and not on rightClicked_; add is passed on to tell the two menu
// entries apart.
void WidgetLayerList::selectFromActiveLayer(bool add)
{
    if (WidgetChild* child = panelCanvas())
        child->selection().selectFromLayer(child->document().getActiveIndex(), add);
}

void WidgetLayerList::onMenuImportAsSelection()
{
    selectFromActiveLayer(false);
}

void WidgetLayerList::onMenuImportAsSelectionAdd()
{
    selectFromActiveLayer(true);
}

void WidgetLayerList::onMenuMergeFolder()
{
    if (WidgetChild* child = panelCanvas())
        child->layers().mergeFolder();
}

bool WidgetLayerList::readPictureFile(const QString& path, std::vector<tolv::CImage32>& pictures,
                                      std::vector<TOpenRefusal>& refused) const
{
    // Checks the canvas and the suffix before the file is opened, so false means that nothing was
    // read and neither list has changed.
    if (!panelCanvas() || !imageSuffixes.contains(QFileInfo(path).suffix().toLower()))
        return false;
    // A picture larger than any canvas is refused from its header, before it is decoded.
    const tolv::CWaitCursorScope wait;
    tolv::CImage32 image;
    const tolv::TImageFileRead read = tolv::readPictureFile(path, image);
    if (read.ok())
        pictures.push_back(std::move(image));
    else
        refused.push_back({path, tolv::pictureReadProblem(read)});
    // True means the file was handled, even if it went to refused; callers must look at the lists
    // for the outcome.
    return true;
}

void WidgetLayerList::addPictures(const std::vector<tolv::CImage32>& pictures, const std::vector<TOpenRefusal>& refused)
{
    WidgetChild* child = panelCanvas();
    // The pictures go over in one call, and an empty list is not sent. The warning comes last, so
    // it appears after the readable pictures have been added.
    if (child && !pictures.empty())
        child->layerList().addPictureLayers(pictures);
    if (!refused.empty())
        showCanvasWarning(this, openFailureText(AppContext::instance(), refused));
}

// A file of another kind gives false without a message, leaving the caller free to try something
// else with it.
bool WidgetLayerList::importImageFile(const QString& path)
{
    std::vector<tolv::CImage32> pictures;
    std::vector<TOpenRefusal> refused;
    const bool taken = readPictureFile(path, pictures, refused);
    if (taken)
        addPictures(pictures, refused);
    return taken;
}

bool WidgetLayerList::canDropMimeData(const QMimeData* mimeData) const
{
    return panelCanvas() && carriesLocalFileWithSuffix(mimeData, imageSuffixes);
}

QString WidgetLayerList::dropHintText() const
{
    return AppContext::instance().miscText(int(LayerListMiscText::dropAsLayer));
}

void WidgetLayerList::dragEnterEvent(QDragEnterEvent* event)
{
    WidgetFileDroppableBase::dragEnterEvent(event);
    const WidgetChild* child = panelCanvas();
    if (!child)
        return;
    // With a vector layer or no layer active, the base class's decision about the drag stands.
    const tolv::CMangaLayer* active = child->document().getActiveLayer();
    if (active && !active->isVectorLayer())
        event->accept();
}

void WidgetLayerList::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = takeDroppedUrls(event);
    if (urls.isEmpty() || !panelCanvas())
        return;
    // Only files on this machine: a remote address is never fetched. A file of a kind the list does
    // not take is named as refused with the pictures that could not be read.
    std::vector<tolv::CImage32> pictures;
    std::vector<TOpenRefusal> refused;
    for (const QUrl& url : urls) {
        // Skipped without being listed as refused, so a drop of nothing but remote addresses ends
        // with no layer and no warning.
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        // The canvas was checked above, so false here points to the suffix. Dropping a.png and
        // b.txt adds one layer and names b.txt in the warning.
        if (!readPictureFile(path, pictures, refused))
            refused.push_back({path, tolv::TOpenProblem::of(tolv::TOpenFailure::notTaken)});
    }
    // Called once after the loop, so several bad files share one message.
    addPictures(pictures, refused);
}

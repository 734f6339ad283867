/*
 * Connects the brush list view to the widget's events and makes the chosen record the engine's
 * current brush. Pointer events are scaled to device pixels and handed to the view, which keeps
 * the active index; applyActiveBrush then passes the matching record to the paint state and the
 * stroke input and tells the rest of the program. Both engine objects hold plain pointers into the
 * brushes vector. Code that frees or moves records must therefore reset those pointers first or
 * apply the active brush again afterwards.
 */
#include "ui/brush/widget_brush_list.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimerEvent>
#include <QWheelEvent>

#include <cmath>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/document/manga_engine.h"
#include "engine/image/qimage_convert.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_child.h"

namespace {

// Logical pixels: the scroll bar's width, a wheel step and an auto-scroll step.
constexpr int brushListScrollBarWidth = 20;
constexpr int brushListWheelStep = 15;
constexpr int brushListDragScrollStep = 10;
constexpr int brushListTimerMsec = 50;
// Far outside every row: the hover ends.
constexpr int brushListNowhere = 99999;
const QString brushListGearImage = QStringLiteral(":/images/gear_12.png");
// Catalog ids of the group menu.
constexpr int brushListTextGroupName = 8;
constexpr int brushListTextGroupDelete = 9;
constexpr int brushListTextGroupUpper = 11;
constexpr int brushListTextGroupLower = 12;

} // namespace

WidgetBrushList::WidgetBrushList(THostSource host, QWidget* parent)
    : QWidget(parent), scrollBar(new QScrollBar(Qt::Vertical, this)), host_(std::move(host)), scrollLink_(scrollBar)
{
    setMouseTracking(true);
    scrollBar->setFocusPolicy(Qt::NoFocus);
    // The view gets the addresses of two members, so later changes replace the contents of brushes
    // and not the vector object itself.
    view.attach(&scrollLink_, 0, &brushes);
    view.setActive(0);
    drawGearIcon();

    AppContext& context = AppContext::instance();
    groupName_ = new QAction(context.brushListText(brushListTextGroupName), this);
    groupDelete_ = new QAction(context.brushListText(brushListTextGroupDelete), this);
    groupUpper_ = new QAction(context.brushListText(brushListTextGroupUpper), this);
    groupLower_ = new QAction(context.brushListText(brushListTextGroupLower), this);
    connect(groupName_, &QAction::triggered, this, &WidgetBrushList::onMenuGroupName);
    connect(groupDelete_, &QAction::triggered, this, &WidgetBrushList::onMenuGroupDelete);
    connect(groupUpper_, &QAction::triggered, this, &WidgetBrushList::onMenuGroupUpper);
    connect(groupLower_, &QAction::triggered, this, &WidgetBrushList::onMenuGroupLower);
    connect(scrollBar, &QScrollBar::valueChanged, this, &WidgetBrushList::onScroll);
    // The timer runs for the widget's whole life; timerEvent does nothing unless a drag is under
    // way.
    timerId_ = startTimer(brushListTimerMsec, Qt::CoarseTimer);
}

WidgetBrushList::~WidgetBrushList()
{
    tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    if (!state)
        return;
    // Neither the paint state nor the stroke input may keep a record this list frees.
    for (const tolv::TBrushInfo& brush : brushes) {
        // Compared by address, so a record from elsewhere, such as the eraser's, stays in use. The
        // paint state and the stroke input are tested separately because they may hold different
        // records.
        if (state->getBrush() == &brush)
            state->setBrush(&state->defaultBrush);
        if (state->strokeInput.getBrush() == &brush)
            state->strokeInput.setBrush(&state->defaultBrush);
    }
}

// Chooses the record in order of precedence: the eraser's while the eraser is the tool, then the
// active list entry, then the default brush when the index is out of range. The record is prepared
// before it is installed, and listeners are told last. It must run again whenever the vector may
// have moved its records.
void WidgetBrushList::applyActiveBrush()
{
    tolv::CMangaEngine& engine = tolv::CMangaEngine::instance();
    tolv::CMangaRedudState* state = engine.redudState();
    if (!state)
        return;
    const int active = view.activeBrush();
    const bool valid = active >= 0 && active < int(brushes.size());
    tolv::TBrushInfo* brush = &state->defaultBrush;
    if (valid) {
        brush = &brushes[size_t(active)];
        if (brush->usesTipImage())
            loadTipImages(*brush);
        // A script brush's declarations may have changed with its script; its values stay.
        tolv::refreshScriptBrush(*brush, false);
    }
    // The eraser draws with the paint state's own record, so its size is the one the brush
    // settings show and edit while it is the tool, with or without brushes in the list.
    if (engine.tool() && engine.tool()->isEraserTool())
        brush = &state->eraserBrush;
    // Both pointers are set before the signals below, so that a receiver asking the paint state
    // for its brush gets the new one.
    state->setBrush(brush);
    state->strokeInput.setBrush(brush);
    // The controls and the preview show whichever record is now current, a list entry or not.
    const THost host = host_();
    {
        const tolv::CWaitCursorScope wait;
        emit brushStateChanged(tolv::RefreshFlag::afterBrushChosen);
    }
    // A base point placed for the brush before does not carry over to this one.
    if (tolv::CMangaSnap* snap = engine.snap())
        snap->clearBasePoint();
    if (const IHostCanvases* canvases = host.role<IHostCanvases>()) {
        if (WidgetChild* child = canvases->currentChild())
            child->input().resetBrushScriptCursor();
    }
    if (IHostViews* views = host.role<IHostViews>())
        views->refreshBrushScriptEditor();
    // Index -1 is reported too, but an empty list or another index outside the list sends nothing.
    if (!brushes.empty() && (active == -1 || valid))
        emit brushChanged(active);
}

// Follows the same precedence for the eraser, but returns null when a filled list has no valid
// active entry. An empty list falls back to the paint state's brush, or null without a paint
// state. A pointer to a list entry is good only until the list grows, shrinks or is replaced.
tolv::TBrushInfo* WidgetBrushList::currentBrush()
{
    tolv::CMangaEngine& engine = tolv::CMangaEngine::instance();
    tolv::CMangaRedudState* state = engine.redudState();
    if (state && engine.tool() && engine.tool()->isEraserTool())
        return &state->eraserBrush;
    if (!brushes.empty()) {
        const int active = view.activeBrush();
        return active >= 0 && active < int(brushes.size()) ? &brushes[size_t(active)] : nullptr;
    }
    return state ? state->getBrush() : nullptr;
}

// An index outside the list changes nothing, so callers may ask for entry 0 of an empty list.
void WidgetBrushList::selectBrush(int index)
{
    if (index < 0 || index >= int(brushes.size()))
        return;
    view.setActive(index);
    applyActiveBrush();
}

void WidgetBrushList::relayout()
{
    const double ratio = devicePixelRatioF();
    scrollBar->setGeometry(width() - brushListScrollBarWidth, 0, brushListScrollBarWidth, height());
    drawGearIcon();
    // The view works in device pixels: a widget 200 wide with a 20 wide scroll bar at ratio 1.5
    // gives it 270. The bar is placed first because its width is subtracted here.
    view.resize(int(std::ceil((width() - scrollBar->width()) * ratio)), int(std::ceil(height() * ratio)), ratio);
    repaint();
}

void WidgetBrushList::scrollToActive()
{
    // The range must be current before the value is set, since QScrollBar clamps a value to its
    // range and a row beyond the old range would not be reached.
    view.updateScrollBar();
    scrollBar->setValue(view.rowOfActive() * view.rowHeight());
}

void WidgetBrushList::editActiveBrush()
{
    const int active = view.activeBrush();
    if (brushes.empty() || view.hoverIsGroup() || active < 0 || active >= int(brushes.size()))
        return;
    // The editor works on a copy, so a cancelled edit leaves the list as it was. Accepted values
    // are assigned into the same element, which keeps the engine's pointers to it valid.
    tolv::TBrushInfo edited = brushes[size_t(active)];
    if (brushEditor && brushEditor(edited)) {
        brushes[size_t(active)] = edited;
        repaint();
        emit brushStateChanged(tolv::RefreshFlag::afterBrushEdited);
        saveBrushes();
    }
    // Sent after a cancelled edit as well.
    emit brushChanged(active);
}

void WidgetBrushList::duplicateActiveBrush()
{
    const int active = view.activeBrush();
    if (brushes.empty() || active < 0 || active >= int(brushes.size()))
        return;
    const tolv::TBrushInfo copy = brushes[size_t(active)];
    // The copy goes to the end of the list. Growing the vector can move every record to new
    // storage, so applyActiveBrush has to follow to give the engine the new address.
    brushes.push_back(copy);
    relayout();
    applyActiveBrush();
    saveBrushes();
}

void WidgetBrushList::removeActiveBrush()
{
    const int active = view.activeBrush();
    if (!brushes.empty() && active >= 0 && active < int(brushes.size()))
        removeBrush(active);
}

void WidgetBrushList::onRemove()
{
    removeActiveBrush();
}

void WidgetBrushList::saveBrushes()
{
    if (IHostSettings* settings = host_().role<IHostSettings>())
        settings->saveBrushes();
}

QPoint WidgetBrushList::devicePosition(const QPointF& position) const
{
    const double ratio = view.devicePixelRatio();
    // Fractions are cut off: position 11 at ratio 1.5 becomes 16.
    return QPoint(int(ratio * position.x()), int(ratio * position.y()));
}

void WidgetBrushList::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = devicePosition(event->position());
    // Buttons other than the right one count as primary.
    const int button =
        event->button() == Qt::RightButton ? tolv::BrushListView::secondaryButton : tolv::BrushListView::primaryButton;
    view.mousePress(at.x(), at.y(), button);
    repaint();
    // The press may have changed the active index, so the brush is applied at once and not only on
    // release.
    applyActiveBrush();
}

void WidgetBrushList::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = devicePosition(event->position());
    view.mouseMove(at.x(), at.y());
    repaint();
}

void WidgetBrushList::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = devicePosition(event->position());
    const tolv::BrushListResult result = view.mouseRelease(at.x(), at.y());
    repaint();
    if (result.kind == tolv::BrushListAction::activated)
        applyActiveBrush();
    if (event->button() == Qt::RightButton) {
        // Cleared first, so that a right click away from a group does not leave the group of an
        // earlier menu behind.
        menuGroup_ = -1;
        if (view.hoverIsGroup() && view.hoverIndex() != -1) {
            menuGroup_ = view.hoverIndex();
            openGroupMenu(event->globalPosition().toPoint());
        }
    } else if (event->button() == Qt::LeftButton && result.kind == tolv::BrushListAction::gear) {
        editActiveBrush();
    }
    relayout();
}

void WidgetBrushList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double-click in place of the second press. Away from a brush it is passed on as
    // an ordinary press, so that quick clicks on a group are not lost.
    if (view.hoverBrush() != -1) {
        editActiveBrush();
        return;
    }
    const QPoint at = devicePosition(event->position());
    view.mousePress(at.x(), at.y(), tolv::BrushListView::primaryButton);
}

void WidgetBrushList::wheelEvent(QWheelEvent* event)
{
    if (event->angleDelta().isNull() && event->pixelDelta().isNull())
        return;
    // Only the direction counts: a delta of 120 and one of 480 both move the list by 15.
    const int step = event->angleDelta().y() > 0 ? -brushListWheelStep : brushListWheelStep;
    scrollBar->setValue(scrollBar->value() + step);
    repaint();
}

void WidgetBrushList::timerEvent(QTimerEvent* event)
{
    // A pointer held still outside the widget sends no move events, so the timer keeps the list
    // scrolling during a drag. At 10 per 50 ms that is about 200 a second.
    if (event->timerId() != timerId_ || !view.isDragging())
        return;
    const QPoint at = mapFromGlobal(QCursor::pos());
    if (at.y() < 0)
        scrollBar->setValue(scrollBar->value() - brushListDragScrollStep);
    else if (at.y() > height())
        scrollBar->setValue(scrollBar->value() + brushListDragScrollStep);
}

void WidgetBrushList::leaveEvent(QEvent*)
{
    // No move event arrives once the pointer is outside, so a position off the rows is reported to
    // clear the highlight.
    view.mouseMove(brushListNowhere, brushListNowhere);
    repaint();
}

void WidgetBrushList::paintEvent(QPaintEvent*)
{
    // The list shares its ground with the document area.
    QColor ground = groundColour ? groundColour() : QColor();
    // A missing callback and one that returns an invalid colour both end in the palette's window
    // colour.
    if (!ground.isValid())
        ground = palette().color(QPalette::Window);
    view.setBackgroundColor(ground.rgba());
    QPainter painter(this);
    view.render(&painter);
}

void WidgetBrushList::resizeEvent(QResizeEvent*)
{
    relayout();
}

void WidgetBrushList::onScroll(int)
{
    view.render(nullptr);
    repaint();
}

void WidgetBrushList::drawGearIcon()
{
    tolv::CImage32 image;
    tolv::loadImageFile(brushListGearImage, image);
    const double ratio = devicePixelRatioF();
    if (ratio != 1.0) {
        // The size is cut to whole pixels but kept at 1 or more: 12 at ratio 1.5 becomes 18.
        gear_.resize(std::max(1, int(image.width * ratio)), std::max(1, int(image.height * ratio)));
        gear_.stretchRectFrom(image, 0, 0, gear_.width, gear_.height, 1, nullptr);
    } else {
        gear_ = image;
    }
    view.setGearIcon(&gear_);
    // White marks with their own coverage.
    for (int32_t y = 0; y < gear_.height; ++y) {
        // Sets the three colour bytes to full and leaves the top byte, the alpha, alone:
        // 0x80102030 becomes 0x80ffffff.
        for (int32_t x = 0; x < gear_.width; ++x)
            gear_.setPixel(x, y, gear_.getPixel(x, y) | 0x00ffffffu);
    }
}

// Call this before records are destroyed. It sets the default brush even if the eraser's was
// current; a later applyActiveBrush puts the right one back.
void WidgetBrushList::releaseEngineBrush()
{
    tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    if (state) {
        // The records go away: nothing may keep pointing at them.
        state->setBrush(&state->defaultBrush);
        state->strokeInput.setBrush(&state->defaultBrush);
    }
}

void WidgetBrushList::resetToDefaults()
{
    // Must come before clear, which destroys the records the engine may still point to.
    releaseEngineBrush();
    brushes.clear();
    appendDefaultBrushes();
    selectBrush(0);
    relayout();
}

void WidgetBrushList::replaceList(std::vector<tolv::BrushGroup> groups, std::vector<tolv::TBrushInfo> records)
{
    releaseEngineBrush();
    // The assignment frees the old records, which is why the engine was released first.
    brushes = std::move(records);
    view.groups() = std::move(groups);
    // The old index may lie beyond the new list. If the new list is empty, selectBrush returns
    // early, the index stays -1 and the engine keeps the default brush.
    view.setActive(-1);
    selectBrush(0);
    relayout();
}

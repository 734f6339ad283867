/*
 * Shows named colours as a grid of cells, with commands to add and remove entries and a label for
 * the name. The list owns the entries and passes mouse input to view_, which works on them through
 * a pointer and answers with an action; picking a row sets activeColor and announces it. The panel
 * around the list runs the dialogs, changes the entries, asks the host to save and marks the row
 * that matches the editor's foreground colour.
 */
#include "ui/panels/widget_palette.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "engine/document/manga_engine.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/redud_state.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/panel_canvas.h"
#include "ui/smalldialogs/dialog_palette_name.h"

namespace {

// Logical pixels of the scroll bar at the right edge.
constexpr int paletteScrollBarWidth = 20;
constexpr int paletteIconSize = 16;
constexpr int paletteAddTip = 0;
constexpr int paletteRemoveTip = 1;
constexpr int paletteDeleteQuestion = 2;
// These index paletteAddText, a different table from the paletteText that the three above index,
// so the numbers start at 0 again.
constexpr int paletteAddTitle = 0;
constexpr int paletteEditTitle = 1;
constexpr QRgb paletteOpaque = 0xff000000u;
// Stands in the label while no entry is hovered or selected.
const QString paletteNoName = QStringLiteral("---");

// The colour name dialog's fields for the colour (alpha left out) and, when given, the name.
void fillNameDialog(DialogPaletteName& dialog, QRgb colour, const QString* name)
{
    dialog.red->setText(QString::number(qRed(colour)));
    dialog.green->setText(QString::number(qGreen(colour)));
    dialog.blue->setText(QString::number(qBlue(colour)));
    if (name)
        dialog.name->setText(*name);
}

// The accepted colour, opaque; a field that does not read as a number counts 0.
QRgb nameDialogColour(const DialogPaletteName& dialog)
{
    return qRgb(dialog.red->text().toInt(), dialog.green->text().toInt(), dialog.blue->text().toInt()) | paletteOpaque;
}

} // namespace

WidgetPaletteList::WidgetPaletteList(QWidget* parent) : QWidget(parent)
{
    // Neither the grid nor its scroll bar takes the keyboard focus, so picking a colour leaves it
    // where it was.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    scrollLink_ = std::make_unique<ListScrollBarLink>(scrollBar_);
    // The view gets the address of the vector itself, not of its elements, so entries_ may grow
    // and reallocate while attached.
    view_.attach(scrollLink_.get(), 0, &entries_);
    connect(scrollBar_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

WidgetPaletteList::~WidgetPaletteList()
{
    // The view holds raw pointers to the scroll link and the entries, so it is detached while both
    // still exist.
    view_.attach(nullptr, 0, nullptr);
}

void WidgetPaletteList::addColor(QRgb argb, const QString& name)
{
    entries_.push_back({uint32_t(argb), name.toStdU16String()});
    update();
}

// The selection is a row number and would point past the end of the emptied list. activeColor
// stays as it was, and no signal is sent.
void WidgetPaletteList::clear()
{
    entries_.clear();
    view_.clearSelection();
    resizeView();
    update();
}

// A row out of range is ignored. activeColor is not updated, so a caller that changes the picked
// row has to select it again, as onEdit does.
void WidgetPaletteList::setEntry(int row, QRgb argb, const QString& name)
{
    if (row < 0 || row >= count())
        return;
    entries_[size_t(row)] = {uint32_t(argb), name.toStdU16String()};
    update();
}

void WidgetPaletteList::removeAt(int row)
{
    if (row < 0 || row >= count())
        return;
    entries_.erase(entries_.begin() + row);
    // Later rows move up by one, so the old row number would now mark a neighbour.
    view_.clearSelection();
    resizeView();
    update();
}

QString WidgetPaletteList::nameAt(int row) const
{
    return row >= 0 && row < count() ? QString::fromStdU16String(entries_[size_t(row)].name) : QString();
}

// A row out of range gives 0 with no alpha, whereas an opaque black entry reads 0xff000000.
QRgb WidgetPaletteList::colorAt(int row) const
{
    return row >= 0 && row < count() ? QRgb(entries_[size_t(row)].color) : 0;
}

// Announces the pick even when the row is already current; act filters such repeats out for the
// mouse.
void WidgetPaletteList::select(int row)
{
    if (row < 0 || row >= count())
        return;
    // Engine colours are always opaque.
    activeColor = colorAt(row) | 0xff000000u;
    view_.setCurrent(row);
    update();
    emit activeColorChanged();
}

// Moves the mark only: activeColor stays and no signal is sent, so following the editor's
// foreground does not count as a pick.
void WidgetPaletteList::setCurrentRow(int row)
{
    view_.setCurrent(row);
    update();
}

void WidgetPaletteList::clearSelection()
{
    view_.clearSelection();
    update();
}

QPoint WidgetPaletteList::cellCentre(int row) const
{
    // The lower bound here and the fallback ratio below keep the divisions defined while the view
    // has no layout.
    const int columns = std::max(1, view_.columns());
    const double s = view_.cellSize();
    const double ratio = view_.devicePixelRatio() > 0 ? view_.devicePixelRatio() : 1.0;
    const double x = (row % columns + 0.5) * s;
    const double y = (row / columns + 0.5) * s - view_.scrollValue();
    return QPoint(int(x / ratio), int(y / ratio));
}

void WidgetPaletteList::resizeView()
{
    const double ratio = devicePixelRatioF();
    // The bar's width is taken off in logical pixels before scaling: a width of 220 at ratio 1.5
    // leaves 200, which is 300 device pixels.
    view_.resize(int(std::ceil((width() - paletteScrollBarWidth) * ratio)), int(std::ceil(height() * ratio)), ratio);
}

void WidgetPaletteList::resizeEvent(QResizeEvent*)
{
    // The bar is in no layout, so it has to be placed by hand on each resize.
    scrollBar_->setGeometry(width() - paletteScrollBarWidth, 0, paletteScrollBarWidth, height());
    resizeView();
}

void WidgetPaletteList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    WidgetChild* canvas = panelCanvas();
    // Without a canvas there is no display colour management to apply, and null is passed.
    view_.render(&painter, canvas ? &canvas->page().displayColourManagement() : nullptr);
    // The scroll range follows the rows the paint has just found.
    const tolv::CImageView& image = view_.image();
    view_.resize(image.width, image.height, image.devicePixelRatio());
}

QPoint WidgetPaletteList::devicePoint(const QMouseEvent* event) const
{
    const double ratio = devicePixelRatioF();
    return QPoint(int(event->position().x() * ratio), int(event->position().y() * ratio));
}

void WidgetPaletteList::act(const tolv::PaletteListAction& action)
{
    // A release on the entry its press picked selects what is already picked: nothing to announce.
    const bool picked = action.index == view_.current() && (colorAt(action.index) | 0xff000000u) == activeColor;
    if (action.kind == tolv::PaletteListAction::select && !picked)
        select(action.index);
    update();
}

void WidgetPaletteList::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = devicePoint(event);
    const int button = event->button() == Qt::RightButton ? tolv::PaletteListView::buttonRight
        : event->button() == Qt::LeftButton               ? tolv::PaletteListView::buttonLeft
                                                          : 0;
    // The position goes in first, so that the hovered cell is up to date when the press is
    // handled.
    view_.mouseMove(at.x(), at.y());
    act(view_.mousePress(at.x(), at.y(), button));
}

void WidgetPaletteList::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = devicePoint(event);
    view_.mouseMove(at.x(), at.y());
    update();
    emit markChanged();
}

void WidgetPaletteList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // QWidget's handler forwards a double click to mousePressEvent, so the press is handled before
    // the current row is read.
    QWidget::mouseDoubleClickEvent(event);
    const int row = view_.current();
    if (editable && row >= 0 && row < count())
        emit editRequested(row);
}

void WidgetPaletteList::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    hoverActive = true;
    emit markChanged();
}

void WidgetPaletteList::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // The view may still hold the last hovered row after the pointer has gone; this flag is what
    // makes updateControl ignore it.
    hoverActive = false;
    emit markChanged();
}

void WidgetPaletteList::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = devicePoint(event);
    view_.mouseMove(at.x(), at.y());
    act(view_.mouseRelease(at.x(), at.y()));
    emit markChanged();
}

WidgetPalette::WidgetPalette(QWidget* parent) : QWidget(parent)
{
    toolBar = new QToolBar(this);
    toolBar->setIconSize(QSize(paletteIconSize, paletteIconSize));
    addAction = toolBar->addAction(QString());
    removeAction = toolBar->addAction(QString());
    nameLabel = new QLabel(paletteNoName, this);
    nameLabel->setMargin(2);
    nameLabel->setWordWrap(true);
    list = new WidgetPaletteList(this);
    // The list looks up the canvas when it paints, and it does so through this panel's services.
    list->takeServicesFrom(*this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(toolBar);
    layout->addWidget(nameLabel);
    layout->addWidget(list);
    // The actions were created without text; their icons and tips are set here.
    onUiPixelRatioChanged();
    connect(addAction, &QAction::triggered, this, &WidgetPalette::onAdd);
    connect(removeAction, &QAction::triggered, this, &WidgetPalette::onDelete);
    connect(list, &WidgetPaletteList::markChanged, this, &WidgetPalette::updateControl);
    connect(list, &WidgetPaletteList::activeColorChanged, this, &WidgetPalette::updateControl);
    connect(list, &WidgetPaletteList::editRequested, this, &WidgetPalette::onEdit);
    updateControl();
}

void WidgetPalette::onUiPixelRatioChanged()
{
    const AppContext& texts = AppContext::instance();
    setButtonIconText(addAction, toolBar, QStringLiteral(":/images/palette_add.png"), texts.paletteText(paletteAddTip),
                      QString(), paletteIconSize);
    setButtonIconText(removeAction, toolBar, QStringLiteral(":/images/palette_remove.png"),
                      texts.paletteText(paletteRemoveTip), QString(), paletteIconSize);
    addAction->setStatusTip(texts.paletteText(paletteAddTip));
    removeAction->setStatusTip(texts.paletteText(paletteRemoveTip));
}

bool WidgetPalette::runDialog(QDialog& dialog)
{
    // A dialogRunner, when set, replaces the modal exec, and its result decides whether the dialog
    // counts as accepted.
    return dialogRunner ? dialogRunner(dialog) : dialog.exec() == QDialog::Accepted;
}

void WidgetPalette::savePalettes()
{
    if (IHostSettings* host = panelHost<IHostSettings>())
        host->savePalettes();
}

// Offers the current foreground colour with an empty name. Without an engine state there is no
// colour to start from, and cancelling changes nothing.
void WidgetPalette::onAdd()
{
    const tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    if (!state)
        return;
    DialogPaletteName dialog;
    dialog.setWindowTitle(AppContext::instance().paletteAddText(paletteAddTitle));
    fillNameDialog(dialog, QRgb(state->getForeColor()), nullptr);
    if (!runDialog(dialog))
        return;
    add({uint32_t(nameDialogColour(dialog)), dialog.name->text().toStdU16String()});
}

void WidgetPalette::onEdit(int row)
{
    if (row < 0 || row >= list->count())
        return;
    DialogPaletteName dialog;
    dialog.setWindowTitle(AppContext::instance().paletteAddText(paletteEditTitle));
    const QString name = list->nameAt(row);
    fillNameDialog(dialog, list->colorAt(row), &name);
    if (!runDialog(dialog))
        return;
    const QRgb colour = nameDialogColour(dialog);
    list->setEntry(row, colour, dialog.name->text());
    // The edited colour is picked again, so the foreground follows it.
    list->select(row);
    syncPalette();
}

void WidgetPalette::onDelete()
{
    const int row = list->currentRow();
    if (row < 0 || row >= list->count())
        return;
    TCanvasBoxRequest box;
    box.parent = this;
    box.icon = QMessageBox::Question;
    box.text = AppContext::instance().paletteText(paletteDeleteQuestion) + QStringLiteral("\n\n") + list->nameAt(row);
    box.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    if (showCanvasBox(box) != QMessageBox::Ok)
        return;
    // Removing drops the selection; syncPalette then marks a remaining row of the foreground
    // colour, if there is one, before the palettes are saved.
    list->removeAt(row);
    syncPalette();
    savePalettes();
}

void WidgetPalette::updateControl()
{
    const int current = list->currentRow();
    const bool selected = current >= 0 && current < list->count();
    removeAction->setEnabled(selected);
    const int hover = list->view().hover();
    // The entry under the pointer takes precedence over the selected one. Both rows are checked
    // against the count, since either number could lie outside the list.
    if (list->hoverActive && hover >= 0 && hover < list->count())
        nameLabel->setText(list->nameAt(hover));
    else if (selected)
        nameLabel->setText(list->nameAt(current));
    else
        nameLabel->setText(paletteNoName);
}

void WidgetPalette::syncPalette()
{
    const tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    if (!state)
        return;
    // Compared without alpha, so a foreground of 0x00ff8040 matches an entry of 0xffff8040. With
    // duplicates the first row wins.
    const QRgb fore = state->getForeColor() & 0xffffffu;
    for (int row = 0; row < list->count(); ++row) {
        if ((list->colorAt(row) & 0xffffffu) == fore) {
            list->setCurrentRow(row);
            updateControl();
            return;
        }
    }
    list->clearSelection();
    updateControl();
}

// Appends the entry as opaque and picks it. Without an engine state the foreground step is
// skipped, but the entry is still added and saved.
void WidgetPalette::add(const tolv::CMangaPalette& entry)
{
    list->addColor(entry.color | 0xff000000u, QString::fromStdU16String(entry.name));
    list->select(list->count() - 1);
    // The foreground has to change before syncPalette runs, which would otherwise mark the row of
    // the old colour. If an earlier row has the same colour, the mark goes to that row and not to
    // the new one.
    if (tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState())
        state->setForeColor(list->activeColor);
    panelRefreshEditorState(tolv::RefreshFlag::COLOR_R);
    syncPalette();
    // The new colour survives a crash.
    savePalettes();
}

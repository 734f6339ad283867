#include "ui/panels/widget_palette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "engine/document/manga_engine.h"
#include "engine/document/manga_document.h"
#include "engine/paint/redud_state.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/panel_canvas.h"

namespace {

// Logical pixels of the scroll bar at the right edge.
constexpr int paletteScrollBarWidth = 20;

} // namespace

WidgetPaletteList::WidgetPaletteList(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    scrollLink_ = std::make_unique<ListScrollBarLink>(scrollBar_);
    view_.attach(scrollLink_.get(), 0, &entries_);
    connect(scrollBar_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

WidgetPaletteList::~WidgetPaletteList()
{
    view_.attach(nullptr, 0, nullptr);
}

void WidgetPaletteList::addColor(QRgb argb, const QString& name)
{
    entries_.push_back({uint32_t(argb), name.toStdU16String()});
    update();
}

void WidgetPaletteList::clear()
{
    entries_.clear();
    clearSelection();
    update();
}

QString WidgetPaletteList::nameAt(int row) const
{
    return row >= 0 && row < count() ? QString::fromStdU16String(entries_[size_t(row)].name) : QString();
}

QRgb WidgetPaletteList::colorAt(int row) const
{
    return row >= 0 && row < count() ? QRgb(entries_[size_t(row)].color) : 0;
}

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
    view_.resize(int(std::ceil((width() - paletteScrollBarWidth) * ratio)), int(std::ceil(height() * ratio)), ratio);
}

void WidgetPaletteList::resizeEvent(QResizeEvent*)
{
    scrollBar_->setGeometry(width() - paletteScrollBarWidth, 0, paletteScrollBarWidth, height());
    resizeView();
}

void WidgetPaletteList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    WidgetChild* canvas = panelCanvas();
    tolv::CMangaDocument* document = canvas ? canvas->canvas.document.get() : nullptr;
    view_.render(&painter, document ? &document->getColorManagement() : nullptr);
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
        : event->button() == Qt::LeftButton                ? tolv::PaletteListView::buttonLeft
                                                            : 0;
    view_.mouseMove(at.x(), at.y());
    act(view_.mousePress(at.x(), at.y(), button));
}

void WidgetPaletteList::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = devicePoint(event);
    view_.mouseMove(at.x(), at.y());
    update();
}

void WidgetPaletteList::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = devicePoint(event);
    view_.mouseMove(at.x(), at.y());
    act(view_.mouseRelease(at.x(), at.y()));
}

WidgetPalette::WidgetPalette(QWidget* parent)
    : QWidget(parent)
{
    list = new WidgetPaletteList(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(list);
}

void WidgetPalette::syncPalette()
{
    const tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    if (!state)
        return;
    const QRgb fore = state->getForeColor() & 0xffffffu;
    for (int row = 0; row < list->count(); ++row) {
        if ((list->colorAt(row) & 0xffffffu) == fore) {
            list->setCurrentRow(row);
            return;
        }
    }
    list->clearSelection();
}

void WidgetPalette::add(const tolv::CMangaPalette& entry)
{
    list->addColor(entry.color | 0xff000000u, QString::fromStdU16String(entry.name));
    list->select(list->count() - 1);
    if (tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState())
        state->setForeColor(list->activeColor);
}

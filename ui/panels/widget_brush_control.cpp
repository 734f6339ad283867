#include "ui/panels/widget_brush_control.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/numeric.h"
#include "engine/base/text_helpers.h"
#include "engine/base/wait_cursor.h"
#include "engine/geometry/display_scale.h"
#include "engine/paint/brush_info.h"
#include "ui/brush/brush_option_labels.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/widget_trackbar_simple2.h"
#include "ui/panels/panel_canvas.h"
#include "ui/panels/widget_brush_preview.h"
#include "ui/panels/widget_trackbar_simple.h"

namespace {

// At and above this size the field shows whole pixels; below it one decimal.
constexpr double brushSizeWholeFrom = 15.0;
constexpr double brushOpacityLowest = 1.0;
constexpr double brushOpacityFull = 100.0;
constexpr int brushWheelNotch = 120;
constexpr int brushSizeFieldWidth = 35;
// The panel's width beside its scroll bar.
constexpr int brushControlWidth = 200;
constexpr int brushOptionMargin = 4;
constexpr int brushOptionContentMargin = 2;
constexpr int brushOptionSliderHeight = 16;
// Between an option's name, its slider and its value. Set rather than left to the style, which gives a
// layout no spacing of its own to read but spaces each pair of controls itself: the width the names
// are fitted to has to count the same spacing the row lays out.
constexpr int brushOptionSpacing = 6;
// The narrowest an option's slider gets, so that a long option name wraps instead of taking its room.
constexpr int brushOptionSliderMinWidth = 48;
// The description of a script brush that takes a base point.
constexpr int brushBaseHintText = 28;
// "Brush", the brush dock's title before the brush name.
constexpr int brushDockTitleText = 42;

// Fractions of the size track to sizes: the track covers the engine's smallest size to 150, dragging up
// to three quarters of its width past the right end reaches the engine's largest.
constexpr double brushSizeCurve[][2] = {{0, tolv::kBrushMinSize},   {0.5, 25}, {0.75, 50}, {1.0, 150}, {1.5, 500},
                                        {1.75, tolv::kBrushMaxSize}};

void showPreview(const TPanelServices& services, bool sample)
{
    WidgetBrushPreview* preview = services.brushPreview;
    if (!preview)
        return;
    if (sample)
        preview->updateSample();
    preview->updatePreview();
}

QString brushSizeNumber(double size)
{
    return QString::number(size, 'g', 6);
}

} // namespace

WidgetBrushControl::WidgetBrushControl(QWidget* parent) : QWidget(parent)
{
    const double s = tolv::uiScale();
    sizeSlider = new WidgetTrackbarSimple2(this);
    for (const auto& point : brushSizeCurve)
        sizeSlider->view.addPoint(point[0], point[1]);
    sizeSlider->view.setLowerLimit(tolv::kBrushMinSize);
    sizeSlider->onPress = [this] { onSizeTrack(); };
    sizeSlider->onMove = [this] { onSizeTrack(); };
    sizeSlider->onRelease = [this] { onSizeTrackEnd(); };
    sizeEdit = new QLineEdit(QStringLiteral("xxx"), this);
    sizeEdit->setMaximumWidth(int(brushSizeFieldWidth * s));
    sizeEdit->setAlignment(Qt::AlignRight);
    auto* validator = new QDoubleValidator(tolv::kBrushMinSize, tolv::kBrushMaxSize, 1, sizeEdit);
    validator->setNotation(QDoubleValidator::StandardNotation);
    sizeEdit->setValidator(validator);
    sizeEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(sizeSlider, 100);
    sizeRow->addWidget(sizeEdit);

    opacitySlider = new WidgetTrackbarSimple(this);
    opacitySlider->view.setRange(brushOpacityLowest, brushOpacityFull, brushOpacityFull);
    opacitySlider->onPress = [this] { onOpacityTrack(); };
    opacitySlider->onMove = [this] { onOpacityTrack(); };
    opacitySlider->onRelease = [this] { onOpacityTrackEnd(); };
    opacityLabel = new QLabel(QStringLiteral("100%"), this);
    opacityLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* opacityRow = new QHBoxLayout;
    opacityRow->addWidget(opacitySlider);
    opacityRow->addWidget(opacityLabel);

    scrollArea = new QScrollArea(this);
    scrollArea->setContentsMargins(0, 0, 0, 0);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar's room is kept whether the options scroll or not: the rows are laid out for the
    // width they are shown in, and a panel made short enough to scroll puts no value under the bar.
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    optionContent = new QWidget;
    optionContent->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* contentLayout = new QVBoxLayout(optionContent);
    contentLayout->setContentsMargins(brushOptionContentMargin, brushOptionContentMargin, brushOptionContentMargin,
                                      brushOptionContentMargin);
    descriptionLabel =
        new QLabel(QString::fromStdU16String(AppContext::instance().engineText(brushBaseHintText)), optionContent);
    descriptionLabel->setAlignment(Qt::AlignCenter);
    descriptionLabel->setWordWrap(true);
    contentLayout->addWidget(descriptionLabel);
    const int margin = int(brushOptionMargin * s);
    for (int i = 0; i < rowCount; ++i) {
        auto* row = new QHBoxLayout;
        optionRows_[size_t(i)] = row;
        row->setContentsMargins(margin, margin, margin, margin);
        row->setSpacing(int(brushOptionSpacing * s));
        optionNames[size_t(i)] = new QLabel(QStringLiteral("Option"), optionContent);
        // A name longer than a third of a narrow panel (in Malay or Russian) goes on more lines, and the
        // slider and the value keep their room beside it.
        optionNames[size_t(i)]->setWordWrap(true);
        optionSliders[size_t(i)] = new QSlider(Qt::Horizontal, optionContent);
        optionSliders[size_t(i)]->setMinimumHeight(brushOptionSliderHeight);
        optionSliders[size_t(i)]->setMinimumWidth(int(brushOptionSliderMinWidth * s));
        optionChecks[size_t(i)] = new QCheckBox(optionContent);
        optionChecks[size_t(i)]->hide();
        optionValues[size_t(i)] = new QLabel(QStringLiteral("100"), optionContent);
        optionValues[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(optionNames[size_t(i)], 3);
        row->addWidget(optionSliders[size_t(i)], 6);
        row->addWidget(optionChecks[size_t(i)], 6);
        row->addWidget(optionValues[size_t(i)], 2);
        contentLayout->addLayout(row);
        connect(optionSliders[size_t(i)], &QSlider::valueChanged, this, &WidgetBrushControl::onSlider);
        connect(optionSliders[size_t(i)], &QSlider::sliderReleased, this, &WidgetBrushControl::onOption);
        connect(optionChecks[size_t(i)], &QCheckBox::clicked, this, &WidgetBrushControl::onOption);
    }
    contentLayout->addStretch(1);
    scrollArea->setWidget(optionContent);
    scrollArea->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sizeRow);
    layout->addLayout(opacityRow);
    layout->addWidget(scrollArea);
    layout->addStretch(1);
    applyMinimumHeight();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    connect(sizeEdit, &QLineEdit::textEdited, this, &WidgetBrushControl::onEditChange);
    sizeEdit->installEventFilter(this);
}

void WidgetBrushControl::applyMinimumHeight()
{
    // One option row: its slider or value, the row's margins and the scrolled content's.
    const QMargins content = optionContent->layout()->contentsMargins();
    const int rowMargin = int(brushOptionMargin * tolv::uiScale());
    const int optionRow = content.top() + rowMargin
        + std::max(optionSliders[0]->minimumHeight(), optionValues[0]->sizeHint().height()) + rowMargin
        + content.bottom();
    // The area asks no more than that row: its own least height counts its arrows, its handle and a
    // horizontal bar it never shows.
    scrollArea->setMinimumHeight(optionRow);
    QLayout& column = *layout();
    int spacing = column.spacing();
    if (spacing < 0)
        spacing = style()->layoutSpacing(QSizePolicy::DefaultType, QSizePolicy::DefaultType, Qt::Vertical);
    const QMargins margins = column.contentsMargins();
    const int size = column.itemAt(0)->minimumSize().height();
    const int opacity = column.itemAt(1)->minimumSize().height();
    setMinimumHeight(margins.top() + size + spacing + opacity + spacing + optionRow + margins.bottom());
}

void WidgetBrushControl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        applyMinimumHeight();
}

QSize WidgetBrushControl::sizeHint() const
{
    return QSize(brushControlWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollArea), 1);
}

bool WidgetBrushControl::eventFilter(QObject* watched, QEvent* event)
{
    // Enter ends the entry in the size field: the size typed is applied and shown as the brush holds
    // it. The field keeps both the press and its release; a line edit passes the press on, and the
    // canvas would count a press without its release as a key still held.
    const QEvent::Type type = event->type();
    if (watched == scrollArea->viewport() && type == QEvent::Resize)
        fitOptionNames();
    if (watched == sizeEdit && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (type == QEvent::KeyPress && !key->isAutoRepeat()) {
                onEditChange();
                if (const tolv::TBrushInfo* brush = panelActiveBrush())
                    showSizeInField(brush->size);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WidgetBrushControl::showSizeInField(double size)
{
    if (size >= brushSizeWholeFrom)
        sizeEdit->setText(QString::number(int64_t(size)));
    else
        sizeEdit->setText(brushSizeNumber(tolv::roundHalfAwayFromZero(size * 10.0) * 0.1));
}

void WidgetBrushControl::updateControl()
{
    const tolv::TBrushInfo* brush = panelActiveBrush();
    if (!brush)
        return;
    sizeSlider->view.setValue(brush->size);
    opacitySlider->view.setValue(0, brush->alpha * brushOpacityFull);
    sizeSlider->repaint();
    opacitySlider->repaint();
    showSizeInField(brush->size);
    opacityLabel->setText(QString::number(int64_t(tolv::roundHalfAwayFromZero(brush->alpha * brushOpacityFull)))
                          + QStringLiteral(" %"));
    updateDockTitle(*brush);
    updateOptions();
}

void WidgetBrushControl::updateDockTitle(const tolv::TBrushInfo& brush)
{
    const QWidget* window = panelServices().window;
    if (QDockWidget* dock = window ? window->findChild<QDockWidget*>(QStringLiteral("DockBrush")) : nullptr)
        dock->setWindowTitle(AppContext::instance().uiText(brushDockTitleText) + QStringLiteral(": ")
                             + QString::fromStdU16String(tolv::shownText(brush.name, tolv::kShownNameUnits)));
}

void WidgetBrushControl::updateOptions()
{
    const tolv::TBrushInfo* brush = panelActiveBrush();
    if (!brush)
        return;
    const tolv::TBrushParamTable& params = brush->params;
    const int n = std::clamp(params.count, 0, rowCount);
    const bool oneTip = brush->tipCount() <= 1;
    const AppContext& context = AppContext::instance();
    for (int i = 0; i < rowCount; ++i) {
        const size_t k = size_t(i);
        optionNames[k]->setVisible(i < n);
        // A row whose controls are all hidden still counts in its column with its margins, and the unused
        // rows ran the scroll range past the last shown one.
        const int margin = i < n ? int(brushOptionMargin * tolv::uiScale()) : 0;
        optionRows_[k]->setContentsMargins(margin, margin, margin, margin);
        if (i >= n) {
            optionSliders[k]->hide();
            optionChecks[k]->hide();
            optionValues[k]->hide();
            continue;
        }
        const bool check = params.max[k] == 1;
        optionSliders[k]->setVisible(!check);
        optionValues[k]->setVisible(!check);
        optionChecks[k]->setVisible(check);
        optionSliders[k]->setMaximum(params.max[k]);
        optionSliders[k]->setMinimum(params.min[k]);
        optionSliders[k]->setValue(params.value[k]);
        optionChecks[k]->setChecked(params.value[k] == 1);
        const int textId = brushOptionTextId(brush->kind, i);
        optionNames[k]->setText(textId >= 0 ? context.brushEditText(textId)
                                            : QString::fromStdU16String(params.label[k]));
        optionValues[k]->setText(QString::number(params.value[k] + params.offset[k]));
        // Room for the widest value of the row's range, so that the column neither jumps while the slider
        // moves nor takes the room of a longer value than the row can show.
        const QFontMetrics metrics = optionValues[k]->fontMetrics();
        optionValues[k]->setMinimumWidth(
            std::max(metrics.horizontalAdvance(QString::number(params.min[k] + params.offset[k])),
                     metrics.horizontalAdvance(QString::number(params.max[k] + params.offset[k]))));
        const bool enabled = !(params.needsTips[k] && oneTip);
        optionNames[k]->setEnabled(enabled);
        optionChecks[k]->setEnabled(enabled);
        optionSliders[k]->setEnabled(enabled);
    }
    descriptionLabel->setVisible(brush->kind == tolv::kBrushScript && brush->useBase);
    optionPending_ = false;
    optionContent->setVisible(n >= 1);
    scrollArea->setVisible(n > 0);
    fitOptionNames();
    // Laid out at once for the width the viewport shows. Sized from its own hint the content ran past the
    // viewport, and its rows could keep the places of an earlier, wider layout (the values beyond the
    // viewport) until some later resize.
    const QWidget& viewport = *scrollArea->viewport();
    const int width = viewport.width();
    QLayout& layout = *optionContent->layout();
    layout.invalidate();
    const int height = layout.hasHeightForWidth() ? layout.totalHeightForWidth(width) : layout.totalSizeHint().height();
    optionContent->resize(width, std::max(height, viewport.height()));
    layout.activate();
}

void WidgetBrushControl::fitOptionNames()
{
    // A name longer than its row leaves beside the slider and the value (Malay "Tahap Campuran Warna",
    // Russian "Степень смешивания цвета" in a narrow panel) goes on more lines; a name that fits stays
    // on one, where wrapped it would take no more than its stretch's share and break needlessly.
    const int width = scrollArea->viewport()->width();
    for (size_t k = 0; k < size_t(rowCount); ++k) {
        const QHBoxLayout& row = *optionRows_[k];
        const QMargins margins = row.contentsMargins();
        // The name, the slider and the value: two spacings.
        const int beside = optionSliders[k]->minimumWidth() + optionValues[k]->minimumWidth() + margins.left()
            + margins.right() + 2 * row.spacing() + 2 * brushOptionContentMargin;
        QLabel& name = *optionNames[k];
        const int room = std::max(width - beside, 0);
        const bool wrap = name.fontMetrics().horizontalAdvance(name.text()) > room;
        if (name.wordWrap() != wrap)
            name.setWordWrap(wrap);
        if (wrap) {
            // Left to the layout, a wrapped name got its stretch's share of the row (French "Niveau de
            // mélange des couleurs" one word a line), and its least size, a word a line, made the content
            // taller than its rows and the scroll range run past the last one. Given the whole room and
            // the height its lines take there, it goes on as few lines as the row allows and its row is
            // as tall as they are.
            name.setFixedSize(room, name.heightForWidth(room));
        } else {
            name.setMinimumSize(0, 0);
            // A word longer than that room would widen the row past the viewport and put the value under
            // the scroll bar; the name gives way, never the value.
            name.setMaximumSize(room, QWIDGETSIZE_MAX);
        }
    }
}

void WidgetBrushControl::brushChanged()
{
    panelRepaintBrushList();
    showPreview(panelServices(), true);
}

void WidgetBrushControl::onEditChange()
{
    tolv::TBrushInfo* brush = panelActiveBrush();
    if (!brush)
        return;
    QString text = sizeEdit->text();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    text.replace(QStringLiteral(".."), QStringLiteral("."));
    bool number = false;
    double typed = text.toDouble(&number);
    if (!number || !std::isfinite(typed))
        typed = 0.0;
    double size = std::min(typed, tolv::kBrushMaxSize);
    if (size < tolv::kBrushMinSize) {
        size = tolv::kBrushMinSize;
        if (typed != 0.0)
            sizeEdit->setText(brushSizeNumber(size));
    } else if (typed > tolv::kBrushMaxSize) {
        sizeEdit->setText(brushSizeNumber(size));
    }
    brush->setSize(size);
    sizeSlider->view.setValue(size);
    sizeSlider->repaint();
    brushChanged();
}

void WidgetBrushControl::stepBrushSize(bool decrease)
{
    tolv::TBrushInfo* brush = panelActiveBrush();
    if (!brush)
        return;
    constexpr double smallStep = 0.1;
    constexpr double middleStep = 0.5;
    constexpr double largeStep = 1.0;
    constexpr double smallEnd = 1.0;
    constexpr double middleEnd = 15.0;
    bool number = false;
    double size = sizeEdit->text().toDouble(&number);
    if (!number || !std::isfinite(size))
        size = 0.0;
    if (decrease)
        size -= size <= smallEnd ? smallStep : size <= middleEnd ? middleStep : largeStep;
    else
        size += size < smallEnd ? smallStep : size < middleEnd ? middleStep : largeStep;
    brush->setSize(std::clamp(size, tolv::kBrushMinSize, tolv::kBrushMaxSize));
    updateControl();
    const tolv::CWaitCursorScope wait;
    brushChanged();
}

void WidgetBrushControl::setBrushSize(double size)
{
    tolv::TBrushInfo* brush = panelActiveBrush();
    if (!brush || !std::isfinite(size))
        return;
    size = std::clamp(size, tolv::kBrushMinSize, tolv::kBrushMaxSize);
    sizeEdit->setText(brushSizeNumber(size));
    brush->setSize(size);
    sizeSlider->view.setValue(size);
    sizeSlider->repaint();
    brushChanged();
}

void WidgetBrushControl::wheelEvent(QWheelEvent* event)
{
    if (event->angleDelta().isNull() && event->pixelDelta().isNull())
        return;
    wheelAccumulator_ += event->angleDelta().y();
    if (std::abs(wheelAccumulator_) >= brushWheelNotch) {
        stepBrushSize(wheelAccumulator_ < 0);
        wheelAccumulator_ = 0;
    }
}

void WidgetBrushControl::onSizeTrack()
{
    tolv::TBrushInfo* brush = panelActiveBrush();
    if (!brush)
        return;
    brush->setSize(sizeSlider->view.value());
    updateControl();
    if (WidgetChild* child = panelCanvas())
        child->showBrushCircle(brush->size, true);
    panelRepaintBrushList();
    showPreview(panelServices(), false);
}

void WidgetBrushControl::onSizeTrackEnd()
{
    if (!panelActiveBrush())
        return;
    if (WidgetChild* child = panelCanvas())
        child->showEditorState(WidgetChild::TEditorStateShown::overlay);
    showPreview(panelServices(), true);
}

void WidgetBrushControl::onOpacityTrack()
{
    tolv::TBrushInfo* brush = panelActiveBrush();
    if (!brush)
        return;
    brush->alpha = std::clamp(opacitySlider->view.value(0) / brushOpacityFull, 0.0, 1.0);
    updateControl();
}

void WidgetBrushControl::onOpacityTrackEnd()
{
    if (panelActiveBrush())
        showPreview(panelServices(), true);
}

void WidgetBrushControl::onSlider(int)
{
    optionPending_ = true;
    optionChangedAt_ = tolv::elapsedMsec();
    const tolv::TBrushInfo* brush = panelActiveBrush();
    if (!brush)
        return;
    for (int i = 0; i < std::min(rowCount, brush->params.count); ++i)
        if (!optionSliders[size_t(i)]->isHidden())
            optionValues[size_t(i)]->setText(
                QString::number(optionSliders[size_t(i)]->value() + brush->params.offset[size_t(i)]));
}

void WidgetBrushControl::applyPendingOption()
{
    if (optionPending_ && tolv::elapsedMsec() - optionChangedAt_ >= optionDelayMsec)
        onOption();
}

void WidgetBrushControl::readOptions()
{
    tolv::TBrushInfo* brush = panelActiveBrush();
    if (!brush)
        return;
    for (int i = 0; i < std::min(rowCount, brush->params.count); ++i) {
        const size_t k = size_t(i);
        if (!optionSliders[k]->isHidden())
            brush->params.value[k] = optionSliders[k]->value();
        else if (!optionChecks[k]->isHidden())
            brush->params.value[k] = optionChecks[k]->isChecked() ? 1 : 0;
    }
}

void WidgetBrushControl::onOption()
{
    {
        const tolv::CWaitCursorScope wait;
        readOptions();
        showPreview(panelServices(), true);
        updateOptions();
    }
    optionPending_ = false;
}

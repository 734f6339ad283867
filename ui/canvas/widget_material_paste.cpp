/*
 * Runs the pasting of a material onto a canvas: beginPaste loads and places it and shows the bar,
 * pointer drags and the two sliders then move, turn and scale it, and OK or Cancel ends it. The
 * tool does the work on the view, while this widget keeps the target canvas, the last pointer
 * position and the drag state. Pointer, slider and apply calls first go through targetIsCurrent,
 * which cancels the paste once another canvas is current. cancelPaste is also the way out when a
 * start or a tool call fails.
 */
#include "ui/canvas/widget_material_paste.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>

#include <numbers>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/page/refresh_flag.h"
#include "engine/tool/manga_canvas.h"
#include "engine/tool/manga_material_paste.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/common/widget_combo_slider.h"

namespace {

constexpr int pasteAngleReset = 0;
constexpr int pasteAngleMin = -180;
constexpr int pasteAngleMax = 180;
constexpr int pasteZoomReset = 100;
constexpr int pasteZoomMin = 10;
constexpr int pasteZoomMax = 200;
constexpr int pasteMargin = 10;
constexpr int pasteLineWidth = 3;

const char* const pasteBarStyle = "background-color:#589DD0; color:#E5E5E5;";
const char* const pasteButtonsStyle =
    "background-color:qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #707070, stop:1 #404040); color:#E5E5E5;";
const char* const pasteSliderStyle =
    "QPushButton{  background-color:qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #707070, stop:1 #404040);  "
    "color:#E5E5E5;}QLineEdit{  background-color:#747373;  color:#E5E5E5;}";

enum class PasteBarText { degrees = 1501, percent = 1502, rotate = 1503, zoom = 1504 };

} // namespace

WidgetVLine::WidgetVLine(QWidget* parent) : QWidget(parent)
{
    setFixedWidth(pasteLineWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setStyleSheet(QStringLiteral("background-color: #c0c0c0;"));
}

WidgetMaterialPaste::WidgetMaterialPaste(const TFloatingBarHost& host, QWidget* parent) : QWidget(parent), host_(host)
{
    setupUi();
    connect(buttonBox, &QDialogButtonBox::accepted, this, &WidgetMaterialPaste::applyPaste);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &WidgetMaterialPaste::cancelPaste);
    connect(mRot, &WidgetComboSlider::valueChanged, this, &WidgetMaterialPaste::on_mRot_valueChanged);
    connect(mRot, &WidgetComboSlider::valueChanging, this, &WidgetMaterialPaste::on_mRot_valueChanging);
    connect(mZoom, &WidgetComboSlider::valueChanged, this, &WidgetMaterialPaste::on_mZoom_valueChanged);
    connect(mZoom, &WidgetComboSlider::valueChanging, this, &WidgetMaterialPaste::on_mZoom_valueChanging);
}

WidgetMaterialPaste::~WidgetMaterialPaste() = default;

void WidgetMaterialPaste::setupUi()
{
    const AppContext& context = AppContext::instance();
    const auto text = [&context](PasteBarText id) { return context.comicMaterialText(int(id)); };
    setStyleSheet(QString::fromLatin1(pasteBarStyle));
    mRot = new WidgetComboSlider(pasteAngleReset, pasteAngleMin, pasteAngleMax, text(PasteBarText::degrees), this);
    mZoom = new WidgetComboSlider(pasteZoomReset, pasteZoomMin, pasteZoomMax, text(PasteBarText::percent), this);
    mRot->setStyleSheet(QString::fromLatin1(pasteSliderStyle));
    mZoom->setStyleSheet(QString::fromLatin1(pasteSliderStyle));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setStyleSheet(QString::fromLatin1(pasteButtonsStyle));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(pasteMargin, pasteMargin, pasteMargin, pasteMargin);
    layout->addWidget(new QLabel(text(PasteBarText::rotate), this));
    layout->addWidget(mRot);
    layout->addWidget(new WidgetVLine(this));
    layout->addWidget(new QLabel(text(PasteBarText::zoom), this));
    layout->addWidget(mZoom);
    layout->addSpacing(pasteMargin);
    layout->addStretch();
    layout->addWidget(buttonBox);
}

void WidgetMaterialPaste::paintEvent(QPaintEvent*)
{
    // Only the style sheet's background: a plain QWidget subclass draws none of its own.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void WidgetMaterialPaste::reset()
{
    mRot->reset();
    mZoom->reset();
    last_ = QPointF();
    dragging_ = false;
}

// A paste still running is cancelled first, so its canvas is cleaned up before the target changes.
// The tool is created on first use and kept for later pastes.
void WidgetMaterialPaste::beginPaste(WidgetChild& canvas, double x, double y, const QString& path, bool tile)
{
    if (isActive())
        cancelPaste();
    if (!tool_)
        tool_ = std::make_unique<tolv::CMangaMaterialPaste>();
    // Comes before the target is set, so a value signal sent by the resetting sliders is turned
    // away by targetIsCurrent and does not reach the tool.
    reset();
    target_ = &canvas;
    // The material is placed just when it has loaded. The target must already be set, both for its
    // view and so that cancelPaste can clean up on it.
    if (!tool_->load(path.toStdU16String(), tile) || !tool_->place(*canvasEngine(*target_).view, x, y)) {
        // A failed start is no paste: the canvas keeps its pointer input.
        cancelPaste();
        return;
    }
    target_->updateCursor();
    show();
    target_->repaintAll();
}

// More than a test: on a mismatch it ends the paste and clears the target, so callers must return
// at once when it gives false.
bool WidgetMaterialPaste::targetIsCurrent()
{
    if (target_ && target_ == host_.canvases->currentChild())
        return true;
    cancelPaste();
    return false;
}

// Repaints when the tool reports a change and hands the answer back. setAngle and setScale cancel
// the paste on false, while moveBy ignores it, so a move without effect does not end the paste.
bool WidgetMaterialPaste::afterToolCall(bool repaint)
{
    if (repaint && target_)
        target_->repaintAll();
    return repaint;
}

// Passes on the step since last_, scaled by the view ratio: with a ratio of 2, going from x = 10
// to x = 15 moves the material by 10. Callers must have checked the target.
void WidgetMaterialPaste::moveBy(const QPointF& pos, bool interactive)
{
    const double r = target_->viewRatio();
    afterToolCall(
        tool_->moveBy(*canvasEngine(*target_).view, (pos.x() - last_.x()) * r, (pos.y() - last_.y()) * r, interactive));
}

void WidgetMaterialPaste::onPointerPress(const QPointF& pos)
{
    if (!targetIsCurrent())
        return;
    last_ = pos;
    dragging_ = true;
}

void WidgetMaterialPaste::onPointerMove(const QPointF& pos)
{
    if (!targetIsCurrent() || !dragging_)
        return;
    moveBy(pos, true);
    // Each move is measured from the one before, so without this the earlier steps would be added
    // again.
    last_ = pos;
}

void WidgetMaterialPaste::onPointerRelease(const QPointF& pos)
{
    if (!targetIsCurrent())
        return;
    // A release without its press (the press went to another window) moves nothing.
    if (dragging_)
        moveBy(pos, false);
    last_ = QPointF();
    dragging_ = false;
}

// The sliders pass interactive as true while a value is changing and false once it is set.
void WidgetMaterialPaste::setAngle(int degrees, bool interactive)
{
    if (!targetIsCurrent())
        return;
    // The tool takes radians: 90 degrees become 90 / 180.0 * pi, about 1.571.
    if (!afterToolCall(tool_->setAngle(*canvasEngine(*target_).view, degrees / 180.0 * std::numbers::pi, interactive)))
        cancelPaste();
}

void WidgetMaterialPaste::setScale(int percent, bool interactive)
{
    if (!targetIsCurrent())
        return;
    // The tool takes a factor: 150 percent becomes 1.5.
    if (!afterToolCall(tool_->setScale(*canvasEngine(*target_).view, percent / 100.0, interactive)))
        cancelPaste();
}

void WidgetMaterialPaste::on_mRot_valueChanging(int value)
{
    setAngle(value, true);
}

void WidgetMaterialPaste::on_mRot_valueChanged(int value)
{
    setAngle(value, false);
}

void WidgetMaterialPaste::on_mZoom_valueChanging(int value)
{
    setScale(value, true);
}

void WidgetMaterialPaste::on_mZoom_valueChanged(int value)
{
    setScale(value, false);
}

void WidgetMaterialPaste::applyPaste()
{
    if (!targetIsCurrent())
        return;
    // Kept in a local because target_ is cleared before the canvas's cursor is updated.
    WidgetChild* canvas = target_;
    {
        // The inner block ends the wait cursor before updateCursor chooses the canvas's own.
        tolv::CWaitCursorScope wait;
        tool_->apply(*canvasEngine(*canvas).event);
        canvas->rebuildView();
        canvas->documentChanged(tolv::RefreshFlag::NAVI_R);
    }
    target_ = nullptr;
    hide();
    canvas->updateCursor();
}

void WidgetMaterialPaste::cancelPaste()
{
    WidgetChild* canvas = target_;
    // Cleared before the tool is cancelled, so that the cursor update and repaint below already
    // find no paste on the canvas. With no target set, the call just ends any drag and hides the
    // bar.
    target_ = nullptr;
    if (canvas && tool_) {
        tool_->cancel(*canvasEngine(*canvas).view);
        canvas->updateCursor();
        canvas->repaintAll();
    }
    dragging_ = false;
    hide();
}

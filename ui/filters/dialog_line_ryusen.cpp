/*
 * Adds a direction to the shared line dialog, set through a dial widget or an angle row and kept
 * in function statics between openings. The angle slider is the hub: typed text goes into it, and
 * its valueChanged signal runs the shared onSliderMove, which updates the text field through
 * updateExtraLabels and the dial through onMoved. When lines are drawn, the direction is read from
 * the dial's class and not from the slider.
 */
#include "ui/filters/dialog_line_ryusen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/filters/filter_slider_row.h"
#include "ui/filters/widget_line_ryusen_dir.h"

namespace {

enum RyusenText { ryusenTitle = 1100, ryusenReset = 1106, ryusenSeed = 1107, ryusenDirectionLabel = 1108 };
enum RyusenMessage { ryusenAngleText = 10013, ryusenDegreeText = 10014 };
constexpr double ryusenWidthHint = 500;
// A first opening's angle and direction (the dial's middle).
constexpr int ryusenStartAngle = 0;
constexpr QPointF ryusenStartPoint(0.5, 0.5);

// A function static outlives the dialogs, which hold it by reference.
DialogLineEffect::TMemory& ryusenMemory()
{
    static DialogLineEffect::TMemory memory;
    return memory;
}

int& ryusenAngle()
{
    static int angle = ryusenStartAngle;
    return angle;
}

DialogLineRyusen*& openRyusen()
{
    static DialogLineRyusen* dialog = nullptr;
    return dialog;
}

const std::vector<DialogLineEffect::TRowSpec>& ryusenRows()
{
    static const std::vector<DialogLineEffect::TRowSpec> rows = {
        {1101}, {1102}, {1103, DialogLineEffect::ValueText::pixels}, {1104}, {1105},
    };
    return rows;
}

} // namespace

DialogLineRyusen* DialogLineRyusen::current()
{
    return openRyusen();
}

QPointF& DialogLineRyusen::directionPoint()
{
    static QPointF point = ryusenStartPoint;
    return point;
}

DialogLineRyusen::DialogLineRyusen(WidgetChild* canvas)
    : DialogLineEffect(tolv::EFilterId::lineRyusen, canvas, ryusenTitle, ryusenRows(), ryusenReset, ryusenSeed,
                       ryusenMemory(), ryusenWidthHint)
{
    openRyusen() = this;
    const AppContext& context = AppContext::instance();
    directionWidget = new WidgetLineRyusenDir(this);
    leftColumn->addWidget(directionWidget);
    leftColumn->addWidget(new QLabel(context.miscText(ryusenDirectionLabel), this));
    leftColumn->addStretch(1);
    auto* angleRow = new QHBoxLayout;
    angleSlider = new QSlider(Qt::Horizontal, this);
    // The angle is the parameter after the rows'.
    setFilterRange(*angleSlider, filter().parameter(size_t(extraRowIndex())));
    angleEdit = new QLineEdit(QStringLiteral("0"), this);
    angleEdit->setAlignment(Qt::AlignRight);
    // The pattern also lets through an empty field or a lone sign; toInt rejects both, and
    // onChangedAngleText turns them into 0.
    angleEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[+-]?\\d*")), angleEdit));
    angleRow->addWidget(new QLabel(context.messageText(ryusenAngleText), this), 6);
    angleRow->addWidget(angleSlider, 13);
    angleRow->addWidget(angleEdit, 4);
    angleRow->addWidget(new QLabel(context.messageText(ryusenDegreeText), this), 1);
    // The base constructor has placed the five rows at 0 to 4 and the buttons after them, so
    // inserting at 5 puts the angle between the two.
    rightColumn->insertLayout(extraRowIndex(), angleRow);
    connect(angleSlider, &QSlider::valueChanged, this, &DialogLineRyusen::onSliderMove);
    connect(angleEdit, &QLineEdit::textChanged, this, &DialogLineRyusen::onChangedAngleText);
    // This comes last because initExtras and the slots it can set off use the dial, the slider and
    // the text field.
    initValues(false);
}

// The comparison keeps a dialog from clearing the entry of a newer one that was built before it
// was destroyed.
DialogLineRyusen::~DialogLineRyusen()
{
    if (openRyusen() == this)
        openRyusen() = nullptr;
}

void DialogLineRyusen::setAngle(int degrees)
{
    angleSlider->setValue(degrees);
}

// The static is set before the slider, because a changed slider value runs onMoved, which copies
// the slider back into the static.
void DialogLineRyusen::initExtras(bool reset)
{
    if (reset)
        ryusenAngle() = filter().parameter(size_t(extraRowIndex())).initial;
    angleSlider->setValue(ryusenAngle());
}

void DialogLineRyusen::resetExtras()
{
    directionWidget->resetDirection();
    directionWidget->repaint();
}

// Runs for a move of any slider here; one of the five shared ones just writes the same angle
// again.
void DialogLineRyusen::onMoved()
{
    ryusenAngle() = angleSlider->value();
    directionWidget->setDirectionFromAngle(angleSlider->value());
}

// The comparison saves needless rewrites of the field. Typing 045 with the slider elsewhere sets
// it to 45, which leads back here and rewrites the text as 45; that text sets 45 again, the slider
// sends no signal and the chain ends.
void DialogLineRyusen::updateExtraLabels()
{
    const QString digits = QString::number(angleSlider->value());
    if (angleEdit->text() != digits)
        angleEdit->setText(digits);
}

void DialogLineRyusen::onChangedAngleText(const QString& text)
{
    bool ok = false;
    const int typed = text.toInt(&ok, 10);
    angleSlider->setValue(ok ? typed : 0);
}

void DialogLineRyusen::drawLines(const TLineDraw& draw)
{
    tolv::TSpeedLineParam param;
    prepareParam(param, draw);
    param.direction = WidgetLineRyusenDir::directionAngle();
    static constexpr TDepthDraws<tolv::TSpeedLineParam> speedDraws{&tolv::drawSpeedLines32, &tolv::drawSpeedLines8};
    drawAtDepth(draw, param, speedDraws);
}

// Touches only the statics, so an open dialog's sliders stay where they are. The emptied value
// list makes the next initValues load the filter's initial values.
void DialogLineRyusen::resetRemembered()
{
    ryusenMemory() = {};
    ryusenAngle() = ryusenStartAngle;
    directionPoint() = ryusenStartPoint;
}

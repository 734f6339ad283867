/*
 * Gives the frame dialogs a shared line-width box and a millimetre label that follows it. A
 * derived constructor makes widthBox first and then calls addMillimetreRow(), which connects the
 * box to onSpin(). Until a resolution is set, the label keeps its starting text.
 */
#include "ui/dialogs/dialog_frame_width.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "engine/base/number_text.h"
#include "engine/base/unit_conversion.h"

namespace {

constexpr double millimetresPerCentimetre = 10.0;
constexpr int frameWidthDecimals = 2;

} // namespace

QString frameWidthMillimetres(int32_t pixels, int32_t dpi)
{
    const double cm = tolv::pixelToCm(double(pixels), dpi);
    return QString::fromStdString(tolv::doubleToString(cm * millimetresPerCentimetre, frameWidthDecimals))
        + QStringLiteral(" mm");
}

DialogFrameWidthBase::DialogFrameWidthBase(TDialogPlacement& placement, QWidget* parent)
    : DialogPlacedBase(placement, parent)
{
}

void DialogFrameWidthBase::addMillimetreRow(QVBoxLayout& layout)
{
    auto* millimetreRow = new QHBoxLayout;
    millimetreLabel = new QLabel(QStringLiteral("1 mm"), this);
    millimetreRow->addStretch();
    millimetreRow->addWidget(millimetreLabel);
    layout.addLayout(millimetreRow);
    connect(widthBox, &QSpinBox::valueChanged, this, &DialogFrameWidthBase::onSpin);
}

void DialogFrameWidthBase::setLineWidth(int width)
{
    widthBox->setValue(width);
}

int DialogFrameWidthBase::lineWidth() const
{
    return widthBox->value();
}

void DialogFrameWidthBase::setDocumentDpi(int dpi)
{
    dpi_ = dpi;
}

void DialogFrameWidthBase::onSpin(int)
{
    // The signal's value is ignored: lineWidth() is virtual, so a derived dialog's own reading is
    // what gets formatted.
    if (dpi_)
        millimetreLabel->setText(frameWidthMillimetres(lineWidth(), *dpi_));
}

void DialogFrameWidthBase::showEvent(QShowEvent* event)
{
    DialogPlacedBase::showEvent(event);
    widthBox->setFocus(Qt::OtherFocusReason);
    widthBox->selectAll();
    // setValue() with an unchanged number emits no signal, and setDocumentDpi() leaves the label
    // alone, so the text is brought up to date here.
    onSpin(widthBox->value());
}

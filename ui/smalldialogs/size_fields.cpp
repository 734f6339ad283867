/*
 * Keeps each length in step across three text fields, px, cm and inch, with the texts themselves
 * as the only store of the value. An edit in one field goes through deriveFrom, which rewrites the
 * other two with the size_units conversions. The setters and clamp write one field and then take
 * the same path. The resolution is not stored, so callers pass the current one each time.
 */
#include "ui/smalldialogs/size_fields.h"

#include <QButtonGroup>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "engine/document/comic_guide.h"

namespace {

constexpr double cmPerInch = 2.54;
constexpr int sizeFieldWidth = 60;
constexpr int cmDecimals = 1;
constexpr int inchDecimals = 3;

// Only the value before rounding decides on the empty text: 0.01 with 1 decimal is written as 0.0,
// not left empty.
QString sizeDecimal(double value, int decimals)
{
    return value > 0.0 ? QString::number(value, 'f', decimals) : QString();
}

// The cut comes before the test, so 0.9 pixels gives an empty text, and complete() is then false
// for that dimension.
QString sizeWhole(double value)
{
    const int pixels = int(value);
    return pixels > 0 ? QString::number(pixels) : QString();
}

QLineEdit* sizeField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setMaximumWidth(sizeFieldWidth);
    field->setAlignment(Qt::AlignRight);
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    return field;
}

} // namespace

// A spread has bleed on its two outer edges only and one spine: pages of 18 with bleed 0.3 and
// spine 1 give 36 + 0.6 + 1 = 37.6. The sizes are filled in even when present is false, so test
// that first.
TGuideFit TGuideFit::of(const tolv::TComicGuide& guide)
{
    TGuideFit fit;
    fit.present = guide.present != 0;
    fit.width = guide.spread != 0 ? 2 * guide.outerWidth + 2 * guide.bleed + guide.spineWidth
                                  : guide.outerWidth + 2 * guide.bleed;
    fit.height = guide.outerHeight + 2 * guide.bleed;
    return fit;
}

namespace size_units {

QString pxToCm(double px, int dpi)
{
    // Without the test a resolution of 0 would divide to infinity. 600 px at 300 dpi is 5.08 cm,
    // written as 5.1.
    return dpi == 0 ? QString() : sizeDecimal(px * cmPerInch / dpi, cmDecimals);
}

QString pxToInch(double px, int dpi)
{
    return dpi == 0 ? QString() : sizeDecimal(px / dpi, inchDecimals);
}

QString cmToPx(double cm, int dpi)
{
    return sizeWhole(dpi * cm / cmPerInch);
}

QString inchToPx(double inch, int dpi)
{
    return sizeWhole(dpi * inch);
}

QString cmToInch(double cm)
{
    return sizeDecimal(cm / cmPerInch, inchDecimals);
}

QString inchToCm(double inch)
{
    return sizeDecimal(inch * cmPerInch, cmDecimals);
}

} // namespace size_units

bool SizeFields::TDimension::owns(const QObject* field) const
{
    // The null test keeps a null argument from matching fields that are not built yet.
    return field && (field == px || field == cm || field == inch);
}

bool SizeFields::TDimension::complete() const
{
    return !px->text().isEmpty() && !cm->text().isEmpty() && !inch->text().isEmpty();
}

int SizeFields::TDimension::pixels() const
{
    return px->text().toInt(nullptr, 10);
}

// The source field is never rewritten, which leaves the user's typing alone. Going back would also
// drift: 600 px at 300 dpi shows 5.1 cm, which converts to 602 px. These setText calls do not emit
// textEdited, so slots connected by connectTo are not entered again.
void SizeFields::TDimension::deriveFrom(const QLineEdit* source, int dpi)
{
    if (source == px) {
        const double value = px->text().toInt(nullptr, 10);
        cm->setText(size_units::pxToCm(value, dpi));
        inch->setText(size_units::pxToInch(value, dpi));
    } else if (source == cm) {
        const double value = cm->text().toDouble();
        px->setText(size_units::cmToPx(value, dpi));
        inch->setText(size_units::cmToInch(value));
    } else if (source == inch) {
        const double value = inch->text().toDouble();
        px->setText(size_units::inchToPx(value, dpi));
        cm->setText(size_units::inchToCm(value));
    }
}

void SizeFields::TDimension::setPixels(int pixels, int dpi)
{
    px->setText(QString::number(pixels));
    deriveFrom(px, dpi);
}

// The pixels come from the rounded text, not from the argument: 12.34 becomes 12.3, which at 300
// dpi gives 1452 px, not 1457.
void SizeFields::TDimension::setCentimetres(double centimetres, int dpi)
{
    cm->setText(QString::number(centimetres, 'f', cmDecimals));
    deriveFrom(cm, dpi);
}

SizeFields::SizeFields(QWidget* parent, QGridLayout* grid, const QString& widthLabel, const QString& heightLabel)
{
    const QString unitTexts[] = {QStringLiteral("(px)"), QStringLiteral("(cm)"), QStringLiteral("(inch)")};
    unitGroup = new QButtonGroup(parent);
    for (int unit = 0; unit < 3; ++unit) {
        unitButtons[unit] = new QToolButton(parent);
        unitButtons[unit]->setText(unitTexts[unit]);
        unitButtons[unit]->setCheckable(true);
        grid->addWidget(unitButtons[unit], 0, unit + 1, Qt::AlignCenter);
        // The group id, the array index and the Unit value are the same number, and the grid
        // column is one more.
        unitGroup->addButton(unitButtons[unit], unit);
    }
    // This checks the button only; all the fields stay enabled until selectUnit is called.
    unitButtons[int(Unit::px)]->setChecked(true);
    const auto row = [&](int line, const QString& label, TDimension& dimension) {
        grid->addWidget(new QLabel(label, parent), line, 0);
        dimension.px = sizeField(parent);
        dimension.cm = sizeField(parent);
        dimension.inch = sizeField(parent);
        grid->addWidget(dimension.px, line, 1);
        grid->addWidget(dimension.cm, line, 2);
        grid->addWidget(dimension.inch, line, 3);
    };
    row(1, widthLabel, width);
    row(2, heightLabel, height);
}

void SizeFields::setLimits(int maxWidth, int maxHeight, int dpi)
{
    const auto limit = [dpi](TDimension& dimension, int pixels) {
        // The fields own their validators; a new limit replaces the old one.
        delete dimension.px->validator();
        delete dimension.cm->validator();
        delete dimension.inch->validator();
        dimension.px->setValidator(new QIntValidator(1, pixels, dimension.px));
        // A limit of 20000 px at 600 dpi allows 33.333 inches or 84.667 cm. Without a resolution
        // the upper bound of both is 0.
        const double inches = dpi > 0 ? double(pixels) / dpi : 0.0;
        auto* cm = new QDoubleValidator(0.0, inches * cmPerInch, cmDecimals, dimension.cm);
        // Standard notation refuses exponents such as 1e3.
        cm->setNotation(QDoubleValidator::StandardNotation);
        dimension.cm->setValidator(cm);
        auto* inch = new QDoubleValidator(0.0, inches, inchDecimals, dimension.inch);
        inch->setNotation(QDoubleValidator::StandardNotation);
        dimension.inch->setValidator(inch);
    };
    limit(width, maxWidth);
    limit(height, maxHeight);
}

void SizeFields::selectUnit(Unit unit)
{
    unitButtons[int(unit)]->setChecked(true);
    for (TDimension* dimension : {&width, &height}) {
        dimension->px->setEnabled(unit == Unit::px);
        dimension->cm->setEnabled(unit == Unit::cm);
        dimension->inch->setEnabled(unit == Unit::inch);
    }
}

int SizeFields::unitOf(const QObject* button) const
{
    for (int i = 0; i < 3; ++i)
        if (button == unitButtons[i])
            return i;
    return -1;
}

// Validators restrict typing but not setText, so a derived px value can still pass the limit.
// Replacing it also rewrites cm and inch, even the field being edited. An empty px field counts as
// 0 and is left as it is.
bool SizeFields::clamp(TDimension& dimension, int limit, int dpi)
{
    if (dimension.pixels() <= limit)
        return false;
    dimension.setPixels(limit, dpi);
    return true;
}

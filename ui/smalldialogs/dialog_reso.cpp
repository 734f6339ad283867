/*
 * Edits a document's pixel size and resolution together. setDocument records the opening size,
 * resolution and comic guide; proportions are computed from that opening size, and the reset
 * button returns to it. The handlers change the width and height fields using dpi_, the last
 * resolution typed, and hold the result to limits that depend on the constrain box. With the box
 * checked one side follows the other, and a different set of buttons is shown. OK needs complete
 * size fields and a resolution.
 */
#include "ui/smalldialogs/dialog_reso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/app_context.h"
#include "engine/base/numeric.h"
#include "engine/document/manga_document.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_position.h"

namespace {

enum class ResoText {
    width = 0,
    height = 1,
    constrain = 4,
    title = 5,
    fitGuide = 6,
    fitWidth = 7,
    fitHeight = 8,
    setSizeTo = 9,
    percent = 10,
    apply = 11,
    resetSize = 12,
    changeDpi = 13,
    fixedPrint = 14,
};

constexpr int resoMaxDpi = 2400;
constexpr int resoDpiFieldWidth = 150;
constexpr int resoPercentWidth = 80;
constexpr int resoRowMargin = 15;
constexpr int resoGroupMargin = 10;
constexpr double resoMinPercent = 1.0;
constexpr double resoMaxPercent = 100.0;
constexpr int resoPercentDecimals = 4;
constexpr int resoPercentDigits = 6;

// Halves go away from zero, so 2.5 becomes 3.
int resoRound(double value)
{
    return int(tolv::roundHalfAwayFromZero(value));
}

// A row container holding the buttons one above the other.
QWidget* resoButtonColumn(QWidget* parent, std::initializer_list<QPushButton*> buttonsInColumn)
{
    // A widget rather than a bare layout, because updateVisibility hides or shows the whole column
    // with one call. Adding the buttons to its layout also makes it their parent.
    auto* row = new QWidget(parent);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : buttonsInColumn)
        layout->addWidget(button);
    return row;
}

} // namespace

// Builds the widgets without any document values; setDocument has to fill them before the dialog
// is of use.
DialogReso::DialogReso(QWidget* parent) : DialogPlacedByKind(parent)
{
    const AppContext& context = AppContext::instance();
    const auto text = [&context](ResoText id) { return context.resoText(int(id)); };
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    fields = std::make_unique<SizeFields>(this, grid, text(ResoText::width), text(ResoText::height));
    layout->addLayout(grid);

    percentRow = new QWidget(this);
    auto* percentLayout = new QHBoxLayout(percentRow);
    percentLayout->setContentsMargins(resoRowMargin, 0, resoRowMargin, 0);
    percentBox = new QComboBox(percentRow);
    percentBox->setEditable(true);
    percentBox->setMaximumWidth(resoPercentWidth);
    percentBox->lineEdit()->setAlignment(Qt::AlignRight);
    // Keeps input methods from composing text in a field meant for numbers; the resolution field
    // does the same.
    percentBox->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* percentValidator = new QDoubleValidator(resoMinPercent, resoMaxPercent, resoPercentDecimals, percentBox);
    // Without this the validator would also accept exponents such as 1e2.
    percentValidator->setNotation(QDoubleValidator::StandardNotation);
    percentBox->setValidator(percentValidator);
    applyButton = new QPushButton(text(ResoText::apply), percentRow);
    // A label whose text is empty in the current language is left out.
    if (!text(ResoText::setSizeTo).isEmpty())
        percentLayout->addWidget(new QLabel(text(ResoText::setSizeTo), percentRow));
    percentLayout->addWidget(percentBox);
    if (!text(ResoText::percent).isEmpty())
        percentLayout->addWidget(new QLabel(text(ResoText::percent), percentRow));
    percentLayout->addWidget(applyButton);
    layout->addWidget(percentRow);

    fitButton = new QPushButton(text(ResoText::fitGuide), this);
    fitWidthButton = new QPushButton(text(ResoText::fitWidth), this);
    fitHeightButton = new QPushButton(text(ResoText::fitHeight), this);
    fitPairRow = resoButtonColumn(this, {fitWidthButton, fitHeightButton});
    fitOneRow = resoButtonColumn(this, {fitButton});
    // Only one of the two rows is visible at a time, the pair under constrained proportions and
    // the single button otherwise.
    layout->addWidget(fitPairRow, 1);
    layout->addWidget(fitOneRow, 1);

    auto* group = new QGroupBox(text(ResoText::changeDpi), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(0, resoGroupMargin, 0, resoGroupMargin);
    groupLayout->setSpacing(0);
    auto* dpiRow = new QHBoxLayout;
    currentDpiLabel = new QLabel(group);
    dpiField = new QLineEdit(group);
    dpiField->setValidator(new QIntValidator(1, resoMaxDpi, dpiField));
    dpiField->setMaximumWidth(resoDpiFieldWidth);
    dpiField->setAttribute(Qt::WA_InputMethodEnabled, false);
    dpiRow->addStretch();
    dpiRow->addWidget(currentDpiLabel);
    dpiRow->addWidget(new QLabel(QStringLiteral(" -> "), group));
    dpiRow->addWidget(dpiField);
    dpiRow->addWidget(new QLabel(QStringLiteral("dpi"), group));
    dpiRow->addStretch();
    groupLayout->addLayout(dpiRow);
    auto* fixedRow = new QHBoxLayout;
    fixedPrintBox = new QCheckBox(text(ResoText::fixedPrint), group);
    // Checked from the start, so by default a new resolution keeps the print size and changes the
    // pixels.
    fixedPrintBox->setChecked(true);
    fixedRow->addStretch();
    fixedRow->addWidget(fixedPrintBox);
    fixedRow->addStretch();
    groupLayout->addLayout(fixedRow);
    layout->addWidget(group);

    constrainBox = new QCheckBox(text(ResoText::constrain), this);
    constrainBox->setChecked(true);
    layout->addWidget(constrainBox);
    buttons = addOkCancelRow(*this, *layout);
    // A button with the reset role neither accepts nor rejects, so the dialog stays open after it.
    resetButton = buttons->addButton(text(ResoText::resetSize), QDialogButtonBox::ResetRole);
    setWindowTitle(text(ResoText::title));

    fields->connectTo(this, &DialogReso::onEditWidth, &DialogReso::onEditHeight, &DialogReso::onUnitButtonClicked);
    // textEdited is not sent for setText, so filling the resolution field in setDocument and on
    // reset does not run onEditDpi.
    connect(dpiField, &QLineEdit::textEdited, this, &DialogReso::onEditDpi);
    connect(constrainBox, &QCheckBox::clicked, this, &DialogReso::onAspectClicked);
    for (QPushButton* button : {fitButton, fitWidthButton, fitHeightButton})
        connect(button, &QPushButton::clicked, this, &DialogReso::onFitComicGuideClicked);
    connect(applyButton, &QPushButton::clicked, this, &DialogReso::onPowerButtonClicked);
    connect(resetButton, &QPushButton::clicked, this, &DialogReso::onResetButtonClicked);
}

DialogReso::~DialogReso() = default;

// Copies what it needs and does not keep the document. A document with a side of 0 or less is
// ignored as a whole, so the stored sides are either both positive or still unset.
void DialogReso::setDocument(const tolv::CMangaDocument& document)
{
    if (document.width <= 0 || document.height <= 0)
        return;
    openWidth_ = document.width;
    openHeight_ = document.height;
    openDpi_ = int(document.getDpi());
    // Set before the fields are filled, because setPixels converts with dpi_.
    dpi_ = openDpi_;
    dpiField->setText(QString::number(openDpi_));
    currentDpiLabel->setText(QString::number(openDpi_));
    guide_ = TGuideFit::of(document.comicGuide);
    percentBox->clear();
    percentBox->addItems({QStringLiteral("400"), QStringLiteral("300"), QStringLiteral("200"), QStringLiteral("50"),
                          QStringLiteral("25")});
    percentBox->setCurrentText(QStringLiteral("200"));
    fields->width.setPixels(openWidth_, dpi_);
    fields->height.setPixels(openHeight_, dpi_);
    fields->selectUnit(SizeFields::Unit::px);
    updateOk();
    // Under constrained proportions the longer side may reach the largest canvas.
    constrainedMaxWidth_ = SizeFields::maxSide;
    constrainedMaxHeight_ = SizeFields::maxSide;
    // The shorter side's limit is scaled by the opening proportions: for 2000 x 4000 the height
    // may reach maxSide and the width half of it. A square document keeps maxSide for both.
    if (openHeight_ > openWidth_)
        constrainedMaxWidth_ = resoRound(double(openWidth_) / openHeight_ * SizeFields::maxSide);
    else if (openWidth_ > openHeight_)
        constrainedMaxHeight_ = resoRound(double(openHeight_) / openWidth_ * SizeFields::maxSide);
    updateLimits();
    updateVisibility();
}

int DialogReso::widthPx() const
{
    return fields->width.pixels();
}

int DialogReso::heightPx() const
{
    return fields->height.pixels();
}

// Reads the field, not dpi_: once the field is emptied this gives 0, while dpi_ still holds the
// last number typed. complete() refuses the empty field, so accept does not let that 0 through.
int DialogReso::dpi() const
{
    return dpiField->text().toInt(nullptr, 10);
}

// The narrower limit applies only under constrained proportions; otherwise each side may reach
// maxSide on its own.
int DialogReso::maxWidth() const
{
    return constrainBox->isChecked() ? constrainedMaxWidth_ : SizeFields::maxSide;
}

int DialogReso::maxHeight() const
{
    return constrainBox->isChecked() ? constrainedMaxHeight_ : SizeFields::maxSide;
}

bool DialogReso::complete() const
{
    return fields->complete() && !dpiField->text().isEmpty();
}

void DialogReso::updateOk()
{
    buttons->button(QDialogButtonBox::Ok)->setEnabled(complete());
}

// Swaps the controls for constrained and free proportions. The fit buttons are enabled only with a
// comic guide, which onFitComicGuideClicked relies on, since it does not check for one.
void DialogReso::updateVisibility()
{
    const bool constrained = constrainBox->isChecked();
    percentRow->setVisible(constrained);
    fitPairRow->setVisible(constrained);
    fitOneRow->setVisible(!constrained);
    for (QPushButton* button : {fitButton, fitWidthButton, fitHeightButton})
        button->setEnabled(guide_.present);
    // Rows have just been hidden or shown, so the window is fitted to what is left.
    adjustSize();
}

void DialogReso::updateLimits()
{
    fields->setLimits(maxWidth(), maxHeight(), dpi_);
}

// The constrained limits have the opening proportions themselves, so clamping both sides to them
// keeps the picture's shape apart from rounding.
void DialogReso::clampToLimits()
{
    SizeFields::clamp(fields->width, maxWidth(), dpi_);
    SizeFields::clamp(fields->height, maxHeight(), dpi_);
}

// Scales by the opening sides, not by the values last shown, so rounding does not add up over many
// edits. With an opening size of 800 x 600, a width of 400 gives 600 / 800 * 400 = 300. Before
// setDocument the sides are 0 or less and nothing happens.
void DialogReso::followProportions(const SizeFields::TDimension& from, SizeFields::TDimension& to, int fromSide,
                                   int toSide)
{
    if (fromSide <= 0)
        return;
    to.setPixels(resoRound(double(toSide) / fromSide * from.pixels()), dpi_);
}

// Shared by both sides; the caller passes the fields and the opening sides in matching order. The
// edited side must be derived first, because the other one is computed from its pixels, and the
// clamp comes last to hold both.
void DialogReso::onEditSide(SizeFields::TDimension& edited, SizeFields::TDimension& other, int editedSide,
                            int otherSide)
{
    auto* field = qobject_cast<QLineEdit*>(sender());
    if (!field || !edited.owns(field))
        return;
    edited.deriveFrom(field, dpi_);
    if (constrainBox->isChecked())
        followProportions(edited, other, editedSide, otherSide);
    clampToLimits();
    updateOk();
}

void DialogReso::onEditWidth(const QString&)
{
    onEditSide(fields->width, fields->height, openWidth_, openHeight_);
}

void DialogReso::onEditHeight(const QString&)
{
    onEditSide(fields->height, fields->width, openHeight_, openWidth_);
}

// Runs at each keystroke. An emptied field keeps the previous resolution and sizes and only
// disables OK. With the print size fixed, 10 cm at 254 dpi is 1000 pixels and becomes 2000 at 508
// dpi.
void DialogReso::onEditDpi(const QString&)
{
    if (!dpiField->text().isEmpty()) {
        dpi_ = dpiField->text().toInt(nullptr, 10);
        updateLimits();
        if (fixedPrintBox->isChecked()) {
            // The print size as shown stays; the pixels follow it.
            fields->width.deriveFrom(fields->width.cm, dpi_);
            fields->height.deriveFrom(fields->height.cm, dpi_);
            // More pixels than a canvas may have: both sides shrink by one factor, so the picture
            // keeps its proportions and the fields show what will be made.
            const int width = widthPx();
            const int height = heightPx();
            // Each side gives the factor that would bring it down to maxSide, or 1 if it already
            // fits, and the smaller one wins. A width of twice maxSide beside a height that fits
            // gives 0.5, so both sides are halved.
            const double factor = std::min(width > SizeFields::maxSide ? double(SizeFields::maxSide) / width : 1.0,
                                           height > SizeFields::maxSide ? double(SizeFields::maxSide) / height : 1.0);
            if (factor < 1.0) {
                fields->width.setPixels(std::min(SizeFields::maxSide, resoRound(width * factor)), dpi_);
                fields->height.setPixels(std::min(SizeFields::maxSide, resoRound(height * factor)), dpi_);
            }
        } else {
            // With the print size free the pixels stay and the centimetres and inches follow: 1000
            // pixels are 10 cm at 254 dpi and 5 cm at 508.
            fields->width.deriveFrom(fields->width.px, dpi_);
            fields->height.deriveFrom(fields->height.px, dpi_);
        }
    }
    updateOk();
}

void DialogReso::onUnitButtonClicked(bool)
{
    const int unit = fields->unitOf(sender());
    if (unit >= 0)
        fields->selectUnit(SizeFields::Unit(unit));
}

// The limits are renewed before the clamp, which reads them. Checking the box recomputes the
// height from the width and drops a height typed freely: with an opening size of 800 x 600, fields
// of 400 x 500 become 400 x 300. Unchecking leaves both sides as they are and only widens the
// limits.
void DialogReso::onAspectClicked(bool)
{
    updateVisibility();
    updateLimits();
    if (constrainBox->isChecked())
        followProportions(fields->width, fields->height, openWidth_, openHeight_);
    clampToLimits();
}

// The sender tells the three buttons apart. The single button takes both sides from the guide and
// may change the proportions; the other two take one side and let the other follow.
void DialogReso::onFitComicGuideClicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    if (button == fitButton) {
        fields->width.setCentimetres(guide_.width, dpi_);
        fields->height.setCentimetres(guide_.height, dpi_);
    } else if (button == fitWidthButton) {
        fields->width.setCentimetres(guide_.width, dpi_);
        followProportions(fields->width, fields->height, openWidth_, openHeight_);
    } else if (button == fitHeightButton) {
        fields->height.setCentimetres(guide_.height, dpi_);
        followProportions(fields->height, fields->width, openHeight_, openWidth_);
        // The width in pixels is that of its centimetres as shown.
        fields->width.deriveFrom(fields->width.cm, dpi_);
    }
    clampToLimits();
}

// Scales the size now in the fields, not the opening one, so repeated presses add up: 1000 pixels
// at 200 percent become 2000, then 4000, as far as the limits allow.
void DialogReso::onPowerButtonClicked()
{
    const double percent = percentBox->currentText().toDouble();
    const auto scale = [&](SizeFields::TDimension& dimension) {
        dimension.px->setText(QString::number(resoRound(dimension.pixels() * percent / 100.0), 'g', resoPercentDigits));
        // The new pixel text is the source here; the other units are computed from it.
        dimension.deriveFrom(dimension.px, dpi_);
    };
    scale(fields->width);
    scale(fields->height);
    clampToLimits();
}

// The resolution goes back first, since setPixels uses it to work out the print size. The
// constrain and print size boxes keep their state.
void DialogReso::onResetButtonClicked()
{
    dpi_ = openDpi_;
    dpiField->setText(QString::number(openDpi_));
    fields->width.setPixels(openWidth_, dpi_);
    fields->height.setPixels(openHeight_, dpi_);
}

// Refuses an incomplete form even when the call does not come from the OK button.
void DialogReso::accept()
{
    if (!complete())
        return;
    QDialog::accept();
}

// Starts with the pixel width selected, so typing replaces it at once.
void DialogReso::showEvent(QShowEvent* event)
{
    DialogPlacedByKind::showEvent(event);
    fields->width.px->setFocus();
    fields->width.px->selectAll();
}

/*
 * Edits halftone settings with a type list, two editable number lists and a check box, and carries
 * them to and from a layer. Index changes and toggles run OnValueChanged(), which enables the
 * controls that matter for the chosen type and then emits ValueChanged. Loading from a layer
 * blocks those signals and runs the slot once at the end, so listeners see complete values.
 * Writing to a layer goes through the getters, which put a fallback in place of text that is no
 * number.
 */
#include "ui/dialogs/widget_halftone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

#include "app/app_context.h"
#include "engine/document/manga_layer.h"
#include "ui/common/catalog_text.h"

namespace {

// The fallbacks equal the entries preselected in the constructor, so an emptied field reads like
// an untouched one. Change them together.
constexpr int halftoneLinesFallback = 60;
constexpr int halftoneDensityFallback = 10;
constexpr int halftoneLinesMin = 5;
constexpr int halftoneLinesMax = 100;
constexpr int halftoneDensityMin = 1;
constexpr int halftoneDensityMax = 100;

enum class HalftoneRow { type = 0, lines = 1, spare = 2, densityCheck = 3, density = 4 };
enum class HalftoneText {
    none = 5,
    netDots = 6,
    verticalLines = 7,
    horizontalLines = 8,
    linesUnit = 9,
    setToneDepth = 17,
};
constexpr auto halftoneText = catalogText<&AppContext::layerPropText, HalftoneText>;

QComboBox* halftoneNumberBox(const QStringList& items, const QString& initial, int minimum, int maximum,
                             QWidget* parent)
{
    auto* box = new QComboBox(parent);
    // Must come first: the validator and the alignment below go to the line edit, which exists
    // only in an editable box.
    box->setEditable(true);
    box->addItems(items);
    // The initial text must be one of the items; otherwise findText() gives -1 and the box starts
    // empty.
    box->setCurrentIndex(box->findText(initial));
    // The validator refuses only text that cannot become valid. Unfinished input, such as "3" with
    // a minimum of 5, remains in the field and is what currentText() returns.
    box->setValidator(new QIntValidator(minimum, maximum, box));
    box->lineEdit()->setAlignment(Qt::AlignRight);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    return box;
}

int halftoneNumber(const QComboBox* box, int fallback)
{
    bool ok = false;
    const int value = box->currentText().toInt(&ok);
    return ok ? value : fallback;
}

// The item showing exactly the number, else the number typed into the edit field.
void showHalftoneNumber(QComboBox* box, int value)
{
    const QString text = QString::number(value);
    const int index = box->findText(text, Qt::MatchExactly);
    // setEditText() leaves the current index alone, so after showing 65 the index still names
    // another entry. Read the number from the text, as halftoneNumber() does.
    if (index >= 0)
        box->setCurrentIndex(index);
    else
        box->setEditText(text);
}

} // namespace

WidgetHalftone::WidgetHalftone(bool withNone, QWidget* parent) : QWidget(parent)
{
    typeBox = new QComboBox(this);
    if (withNone)
        typeBox->addItem(halftoneText(HalftoneText::none), 0);
    // The number stored with each entry is the layer's halftone type and does not follow the list
    // order: 3 comes before 2. Find entries by this data and not by position, which also shifts by
    // one with the none entry.
    typeBox->addItem(halftoneText(HalftoneText::netDots), 1);
    typeBox->addItem(halftoneText(HalftoneText::verticalLines), 3);
    typeBox->addItem(halftoneText(HalftoneText::horizontalLines), 2);
    linesBox = halftoneNumberBox({"10", "20", "30", "40", "50", "60", "70", "80", "90"}, QStringLiteral("60"),
                                 halftoneLinesMin, halftoneLinesMax, this);
    densityBox = new QCheckBox(halftoneText(HalftoneText::setToneDepth), this);
    densityValueBox = halftoneNumberBox({"5", "10", "20", "30", "40", "50", "60", "70", "80", "90"},
                                        QStringLiteral("10"), halftoneDensityMin, halftoneDensityMax, this);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 0);
    grid->addWidget(typeBox, int(HalftoneRow::type), 0, 1, 2);
    grid->addWidget(linesBox, int(HalftoneRow::lines), 0);
    grid->addWidget(new QLabel(halftoneText(HalftoneText::linesUnit), this), int(HalftoneRow::lines), 1, Qt::AlignLeft);
    auto* spare = new QWidget(this);
    spare->hide();
    grid->addWidget(spare, int(HalftoneRow::spare), 0, 1, 2);
    grid->addWidget(densityBox, int(HalftoneRow::densityCheck), 0, 1, 2);
    grid->addWidget(densityValueBox, int(HalftoneRow::density), 0);
    grid->addWidget(new QLabel(tr("%"), this), int(HalftoneRow::density), 1, Qt::AlignLeft);

    // Connected after the boxes have their first values, so filling them calls nothing. The direct
    // call below then sets the enabled states; its signal reaches nobody, as no listener can be
    // connected yet.
    connect(typeBox, &QComboBox::currentIndexChanged, this, &WidgetHalftone::OnValueChanged);
    connect(linesBox, &QComboBox::currentIndexChanged, this, &WidgetHalftone::OnValueChanged);
    connect(densityValueBox, &QComboBox::currentIndexChanged, this, &WidgetHalftone::OnValueChanged);
    connect(densityBox, &QCheckBox::toggled, this, &WidgetHalftone::OnValueChanged);
    OnValueChanged();
}

int WidgetHalftone::halftoneType() const
{
    bool ok = false;
    // With no current entry the data is invalid and the conversion fails, which reads as type 0.
    const int type = typeBox->currentData().toInt(&ok);
    return ok ? type : 0;
}

int WidgetHalftone::lineCount() const
{
    return halftoneNumber(linesBox, halftoneLinesFallback);
}

bool WidgetHalftone::isDensityFixed() const
{
    return densityBox->isChecked();
}

void WidgetHalftone::setDensityFixed(bool fixed)
{
    densityBox->setChecked(fixed);
}

int WidgetHalftone::density() const
{
    return halftoneNumber(densityValueBox, halftoneDensityFallback);
}

void WidgetHalftone::OnValueChanged()
{
    const bool screened = halftoneType() != 0;
    linesBox->setEnabled(screened);
    densityBox->setEnabled(screened);
    // Needs both conditions: with type 0 a ticked box still leaves the density disabled. Disabled
    // controls keep their values, and applyToLayer() writes those too.
    densityValueBox->setEnabled(screened && densityBox->isChecked());
    emit ValueChanged();
}

void WidgetHalftone::setFromLayer(const tolv::TLayerAttributes& attributes)
{
    {
        // Without the blockers each box that changes would run OnValueChanged() and emit a mix of
        // old and new settings.
        const QSignalBlocker typeBlock(typeBox);
        const QSignalBlocker linesBlock(linesBox);
        const QSignalBlocker checkBlock(densityBox);
        const QSignalBlocker densityBlock(densityValueBox);
        const int typeIndex = typeBox->findData(attributes.halftoneType);
        // A type missing from the list selects the first entry, so a layer of type 0 shows as dots
        // when the widget was made without the none entry.
        typeBox->setCurrentIndex(typeIndex >= 0 ? typeIndex : 0);
        showHalftoneNumber(linesBox, attributes.halftoneLine);
        // Any type other than 0 ticks the box, and applyToLayer() writes a ticked box back as 1.
        densityBox->setChecked(attributes.halftoneDensityType != 0);
        showHalftoneNumber(densityValueBox, attributes.halftoneDensityValue);
    }
    // Called directly because the blocked boxes did not report, so the enabled states still belong
    // to the former values.
    OnValueChanged();
}

void WidgetHalftone::applyToLayer(tolv::CMangaLayer& layer) const
{
    if (layer.kind != tolv::CMangaLayer::kind8)
        return;
    layer.setHalftone(halftoneType(), lineCount(), isDensityFixed() ? 1 : 0, density(), true);
    // Comes after setHalftone() so that the dots are rendered from the new values.
    layer.refreshHalftone();
}

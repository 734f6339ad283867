/*
 * Edits the settings of a palette generator and converts them from and to a JSON object. Both
 * constructors build the controls, give them defaults and only then connect the signals; the one
 * taking settings loads them over those defaults. updateControls derives which rows show and which
 * spin boxes are enabled from the combo and the two check boxes, so it has to run after these are
 * changed in code. The result is in settingsObject once the dialog was accepted.
 */
#include "ui/features/palettegen/dialog_palette_generator_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/dialog_buttons.h"

namespace {

// These numbers are the combo's item data and are also written to the JSON as huePattern, so
// changing one would alter the meaning of stored settings.
enum class THuePattern { angle = 0, division = 1, custom = 2 };

// General-message ids of the dialog's texts.
enum TGeneratorSettingsText {
    textName = 10008,
    textHuePattern = 10009,
    textPatternAngle = 10010,
    textPatternDivision = 10011,
    textPatternCustom = 10012,
    textAngle = 10013,
    textDegreeUnit = 10014,
    textPieces = 10015,
    textDivisionNumber = 10016,
    textCustomAngles = 10017,
    textVerticalCount = 10018,
    textSaturation = 10019,
    textBrightness = 10020,
    textRangeSign = 10021,
    textTitle = 10023,
    textUseCurrent = 10024,
};

constexpr int generatorDialogWidth = 400;
constexpr int generatorDialogHeight = 300;
constexpr int fullCircleDeg = 360;

QString generatorText(int id)
{
    return AppContext::instance().messageText(id);
}

// Creates a row whose horizontal layout receives the labels and fields in the order they are
// added. The caller still has to put the row into the layout around it.
QWidget* generatorRow(QWidget* parent, const char* name)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QLatin1String(name));
    new QHBoxLayout(row);
    return row;
}

QLabel* generatorLabel(QWidget* row, const char* name, int textId)
{
    auto* label = new QLabel(generatorText(textId), row);
    label->setObjectName(QLatin1String(name));
    row->layout()->addWidget(label);
    return label;
}

// A named control added at the end of the row.
template <class TField>
TField* generatorField(QWidget* row, const char* name)
{
    // TField has to be a widget that can be constructed from its parent alone.
    auto* field = new TField(row);
    field->setObjectName(QLatin1String(name));
    row->layout()->addWidget(field);
    return field;
}

// The range also guards loaded values: setValue pulls anything outside it to the nearer end.
QSpinBox* generatorSpin(QWidget* row, const char* name, int minimum, int maximum)
{
    auto* spin = generatorField<QSpinBox>(row, name);
    spin->setRange(minimum, maximum);
    return spin;
}

QWidget* generatorGroup(QWidget* parent, const char* name)
{
    auto* group = new QWidget(parent);
    group->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(group);
    // The rows inside have margins of their own, so the group adds none.
    layout->setContentsMargins(0, 0, 0, 0);
    return group;
}

} // namespace

DialogPaletteGeneratorSettings::DialogPaletteGeneratorSettings(QWidget* parent) : QDialog(parent)
{
    // initControls uses the control pointers that setupUi fills in, so this order is needed.
    setupUi();
    setWindowTitle(generatorText(textTitle));
    initControls();
}

DialogPaletteGeneratorSettings::DialogPaletteGeneratorSettings(const QJsonObject& settings, QWidget* parent)
    : DialogPaletteGeneratorSettings(parent)
{
    loadFromJson(settings);
    // Loading sets the check boxes in code, which does not emit clicked, and the combo signals
    // only when its index changes. The enabled state therefore has to be refreshed here.
    updateControls();
}

void DialogPaletteGeneratorSettings::setupUi()
{
    resize(generatorDialogWidth, generatorDialogHeight);
    auto* layout = new QVBoxLayout(this);

    QWidget* name = generatorRow(this, "widgetName");
    generatorLabel(name, "labelName", textName);
    lineEditName = generatorField<QLineEdit>(name, "lineEditName");
    layout->addWidget(name);

    QWidget* hue = generatorGroup(this, "widgetHue");
    QWidget* pattern = generatorRow(hue, "widgetHuePattern");
    generatorLabel(pattern, "labelHuePattern", textHuePattern);
    comboHuePattern = generatorField<QComboBox>(pattern, "comboHuePattern");
    hue->layout()->addWidget(pattern);
    widgetHueOption1 = generatorRow(hue, "widgetHueOption1");
    generatorLabel(widgetHueOption1, "labelHueOption1", textAngle);
    spinHueOption_Deg = generatorSpin(widgetHueOption1, "spinHueOption_Deg", 0, 30);
    generatorLabel(widgetHueOption1, "labelDegreeUnit", textDegreeUnit);
    spinHueOption_Num = generatorSpin(widgetHueOption1, "spinHueOption_Num", 3, 13);
    // From the minimum of 3 the arrows step through 3, 5, 7 up to 13; an even number can still be
    // typed.
    spinHueOption_Num->setSingleStep(2);
    generatorLabel(widgetHueOption1, "labelPiecesUnit", textPieces);
    hue->layout()->addWidget(widgetHueOption1);
    widgetHueOption2 = generatorRow(hue, "widgetHueOption2");
    generatorLabel(widgetHueOption2, "labelHueOption2", textDivisionNumber);
    // The minimum of 2 also keeps the division of the full circle in saveToJson away from zero.
    spinHueOption_SplitCount = generatorSpin(widgetHueOption2, "spinHueOption_SplitCount", 2, 12);
    hue->layout()->addWidget(widgetHueOption2);
    layout->addWidget(hue);

    widgetHueOption3 = generatorRow(this, "widgetHueOption3");
    generatorLabel(widgetHueOption3, "labelHueOption3", textCustomAngles);
    // Free text with no validator; saveToJson splits it at the commas and converts the parts.
    lineEditCustomDeg = generatorField<QLineEdit>(widgetHueOption3, "lineEditCustomDeg");
    layout->addWidget(widgetHueOption3);

    QWidget* rows = generatorRow(this, "widgetVerticalCount");
    generatorLabel(rows, "labelVerticalCount", textVerticalCount);
    spinVerticalCount = generatorSpin(rows, "spinVerticalCount", 3, 10);
    layout->addWidget(rows);

    // Saturation and brightness: a range, or the current colour's own value.
    const auto range = [this, layout](const char* groupName, const char* rowName, const char* labelName, int labelText,
                                      const char* boxName, const char* startName, const char* signName,
                                      const char* endName, QCheckBox*& box, QSpinBox*& start, QSpinBox*& end) {
        // box, start and end are references to the dialog's member pointers, so each call of this
        // lambda fills in one set of fields.
        QWidget* group = generatorGroup(this, groupName);
        QWidget* row = generatorRow(group, rowName);
        generatorLabel(row, labelName, labelText);
        box = new QCheckBox(generatorText(textUseCurrent), row);
        box->setObjectName(QLatin1String(boxName));
        row->layout()->addWidget(box);
        start = generatorSpin(row, startName, 0, 100);
        generatorLabel(row, signName, textRangeSign);
        end = generatorSpin(row, endName, 0, 100);
        group->layout()->addWidget(row);
        layout->addWidget(group);
    };
    range("widgetSaturation", "widgetSaturation_2", "labelSaturation", textSaturation, "checkBoxSCurVal", "spinSStart",
          "label_2", "spinSEnd", checkBoxSCurVal, spinSStart, spinSEnd);
    range("widgetBrightness", "widgetBrightness_2", "labelBrightness", textBrightness, "checkBoxVCurVal", "spinVStart",
          "label", "spinVEnd", checkBoxVCurVal, spinVStart, spinVEnd);

    addOkCancelRow(*this, *layout)->setObjectName(QStringLiteral("buttonBox"));
}

void DialogPaletteGeneratorSettings::initControls()
{
    // The pattern travels as item data. Reading and loading go through currentData and findData,
    // so neither depends on the order of the items.
    comboHuePattern->addItem(generatorText(textPatternAngle), int(THuePattern::angle));
    comboHuePattern->addItem(generatorText(textPatternDivision), int(THuePattern::division));
    comboHuePattern->addItem(generatorText(textPatternCustom), int(THuePattern::custom));
    comboHuePattern->setCurrentIndex(0);
    spinHueOption_Deg->setValue(10);
    spinHueOption_Num->setValue(13);
    spinVerticalCount->setValue(10);
    checkBoxSCurVal->setChecked(true);
    // Both saturation boxes start disabled because the check box above is on; their values are
    // saved all the same.
    spinSStart->setValue(100);
    spinSEnd->setValue(100);
    checkBoxVCurVal->setChecked(false);
    // The range may run downwards, here from 90 to 10: nothing orders start and end.
    spinVStart->setValue(90);
    spinVEnd->setValue(10);
    spinHueOption_SplitCount->setValue(12);
    // The signals are connected below, so the defaults set above trigger no updates and this one
    // call covers them all.
    updateControls();
    connect(comboHuePattern, &QComboBox::currentIndexChanged, this,
            &DialogPaletteGeneratorSettings::onHuePatternChanged);
    // clicked is emitted for the user's clicks but not for setChecked.
    connect(checkBoxSCurVal, &QCheckBox::clicked, this, &DialogPaletteGeneratorSettings::onUseCurValChanged);
    connect(checkBoxVCurVal, &QCheckBox::clicked, this, &DialogPaletteGeneratorSettings::onUseCurValChanged);
}

// Brings visibility and enabled state in line with the current choices. It changes no values, so a
// hidden or disabled field keeps its input.
void DialogPaletteGeneratorSettings::updateControls()
{
    const int pattern = comboHuePattern->currentData().toInt();
    widgetHueOption1->setVisible(pattern == int(THuePattern::angle));
    widgetHueOption2->setVisible(pattern == int(THuePattern::division));
    // Custom is the remaining case: any value other than angle or division shows the list of
    // angles.
    widgetHueOption3->setVisible(pattern != int(THuePattern::angle) && pattern != int(THuePattern::division));
    spinSStart->setEnabled(!checkBoxSCurVal->isChecked());
    spinSEnd->setEnabled(!checkBoxSCurVal->isChecked());
    spinVStart->setEnabled(!checkBoxVCurVal->isChecked());
    spinVEnd->setEnabled(!checkBoxVCurVal->isChecked());
    // Hiding or showing a row changes the height the layout needs, so the dialog is fitted again.
    adjustSize();
}

void DialogPaletteGeneratorSettings::onHuePatternChanged()
{
    updateControls();
}

void DialogPaletteGeneratorSettings::onUseCurValChanged()
{
    updateControls();
}

void DialogPaletteGeneratorSettings::loadFromJson(const QJsonObject& settings)
{
    // A missing key or a value that is not a whole number reads as 0, which the spin box then
    // raises to its minimum: without vCount the vertical count becomes 3.
    const auto number = [&settings](const char* key) { return settings.value(QLatin1String(key)).toInt(0); };
    QStringList angles;
    for (const QJsonValue& angle : settings.value(QStringLiteral("customDeg")).toArray())
        angles.append(QString::number(angle.toInt(0)));
    const int item = comboHuePattern->findData(number("huePattern"));
    // An unknown pattern is not found (-1) and leaves the current selection in place.
    if (item >= 0)
        comboHuePattern->setCurrentIndex(item);
    lineEditName->setText(settings.value(QStringLiteral("name")).toString());
    // hCount serves two patterns, so both boxes take it, each within its own range: 13 stays 13
    // here but becomes 12 in the split count, while 2 becomes 3 here and stays 2 there. Saving
    // reads only the box of the selected pattern.
    spinHueOption_Num->setValue(number("hCount"));
    spinHueOption_SplitCount->setValue(number("hCount"));
    spinVerticalCount->setValue(number("vCount"));
    spinHueOption_Deg->setValue(number("hueDeg"));
    spinSStart->setValue(number("sStart"));
    spinSEnd->setValue(number("sEnd"));
    spinVStart->setValue(number("bStart"));
    spinVEnd->setValue(number("bEnd"));
    // Writes the form that saveToJson splits again: the angles 0, 120 and 240 become "0,120,240".
    lineEditCustomDeg->setText(angles.join(QLatin1Char(',')));
    checkBoxSCurVal->setChecked(settings.value(QStringLiteral("sCurVal")).toBool(false));
    checkBoxVCurVal->setChecked(settings.value(QStringLiteral("bCurVal")).toBool(false));
}

QJsonObject DialogPaletteGeneratorSettings::saveToJson() const
{
    const int pattern = comboHuePattern->currentData().toInt();
    QJsonArray angles;
    // The other patterns save an empty customDeg, even when the hidden field still holds text.
    if (pattern == int(THuePattern::custom)) {
        // A part that is not a number becomes 0, and spaces around a number are ignored: "0,
        // 120,x" gives 0, 120, 0. An empty field still yields one part and so a single angle of 0.
        for (const QString& part : lineEditCustomDeg->text().split(QLatin1Char(',')))
            angles.append(part.toInt(nullptr, 10));
    }
    int hCount = 0;
    int hueDeg = 0;
    switch (THuePattern(pattern)) {
    case THuePattern::angle:
        hCount = spinHueOption_Num->value();
        hueDeg = spinHueOption_Deg->value();
        break;
    case THuePattern::division:
        hCount = spinHueOption_SplitCount->value();
        // The fraction is cut off: 12 divisions give 30 degrees, 7 give 51 rather than 51.43.
        hueDeg = int(double(fullCircleDeg) / spinHueOption_SplitCount->value());
        break;
    case THuePattern::custom:
        // The count follows from the list, and hueDeg stays 0 because the angles themselves are
        // stored.
        hCount = int(angles.size());
        break;
    }
    const QString name = lineEditName->text();
    // The keys beginning with b hold what the controls marked V contain; loadFromJson relies on
    // the same pairing. Only a completely empty name is replaced by NoName.
    return QJsonObject{
        {QStringLiteral("name"), name.isEmpty() ? QStringLiteral("NoName") : name},
        {QStringLiteral("huePattern"), pattern},
        {QStringLiteral("hCount"), hCount},
        {QStringLiteral("vCount"), spinVerticalCount->value()},
        {QStringLiteral("hueDeg"), hueDeg},
        {QStringLiteral("sStart"), spinSStart->value()},
        {QStringLiteral("sEnd"), spinSEnd->value()},
        {QStringLiteral("bStart"), spinVStart->value()},
        {QStringLiteral("bEnd"), spinVEnd->value()},
        {QStringLiteral("customDeg"), angles},
        {QStringLiteral("sCurVal"), checkBoxSCurVal->isChecked()},
        {QStringLiteral("bCurVal"), checkBoxVCurVal->isChecked()},
    };
}

// Runs for OK only, so after Cancel settingsObject holds what it held before. The base call hides
// the dialog but leaves the controls readable for saveToJson.
void DialogPaletteGeneratorSettings::accept()
{
    QDialog::accept();
    settingsObject = saveToJson();
}

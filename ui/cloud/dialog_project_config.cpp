/*
 * Builds and runs the form that sets up a cloud project: a new one, a copy of another, or one that
 * already exists. The constructor creates the widgets, connects them and then fills the form from
 * defaults, from an object already loaded or from a fetch. Values travel as one
 * ProjectConfigValues snapshot: the widgets are read into it, the model changes it, and only the
 * differences are written back. The widgets themselves hold the sizes; the column of the checked
 * unit is the source, and the other two columns are recalculated from it after a change. Code that
 * writes widgets blocks their signals and then starts the recalculation itself, so that it does
 * not run on a half-written form. The project receives the form's values only when the dialog is
 * accepted with valid input.
 */
#include "ui/cloud/dialog_project_config.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "app/app_context.h"
#include "ui/cloud/cloud_gallery_texts.h"
#include "ui/cloud/custom_combo_box_delegate.h"
#include "ui/cloud/team_combo_loader.h"
#include "ui/common/catalog_text.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/plain_text_limit.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_enum_texts.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/kesvmodel/project_config_model.h"

namespace {

using Model = ProjectConfigModel;
using Values = ProjectConfigValues;
// Item data of the blank first row in the preset list. The real presets carry their row number
// from 0 up, so -1 cannot collide with one of them.
constexpr int customPreset = -1;

// The numbers are text ids in the comic project catalogue, so an enumerator can be renamed freely
// but its value must stay as it is.
enum class ConfigProjectText {
    newProject = 1000,
    configureProject = 1001,
    defaultPageCount = 1006,
    pageProgression = 1007,
    firstPageSpread = 1008,
    renditionOrientation = 1009,
    renditionSpread = 1010,
    copyFrom = 1024,
    createCover = 1030,
    showDetail = 1032,
    pageColors = 1033,
    renditionPreferences = 1034,
    pageTemplate = 1035,
    keepAspect = 1044,
    useCoverDpi = 1045,
    printPreferences = 1046,
    pageSizes = 1047,
    bindingMethod = 1048,
    coverColorMode = 1049,
    coverComposition = 1050,
    forCover = 1051,
};
// Ids in a different catalogue from the one above: 1051 is the colour mode here but the cover
// label there. An id therefore means something only together with its own lookup function below.
enum class ConfigImageText {
    colorMode = 1051,
    dpi = 1054,
    useCropMarks = 1067,
    widthSuffix = 1068,
    heightSuffix = 1069,
    canvasSize = 1070,
    finishedSize = 1071,
    safeArea = 1072,
    bleed = 1073,
    background = 1074,
    transparent = 1075,
    white = 1076,
    spine = 1077,
};
// The new-canvas dialog's words for swapping the two sides.
enum class ConfigNewImageText { reverseWidthHeight = 9 };

// Each lookup is tied to one enum type, which keeps the ids of the two catalogues apart although
// their numbers overlap.
constexpr auto configProjectText = catalogText<&AppContext::comicProjectText, ConfigProjectText>;
constexpr auto configImageText = catalogText<&AppContext::artworkInfoText, ConfigImageText>;

// A size field's text: empty for 0 or less, else the value with the unit's decimals.
void writeProjectSize(QLineEdit* field, double value, Values::SizeUnit unit)
{
    // QLineEdit does not hold text set by code to its validator, so a converted value above the
    // column's limit is still shown; whether the form is valid is decided separately in
    // isInputValid.
    const QSignalBlocker block(field);
    field->setText(Model::sizeText(value, unit));
}

// Shows a resolution even if the list does not offer it. With 350 missing from the list, findText
// gives -1, "350" is appended once and then shown; a second call finds it and adds nothing.
void selectProjectDpi(QComboBox* combo, int dpi)
{
    // The resolution combos are connected to alignSizeWidgets through currentTextChanged.
    // Unblocked, showValues would start a recalculation while other fields still hold their old
    // values.
    const QSignalBlocker block(combo);
    const QString text = QString::number(dpi);
    if (combo->findText(text) < 0)
        combo->addItem(text);
    // On an editable combo this changes the text and not the current index, so the resolution has
    // to be read from currentText, as formValues does.
    combo->setCurrentText(text);
}

// Selects by item data, not by position. A value that no item carries leaves the current choice as
// it was, so an unknown number from a project does not blank the combo.
void selectProjectData(QComboBox* combo, int value)
{
    const QSignalBlocker block(combo);
    if (const int index = combo->findData(value); index >= 0)
        combo->setCurrentIndex(index);
}

QComboBox* projectChoiceCombo(QWidget* parent, const char* name, Model::ChoiceList list)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    for (const Model::Choice& choice : Model::choices(list)) {
        // Text id 0 stands for a choice without a caption and gives an empty row. The choice's
        // value goes into the item data, which is where formValues and selectProjectData look for
        // it.
        combo->addItem(choice.textId == 0 ? QString() : AppContext::instance().comicProjectText(choice.textId),
                       choice.value);
    }
    return combo;
}

// A choice of a group: the combo box it makes, its object name, its list and its label's text.
struct TProjectChoiceRow {
    // Address of the dialog's member pointer, through which projectChoiceGroup hands back the
    // combo it creates.
    QComboBox** combo;
    const char* name;
    Model::ChoiceList list;
    ConfigProjectText labelText;
};

// A titled group of choices, one labelled row each.
QGroupBox* projectChoiceGroup(QWidget* parent, const char* name, ConfigProjectText titleText,
                              std::initializer_list<TProjectChoiceRow> rows)
{
    auto* group = new QGroupBox(configProjectText(titleText), parent);
    group->setObjectName(QLatin1String(name));
    // Fills the members behind the row pointers first; the second loop reads the same pointers to
    // lay the combos out.
    for (const TProjectChoiceRow& row : rows)
        *row.combo = projectChoiceCombo(group, row.name, row.list);
    auto* form = new QFormLayout(group);
    form->setVerticalSpacing(4);
    for (const TProjectChoiceRow& row : rows)
        form->addRow(configProjectText(row.labelText), *row.combo);
    return group;
}

QToolButton* projectToolButton(QWidget* parent, const char* name, const QString& text, bool checkable)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setCheckable(checkable);
    return button;
}

// Where a row of widgets leaves its spare room.
enum class RowFill { firstWidget, lastWidget, before, after };

// A row of widgets; with an owner it is the owner's layout, without margins.
QHBoxLayout* widgetRow(std::initializer_list<QWidget*> widgets, RowFill fill, QWidget* owner = nullptr)
{
    // Given an owner, the layout installs itself on that widget. Without one it has no parent yet,
    // and the caller must add it to another layout, which then takes it over.
    auto* row = owner ? new QHBoxLayout(owner) : new QHBoxLayout;
    if (owner)
        row->setContentsMargins(0, 0, 0, 0);
    if (fill == RowFill::before)
        row->addStretch(1);
    for (QWidget* widget : widgets) {
        // Compares pointers to find the widget that takes the spare width. For a combo followed by
        // a button with firstWidget, the stretch factors are 1 and 0, so the combo grows and the
        // button keeps its size.
        const bool fills = (fill == RowFill::firstWidget && widget == *widgets.begin())
            || (fill == RowFill::lastWidget && widget == *std::prev(widgets.end()));
        row->addWidget(widget, fills ? 1 : 0);
    }
    if (fill == RowFill::after)
        row->addStretch(1);
    return row;
}

// Creates an editable resolution list that starts at the fallback value. The caller connects it
// afterwards, so filling it starts no recalculation on a form that is still being built.
QComboBox* projectDpiCombo(QWidget* parent, const char* name, QIntValidator* validator)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    for (const char* dpi : Model::dpiChoices())
        combo->addItem(QLatin1String(dpi));
    combo->setValidator(validator);
    // Turns off input method composition, since only digits are wanted here; the other numeric
    // fields do the same.
    combo->setAttribute(Qt::WA_InputMethodEnabled, false);
    selectProjectDpi(combo, Model::fallbackDpi);
    return combo;
}

} // namespace

// Both pointers are kept without taking ownership, so the project and the copy source must outlive
// the dialog. A null copySource means that the project itself is created or configured.
DialogProjectConfig::DialogProjectConfig(Kesv::ImageContainerBase* project, Kesv::ImageContainerBase* copySource,
                                         QWidget* parent)
    : DialogWithThumbnail(parent), project_(project), copySource_(copySource)
{
    setObjectName(QStringLiteral("DialogProjectConfig"));
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(configProjectText(ConfigProjectText::newProject));
    resize(935, 904);

    buildForkRow();
    buildTeamAndTitle();
    buildPresetRow();
    QHBoxLayout* columns = buildColumns();
    buildPagesRow();
    text_description = new QPlainTextEdit(this);
    text_description->setObjectName(QStringLiteral("text_description"));
    connect(text_description, &QPlainTextEdit::textChanged, this,
            &DialogProjectConfig::on_text_description_textChanged);
    connect(text_title, &QLineEdit::textEdited, this, &DialogProjectConfig::autoEnablePressOK);
    // Creates buttonBox, which autoEnablePressOK dereferences. It therefore has to come before
    // connectControls, which makes the first such call.
    layOutForm(columns);
    connectControls();
    adjustSize();
    // Must stay last: an object that is already loaded is put into the form at once, before the
    // constructor returns, and that touches nearly all the widgets and relies on their
    // connections.
    fetch();
}

// The row naming the project that is copied. It is for display only: loadFromContainer fills in
// the source's title, and connectControls hides the row when nothing is copied.
void DialogProjectConfig::buildForkRow()
{
    widget_forkFrom = new QWidget(this);
    widget_forkFrom->setObjectName(QStringLiteral("widget_forkFrom"));
    text_forkFrom = new QLineEdit(widget_forkFrom);
    text_forkFrom->setReadOnly(true);
    text_forkFrom->setEnabled(false);
    widgetRow({new QLabel(configProjectText(ConfigProjectText::copyFrom), widget_forkFrom), text_forkFrom},
              RowFill::lastWidget, widget_forkFrom);
}

void DialogProjectConfig::buildTeamAndTitle()
{
    combo_team = newTeamSelector(this, "combo_team");
    combo_team->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button_reloadTeam = newTeamReloadButton(this, "button_reloadTeam");

    text_title = new QLineEdit(this);
    text_title->setObjectName(QStringLiteral("text_title"));
    // QLineEdit cuts longer text to this length, also when the title is set by code.
    text_title->setMaxLength(Model::maxTitleLength);
}

void DialogProjectConfig::buildPresetRow()
{
    combo_preset = new QComboBox(this);
    combo_preset->setObjectName(QStringLiteral("combo_preset"));
    combo_preset->setMaxVisibleItems(25);
    combo_preset->setIconSize(QSize(16, 16));
    combo_preset->setFrame(false);
    combo_preset->setMinimumHeight(40);
    combo_preset->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The presets' long names read better on tall rows: two and a half lines of the selector's font.
    combo_preset->setView(new QListView(combo_preset));
    auto* presetRows = new CustomComboBoxDelegate(combo_preset);
    presetRows->rowHeight = int(2.5 * QFontMetrics(combo_preset->font()).height());
    combo_preset->setItemDelegate(presetRows);
    // The blank row takes index 0, so preset n stands at index n + 1: preset 0 is at index 1.
    // setPresetToCustom depends on this blank row being first, while other code finds presets by
    // their item data.
    combo_preset->addItem(QString(), customPreset);
    for (size_t row = 0; row < Model::presetCount(); ++row)
        combo_preset->addItem(AppContext::instance().comicProjectText(Model::presetTextId(row)), int(row));
    button_showDetail =
        projectToolButton(this, "button_showDetail", configProjectText(ConfigProjectText::showDetail), true);
}

QHBoxLayout* DialogProjectConfig::buildColumns()
{
    auto* left = new QWidget(this);
    buildSizeGroup(left);
    // Must exist before buildDetailColumn, which uses it as parent of the groups and installs
    // their layout on it.
    widget_right = new QWidget(this);
    widget_right->setObjectName(QStringLiteral("widget_right"));
    buildDetailColumn();
    auto* wrap = new QHBoxLayout;
    wrap->addWidget(left, 1);
    wrap->addWidget(widget_right);
    return wrap;
}

// Only a new project that is not a copy uses this row. loadFromContainer hides it, and
// applyToProject ignores it in the other cases.
void DialogProjectConfig::buildPagesRow()
{
    widget_npages = new QWidget(this);
    widget_npages->setObjectName(QStringLiteral("widget_npages"));
    spin_initialNumberOfPages = new QSpinBox(widget_npages);
    spin_initialNumberOfPages->setObjectName(QStringLiteral("spin_initialNumberOfPages"));
    // Zero is allowed, so a project can be created without initial pages.
    spin_initialNumberOfPages->setRange(0, Model::maxInitialPages);
    spin_initialNumberOfPages->setValue(Model::defaultInitialPages);
    spin_initialNumberOfPages->setAttribute(Qt::WA_InputMethodEnabled, false);
    button_createCover =
        projectToolButton(widget_npages, "button_createCover", configProjectText(ConfigProjectText::createCover), true);
    button_createCover->setChecked(true);
    widgetRow({new QLabel(configProjectText(ConfigProjectText::defaultPageCount), widget_npages),
               spin_initialNumberOfPages, button_createCover},
              RowFill::after, widget_npages);
}

void DialogProjectConfig::layOutForm(QHBoxLayout* columns)
{
    auto* form = new QFormLayout;
    form->addRow(cloudFormText(CloudFormText::team), widgetRow({combo_team, button_reloadTeam}, RowFill::firstWidget));
    form->addRow(cloudFormText(CloudFormText::title), text_title);
    form->addRow(configProjectText(ConfigProjectText::pageTemplate),
                 widgetRow({combo_preset, button_showDetail}, RowFill::firstWidget));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addWidget(widget_forkFrom);
    layout->addLayout(form);
    layout->addLayout(columns);
    layout->addWidget(widget_npages);
    layout->addWidget(new QLabel(cloudFormText(CloudFormText::description), this));
    // The description is the one direct entry of this column with a stretch factor, so it takes
    // the extra height when the window grows.
    layout->addWidget(text_description, 1);
    buttonBox = addOkCancelRow(*this, *layout);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
}

// Connects the controls once they have all been built and brings them into a consistent first
// state. It runs before fetch, whose choice of the first preset needs the preset connection made
// here.
void DialogProjectConfig::connectControls()
{
    if (!copySource_) {
        widget_forkFrom->hide();
        widget_forkFrom->setEnabled(false);
    }
    widget_right->hide();
    // Changing the unit toggles two buttons, the old one off and the new one on, so the slot runs
    // twice. It works out everything from the current checks, so the second run sets the same
    // states again.
    for (QToolButton* button : {button_unitPx, button_unitCm, button_unitIn})
        connect(button, &QToolButton::toggled, this, &DialogProjectConfig::toggleSizeWidgets);
    connect(button_showDetail, &QToolButton::toggled, widget_right, &QWidget::setVisible);
    // The unit and crop buttons got their initial checks before they were connected, so no signal
    // has set the enabled and visible states yet.
    toggleSizeWidgets();
    autoEnablePressOK();
    // Connected only now because adding the first item to an empty combo already changes its
    // index, which would have applied a preset during construction.
    connect(combo_preset, &QComboBox::currentIndexChanged, this, &DialogProjectConfig::applyPreset);
    connect(button_keepAspect, &QToolButton::toggled, this, &DialogProjectConfig::on_button_keepAspect_toggled);
    connect(button_reverseWidthHeight, &QToolButton::clicked, this,
            &DialogProjectConfig::on_button_reverseWidthHeight_clicked);
    connect(button_useCrop, &QToolButton::toggled, this, &DialogProjectConfig::on_button_useCrop_toggled);
}

DialogProjectConfig::~DialogProjectConfig()
{
    // Runs while the team selector and the other child widgets still exist; Qt deletes them only
    // after this destructor body, in the base classes.
    abortLoaders();
    // A fetch still running must not reach a form that is going.
    runningFetch_.drop();
}

// Builds the left column from the inside out: the unit buttons, size fields and margin boxes must
// exist before layoutSizeGrid can place them, and the buttons and resolutions follow below the
// grid.
void DialogProjectConfig::buildSizeGroup(QWidget* parent)
{
    const AppContext& context = AppContext::instance();
    auto* group = new QGroupBox(configProjectText(ConfigProjectText::pageSizes), parent);
    group->setObjectName(QStringLiteral("group_sizes"));
    auto* leftLayout = new QVBoxLayout(parent);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(group);
    leftLayout->addStretch(1);

    button_unitPx = projectToolButton(group, "button_unitPx", QStringLiteral("(px)"), true);
    button_unitCm = projectToolButton(group, "button_unitCm", QStringLiteral("(cm)"), true);
    button_unitIn = projectToolButton(group, "button_unitIn", QStringLiteral("(inch)"), true);
    // A button group is exclusive by default, so exactly one unit stays checked after the initial
    // choice of pixels. activeUnit relies on that.
    auto* units = new QButtonGroup(this);
    units->setObjectName(QStringLiteral("buttonGroup_unit"));
    for (QToolButton* button : {button_unitPx, button_unitCm, button_unitIn})
        units->addButton(button);
    button_unitPx->setChecked(true);

    buildSizeFields(group);
    buildMarginBoxes(group);
    QGridLayout* grid = layoutSizeGrid(group);

    button_useCrop = projectToolButton(group, "button_useCrop", configImageText(ConfigImageText::useCropMarks), true);
    button_useCrop->setChecked(true);
    button_keepAspect =
        projectToolButton(group, "button_keepAspect", configProjectText(ConfigProjectText::keepAspect), true);
    button_useCoverDpi =
        projectToolButton(group, "button_useCoverDpi", configProjectText(ConfigProjectText::useCoverDpi), true);
    button_reverseWidthHeight = projectToolButton(
        group, "button_reverseWidthHeight", context.newImageText(int(ConfigNewImageText::reverseWidthHeight)), false);
    // This switch can change the resolution that Model::effectiveDpi picks, and with it the
    // conversion between pixels and the physical units, so the columns are recalculated.
    connect(button_useCoverDpi, &QToolButton::toggled, this, &DialogProjectConfig::alignSizeWidgets);
    QHBoxLayout* buttons =
        widgetRow({button_useCrop, button_keepAspect, button_useCoverDpi, button_reverseWidthHeight}, RowFill::before);

    auto* dpiValidator = new QIntValidator(1, Model::maxDpi, this);
    combo_dpiPages = projectDpiCombo(group, "combo_dpiPages", dpiValidator);
    combo_dpiCover = projectDpiCombo(group, "combo_dpiCover", dpiValidator);
    label_dpiCover = new QLabel(configProjectText(ConfigProjectText::forCover), group);
    // An editable combo sends this signal while the user types as well as on a choice from the
    // list, so the columns follow each keystroke, including a number that is only half typed.
    for (QComboBox* combo : {combo_dpiPages, combo_dpiCover})
        connect(combo, &QComboBox::currentTextChanged, this, &DialogProjectConfig::alignSizeWidgets);
    QHBoxLayout* dpiRow = widgetRow(
        {new QLabel(configImageText(ConfigImageText::dpi), group), combo_dpiPages, label_dpiCover, combo_dpiCover},
        RowFill::after);

    auto* sizes = new QVBoxLayout(group);
    sizes->setSpacing(12);
    sizes->addLayout(grid);
    sizes->addLayout(buttons);
    sizes->addLayout(dpiRow);
}

// Creates 18 fields, six sizes in each of three units. The unit and field enums serve directly as
// array indexes, so the order of the validators, names and suffixes must follow the enums; unit
// centimetre with finishedWidth gives "text_finishedWidthCm".
void DialogProjectConfig::buildSizeFields(QGroupBox* group)
{
    auto* pixels = new QIntValidator(1, Model::maxSidePx, this);
    // First limits, calculated at the fallback resolution. alignSizeWidgets moves them with the
    // current resolution, so that the physical limits keep matching the same limit in pixels.
    centimetreValidator_ =
        new QDoubleValidator(0.0, Model::maxSidePx * Model::centimetresPerInch / Model::fallbackDpi, 1, this);
    inchValidator_ = new QDoubleValidator(0.0, double(Model::maxSidePx) / Model::fallbackDpi, 3, this);
    for (QDoubleValidator* validator : {centimetreValidator_, inchValidator_})
        validator->setNotation(QDoubleValidator::StandardNotation);
    const QValidator* validators[3] = {pixels, centimetreValidator_, inchValidator_};
    static constexpr const char* fieldNames[6] = {"canvasWidth",    "canvasHeight",  "finishedWidth",
                                                  "finishedHeight", "safeAreaWidth", "safeAreaHeight"};
    static constexpr const char* unitSuffixes[3] = {"Px", "Cm", "In"};
    for (int unit = unitPx; unit <= unitIn; ++unit) {
        for (int field = canvasWidth; field <= safeAreaHeight; ++field) {
            auto* edit = new QLineEdit(group);
            edit->setObjectName(
                QStringLiteral("text_%1%2").arg(QLatin1String(fieldNames[field]), QLatin1String(unitSuffixes[unit])));
            edit->setValidator(validators[unit]);
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            edit->setAttribute(Qt::WA_InputMethodEnabled, false);
            // textEdited is sent for the user's typing and not for setText. The values that
            // alignSizeWidgets writes into the fields therefore do not come back here as new
            // edits.
            connect(edit, &QLineEdit::textEdited, this,
                    [this, unit, field] { onSizeEdited(SizeUnit(unit), SizeField(field)); });
            sizeFields_[size_t(unit)][size_t(field)] = edit;
        }
    }
    // Further names for fields already held in the table; the widgets are the same, not copies.
    text_canvasWidthPx = sizeFields_[unitPx][canvasWidth];
    text_canvasHeightPx = sizeFields_[unitPx][canvasHeight];
    text_canvasWidthCm = sizeFields_[unitCm][canvasWidth];
    text_canvasHeightCm = sizeFields_[unitCm][canvasHeight];
    text_canvasWidthIn = sizeFields_[unitIn][canvasWidth];
    text_canvasHeightIn = sizeFields_[unitIn][canvasHeight];
}

// Creates the bleed and spine boxes, each in three units: whole pixels, centimetres with one
// decimal and inches with three.
void DialogProjectConfig::buildMarginBoxes(QGroupBox* group)
{
    spin_bleedPx = new QSpinBox(group);
    spin_spinePx = new QSpinBox(group);
    for (QSpinBox* box : {spin_bleedPx, spin_spinePx})
        box->setRange(0, Model::maxBleedPx);
    spin_bleedCm = new QDoubleSpinBox(group);
    spin_spineCm = new QDoubleSpinBox(group);
    for (QDoubleSpinBox* box : {spin_bleedCm, spin_spineCm}) {
        // The decimals come before the range because QDoubleSpinBox rounds its limits to the
        // decimals in force. In the reverse order, a limit in inches with three decimals would be
        // rounded to the default two.
        box->setDecimals(1);
        box->setRange(0.0, Model::maxBleedCm);
        box->setSingleStep(Model::bleedStepCm);
    }
    spin_bleedIn = new QDoubleSpinBox(group);
    spin_spineIn = new QDoubleSpinBox(group);
    for (QDoubleSpinBox* box : {spin_bleedIn, spin_spineIn}) {
        box->setDecimals(3);
        box->setRange(0.0, Model::maxBleedIn);
        box->setSingleStep(Model::bleedStepIn);
    }
    // The order must be pixels, centimetres, inches: boxValue and setBoxValue index these arrays
    // by unit and cast entry 0 to QSpinBox and the others to QDoubleSpinBox.
    bleedBoxes_ = {spin_bleedPx, spin_bleedCm, spin_bleedIn};
    spineBoxes_ = {spin_spinePx, spin_spineCm, spin_spineIn};
    for (QAbstractSpinBox* box :
         {bleedBoxes_[0], bleedBoxes_[1], bleedBoxes_[2], spineBoxes_[0], spineBoxes_[1], spineBoxes_[2]}) {
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    spin_bleedPx->setObjectName(QStringLiteral("spin_bleedPx"));
    spin_bleedCm->setObjectName(QStringLiteral("spin_bleedCm"));
    spin_bleedIn->setObjectName(QStringLiteral("spin_bleedIn"));
    spin_spinePx->setObjectName(QStringLiteral("spin_spinePx"));
    spin_spineCm->setObjectName(QStringLiteral("spin_spineCm"));
    spin_spineIn->setObjectName(QStringLiteral("spin_spineIn"));
    // Unlike textEdited of the size fields, valueChanged also fires when code sets the value,
    // which is why setBoxValue blocks the boxes' signals.
    for (QSpinBox* box : {spin_bleedPx, spin_spinePx})
        connect(box, &QSpinBox::valueChanged, this, &DialogProjectConfig::alignSizeWidgets);
    for (QDoubleSpinBox* box : {spin_bleedCm, spin_spineCm, spin_bleedIn, spin_spineIn})
        connect(box, &QDoubleSpinBox::valueChanged, this, &DialogProjectConfig::alignSizeWidgets);
}

// Places the titles in columns 0 and 1 and the units in columns 2 to 4. Row 0 holds the unit
// buttons, rows 1 to 6 the three sizes, row 7 the bleed and row 8 the spine.
QGridLayout* DialogProjectConfig::layoutSizeGrid(QGroupBox* group)
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    grid->addWidget(button_unitPx, 0, 2, right);
    grid->addWidget(button_unitCm, 0, 3, right);
    grid->addWidget(button_unitIn, 0, 4, right);
    // Row titles (size name, then width and height) of the three size rows.
    constexpr ConfigImageText rowTitles[3] = {ConfigImageText::canvasSize, ConfigImageText::finishedSize,
                                              ConfigImageText::safeArea};
    for (int row = 0; row < 3; ++row) {
        auto* title = new QLabel(configImageText(rowTitles[row]), group);
        auto* width = new QLabel(configImageText(ConfigImageText::widthSuffix), group);
        auto* height = new QLabel(configImageText(ConfigImageText::heightSuffix), group);
        grid->addWidget(title, 1 + 2 * row, 0, right);
        grid->addWidget(width, 1 + 2 * row, 1, right);
        grid->addWidget(height, 2 + 2 * row, 1, right);
        // The canvas size is needed with and without crop marks. The widgets of the other rows are
        // collected so that toggleSizeWidgets can show or hide them together.
        if (row > 0)
            cropWidgets_ << title << width << height;
        for (int unit = unitPx; unit <= unitIn; ++unit) {
            // Depends on each width standing directly before its height in the field enum. For row
            // 1, the finished size, these are fields 2 and 3, placed in grid rows 3 and 4.
            QLineEdit* w = sizeFields_[size_t(unit)][size_t(2 * row)];
            QLineEdit* h = sizeFields_[size_t(unit)][size_t(2 * row + 1)];
            grid->addWidget(w, 1 + 2 * row, 2 + unit, right);
            grid->addWidget(h, 2 + 2 * row, 2 + unit, right);
            if (row > 0)
                cropWidgets_ << w << h;
        }
    }
    auto* bleedLabel = new QLabel(configImageText(ConfigImageText::bleed), group);
    auto* spineLabel = new QLabel(configImageText(ConfigImageText::spine), group);
    grid->addWidget(bleedLabel, 7, 0, right);
    grid->addWidget(spineLabel, 8, 0, right);
    cropWidgets_ << bleedLabel << spineLabel;
    for (int unit = unitPx; unit <= unitIn; ++unit) {
        grid->addWidget(bleedBoxes_[size_t(unit)], 7, 2 + unit, right);
        grid->addWidget(spineBoxes_[size_t(unit)], 8, 2 + unit, right);
        cropWidgets_ << bleedBoxes_[size_t(unit)] << spineBoxes_[size_t(unit)];
    }
    return grid;
}

// Builds the column that the detail button shows. formValues reads these combos even while they
// are hidden, so all of them must be created for every kind of project.
void DialogProjectConfig::buildDetailColumn()
{
    const AppContext& context = AppContext::instance();
    auto* colours = new QGroupBox(configProjectText(ConfigProjectText::pageColors), widget_right);
    colours->setObjectName(QStringLiteral("group_pageDetail"));
    combo_colorModePages = new QComboBox(colours);
    combo_colorModePages->setObjectName(QStringLiteral("combo_colorModePages"));
    combo_colorModeCover = new QComboBox(colours);
    combo_colorModeCover->setObjectName(QStringLiteral("combo_colorModeCover"));
    for (int mode = 1; mode <= 3; ++mode) {
        // The mode is the item data, and its caption has the text id 1199 + mode: modes 1 to 3 use
        // the texts 1200 to 1202.
        combo_colorModePages->addItem(context.messageText(1199 + mode), mode);
        combo_colorModeCover->addItem(context.messageText(1199 + mode), mode);
    }
    label_colorModeCover = new QLabel(configProjectText(ConfigProjectText::coverColorMode), colours);
    button_bgTransparent =
        projectToolButton(colours, "button_bgTransparent", configImageText(ConfigImageText::transparent), true);
    button_bgWhite = projectToolButton(colours, "button_bgWhite", configImageText(ConfigImageText::white), true);
    auto* background = new QButtonGroup(this);
    for (QToolButton* button : {button_bgTransparent, button_bgWhite}) {
        button->setMinimumWidth(96);
        background->addButton(button);
    }
    button_bgWhite->setChecked(true);
    QHBoxLayout* backgroundRow = widgetRow({button_bgTransparent, button_bgWhite}, RowFill::after);
    auto* colourForm = new QFormLayout(colours);
    colourForm->setVerticalSpacing(4);
    colourForm->addRow(configImageText(ConfigImageText::colorMode), combo_colorModePages);
    colourForm->addRow(label_colorModeCover, combo_colorModeCover);
    colourForm->addRow(configImageText(ConfigImageText::background), backgroundRow);

    // The table passes the addresses of the member pointers, so these combos exist as soon as the
    // call returns.
    group_renditionDetail =
        projectChoiceGroup(widget_right, "group_renditionDetail", ConfigProjectText::renditionPreferences,
                           {{&combo_pageProgressionDirection, "combo_pageProgressionDirection",
                             Model::ChoiceList::pageProgression, ConfigProjectText::pageProgression},
                            {&combo_renditionOrientation, "combo_renditionOrientation", Model::ChoiceList::orientation,
                             ConfigProjectText::renditionOrientation},
                            {&combo_renditionSpread, "combo_renditionSpread", Model::ChoiceList::spread,
                             ConfigProjectText::renditionSpread},
                            {&combo_renditionFirstPageSpread, "combo_renditionFirstPageSpread",
                             Model::ChoiceList::firstPageSpread, ConfigProjectText::firstPageSpread}});
    group_printableBuilding =
        projectChoiceGroup(widget_right, "group_printableBuilding", ConfigProjectText::printPreferences,
                           {{&combo_bookBingingType, "combo_bookBingingType", Model::ChoiceList::bookbinding,
                             ConfigProjectText::bindingMethod},
                            {&combo_coverSourceType, "combo_coverSourceType", Model::ChoiceList::coverSource,
                             ConfigProjectText::coverComposition}});

    auto* column = new QVBoxLayout(widget_right);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(colours);
    column->addWidget(group_renditionDetail);
    column->addWidget(group_printableBuilding);
    column->addStretch(1);
}

int DialogProjectConfig::requiredTeamPermission() const
{
    // Only moderators may set up a project in a team.
    return int(Kesv::PermissionRole::moderator);
}

QComboBox* DialogProjectConfig::teamComboBox() const
{
    return combo_team;
}

QAbstractButton* DialogProjectConfig::teamReloadButton() const
{
    return button_reloadTeam;
}

// Keeps the preferred team in a member because the load call does not take it. A new project
// passes -1, while a copy or an existing project passes its owner's id.
void DialogProjectConfig::loadTeamsWith(qint64 preferredTeamId, bool enableAfterLoaded)
{
    preferredTeamId_ = preferredTeamId;
    loadTeamToComboBox(enableAfterLoaded, false);
}

// The running call is held in a member so that the destructor can drop it. The answer goes to
// onFetched, which tells from copySource_ which object was fetched.
void DialogProjectConfig::startFetch(Kesv::ImageContainerBase* resource)
{
    runningFetch_.call<KesvEndpoint::ResourceFetch>(
        this, {resource}, [this](KesvResultOf<KesvEndpoint::ResourceFetch> result) { onFetched(result.error()); });
}

// The copy source is checked first because the project beside it may be new as well and would
// otherwise get the defaults of an empty project. An id of 0 or less marks a project that does not
// exist in the cloud yet.
void DialogProjectConfig::fetch()
{
    if (copySource_) {
        if (copySource_->isLoaded())
            loadFromContainer(*copySource_);
        else
            startFetch(copySource_);
        return;
    }
    if (project_->id() <= 0) {
        loadTeamsWith(-1, true);
        // setText sends no textEdited, so this alone does not update the Ok button. The preset
        // chosen next does: it runs alignSizeWidgets, which ends by checking the form again with
        // this title in place.
        text_title->setText(QStringLiteral("UNTITLED"));
        // A new project starts from the first preset, which stays shown.
        combo_preset->setCurrentIndex(combo_preset->findData(0));
        return;
    }
    if (project_->isLoaded())
        loadFromContainer(*project_);
    else
        startFetch(project_);
}

// A null error means success. On failure the message is shown and the form stays open with the
// values it had.
void DialogProjectConfig::onFetched(KesvApiError* error)
{
    if (error) {
        error->showApiError(false);
        return;
    }
    if (copySource_) {
        // Only a moderator of the source may copy it.
        if (!copySource_->hasPermission(Kesv::PermissionRole::moderator)) {
            QMessageBox box;
            box.setIcon(QMessageBox::Information);
            box.setWindowTitle(QStringLiteral("Permission Denied"));
            box.setText(QStringLiteral("Permission Denied"));
            box.setStandardButtons(QMessageBox::Ok);
            runCloudBox(box);
            reject();
            return;
        }
        loadFromContainer(*copySource_);
        return;
    }
    loadFromContainer(*project_);
}

// The source gives the values, but the type of project_ decides which groups are shown, since
// project_ is what will be written. When a project is configured, both are the same object.
void DialogProjectConfig::loadFromContainer(const Kesv::ImageContainerBase& source)
{
    button_reloadTeam->setEnabled(false);
    if (copySource_) {
        loadTeamsWith(copySource_->ownerId(), true);
        text_forkFrom->setText(source.title());
    } else {
        loadTeamsWith(project_->ownerId(), false);
        setWindowTitle(configProjectText(ConfigProjectText::configureProject)
                           .arg(Kesv::artworkTypeDisplayText(source.type()), source.title()));
    }
    // Starts from what the form shows now, so a value that Model::load does not set keeps its
    // present state when the snapshot is written back.
    ProjectConfigValues values = formValues();
    Model::load(source, *project_, copySource_ != nullptr, values);
    showValues(values);
    if (!dynamic_cast<Kesv::BookBase*>(project_))
        group_renditionDetail->hide();
    if (!dynamic_cast<Kesv::Comic*>(project_)) {
        for (QWidget* widget : std::initializer_list<QWidget*>{button_useCrop, button_useCoverDpi, combo_colorModeCover,
                                                               label_colorModeCover, combo_dpiCover, label_dpiCover,
                                                               group_printableBuilding})
            widget->hide();
    }
    // With crop marks off only the canvas shows; a draft's canvas is edited in its unit.
    toggleSizeWidgets();
    widget_npages->hide();
    // Comes after the values, unit and crop marks are in place, because it recalculates the other
    // two unit columns from the active one. It also sets the preset list to the blank row, as no
    // preset is being applied.
    alignSizeWidgets();
}

// Takes a snapshot of the whole form, with the sizes of all three units. A combo without a current
// item yields 0, since an invalid QVariant converts to 0.
ProjectConfigValues DialogProjectConfig::formValues() const
{
    ProjectConfigValues values;
    values.title = text_title->text();
    values.description = text_description->toPlainText();
    values.transparentBackground = button_bgTransparent->isChecked();
    values.pageColourMode = combo_colorModePages->currentData().toInt();
    values.pageDpi = Model::parseDpi(combo_dpiPages->currentText());
    values.coverColourMode = combo_colorModeCover->currentData().toInt();
    values.coverDpi = Model::parseDpi(combo_dpiCover->currentText());
    values.useCoverDpi = button_useCoverDpi->isChecked();
    // isVisible would be false for every child until the dialog itself is on screen, also while
    // the constructor fills the form. isHidden is true only if the combo itself was hidden, as for
    // a project that is not a comic.
    values.hasCoverDpi = !combo_dpiCover->isHidden();
    values.unit = activeUnit();
    values.cropMarks = cropMarks();
    for (int unit = unitPx; unit <= unitIn; ++unit) {
        for (int field = canvasWidth; field <= safeAreaHeight; ++field)
            values.sizes[size_t(unit)][size_t(field)] = sizeValue(SizeUnit(unit), SizeField(field));
        values.bleed[size_t(unit)] = boxValue(bleedBoxes_, SizeUnit(unit));
        values.spine[size_t(unit)] = boxValue(spineBoxes_, SizeUnit(unit));
    }
    values.pageProgressionDirection = combo_pageProgressionDirection->currentData().toInt();
    values.renditionOrientation = combo_renditionOrientation->currentData().toInt();
    values.renditionSpread = combo_renditionSpread->currentData().toInt();
    values.firstPageSpread = combo_renditionFirstPageSpread->currentData().toInt();
    values.bookbindingType = combo_bookBingingType->currentData().toInt();
    values.coverSourceType = combo_coverSourceType->currentData().toInt();
    return values;
}

// Leaves the enabled and visible states and the dependent sizes alone, so callers run
// toggleSizeWidgets and then alignSizeWidgets afterwards.
void DialogProjectConfig::showValues(const ProjectConfigValues& values)
{
    // Only what differs is written, so that a field the values leave alone keeps its text and cursor.
    if (text_title->text() != values.title)
        text_title->setText(values.title);
    if (text_description->toPlainText() != values.description) {
        const QSignalBlocker block(text_description);
        text_description->setPlainText(values.description);
    }
    {
        // Checking one button is enough, as the exclusive group unchecks the other.
        QToolButton* background = values.transparentBackground ? button_bgTransparent : button_bgWhite;
        const QSignalBlocker block(background);
        background->setChecked(true);
    }
    if (values.unit != activeUnit()) {
        QToolButton* const unitButtons[3] = {button_unitPx, button_unitCm, button_unitIn};
        // Silences only the button being checked. The button that the group unchecks still sends
        // toggled, so toggleSizeWidgets runs here once before the remaining values are written.
        const QSignalBlocker block(unitButtons[values.unit]);
        unitButtons[values.unit]->setChecked(true);
    }
    {
        // Without the blocker, switching the crop marks on would run on_button_useCrop_toggled,
        // which copies the canvas size into the finished size and sets the bleed to 0.
        const QSignalBlocker block(button_useCrop);
        button_useCrop->setChecked(values.cropMarks);
    }
    {
        // An unblocked toggle would recalculate the columns at this point, from sizes that have
        // not been replaced yet.
        const QSignalBlocker block(button_useCoverDpi);
        button_useCoverDpi->setChecked(values.useCoverDpi);
    }
    for (int unit = unitPx; unit <= unitIn; ++unit) {
        for (int field = canvasWidth; field <= safeAreaHeight; ++field) {
            const double value = values.sizes[size_t(unit)][size_t(field)];
            // Compares numbers rather than texts, so a field that already means the same value is
            // not reformatted under the user's cursor.
            if (value != sizeValue(SizeUnit(unit), SizeField(field)))
                writeSizeValue(SizeUnit(unit), SizeField(field), value);
        }
        if (values.bleed[size_t(unit)] != boxValue(bleedBoxes_, SizeUnit(unit)))
            setBoxValue(bleedBoxes_, SizeUnit(unit), values.bleed[size_t(unit)]);
        if (values.spine[size_t(unit)] != boxValue(spineBoxes_, SizeUnit(unit)))
            setBoxValue(spineBoxes_, SizeUnit(unit), values.spine[size_t(unit)]);
    }
    for (const auto& [combo, dpi] : {std::pair{combo_dpiPages, values.pageDpi}, {combo_dpiCover, values.coverDpi}}) {
        if (Model::parseDpi(combo->currentText()) != dpi)
            selectProjectDpi(combo, dpi);
    }
    selectProjectData(combo_colorModePages, values.pageColourMode);
    selectProjectData(combo_colorModeCover, values.coverColourMode);
    selectProjectData(combo_pageProgressionDirection, values.pageProgressionDirection);
    selectProjectData(combo_renditionOrientation, values.renditionOrientation);
    selectProjectData(combo_renditionSpread, values.renditionSpread);
    selectProjectData(combo_renditionFirstPageSpread, values.firstPageSpread);
    selectProjectData(combo_bookBingingType, values.bookbindingType);
    selectProjectData(combo_coverSourceType, values.coverSourceType);
}

// Pixels are the fallback when neither of the other two buttons is checked.
DialogProjectConfig::SizeUnit DialogProjectConfig::activeUnit() const
{
    if (button_unitCm->isChecked())
        return unitCm;
    return button_unitIn->isChecked() ? unitIn : unitPx;
}

bool DialogProjectConfig::cropMarks() const
{
    return button_useCrop->isChecked();
}

// Takes a full snapshot of the form on each call, so alignSizeWidgets asks once and keeps the
// result for its whole run.
int DialogProjectConfig::effectiveDpi() const
{
    return Model::effectiveDpi(formValues());
}

// The text is the only store of a size, so a value read back has the precision that was displayed,
// not the one that was calculated.
double DialogProjectConfig::sizeValue(SizeUnit unit, SizeField field) const
{
    return Model::parseSize(sizeFields_[unit][field]->text(), unit);
}

void DialogProjectConfig::writeSizeValue(SizeUnit unit, SizeField field, double value)
{
    writeProjectSize(sizeFields_[unit][field], value, unit);
}

double DialogProjectConfig::boxValue(const std::array<QAbstractSpinBox*, 3>& boxes, SizeUnit unit) const
{
    if (unit == unitPx)
        return static_cast<QSpinBox*>(boxes[unitPx])->value();
    return static_cast<QDoubleSpinBox*>(boxes[unit])->value();
}

void DialogProjectConfig::setBoxValue(const std::array<QAbstractSpinBox*, 3>& boxes, SizeUnit unit, double value)
{
    // The boxes are connected to alignSizeWidgets through valueChanged. Without the blocker, each
    // converted value would start another recalculation from inside the running one.
    const QSignalBlocker block(boxes[unit]);
    // Negative values become 0. For pixels the limit is applied before the cast, because
    // converting a double outside the range of int is undefined; 12.9 becomes 12.
    value = std::max(value, 0.0);
    // The pixel boxes take the whole part; the others round to their decimals. Both clamp to their range.
    if (unit == unitPx)
        static_cast<QSpinBox*>(boxes[unitPx])->setValue(int(std::min(std::trunc(value), double(Model::maxBleedPx))));
    else
        static_cast<QDoubleSpinBox*>(boxes[unit])->setValue(value);
}

// Tells alignSizeWidgets which field the user typed in, just for this one call. Outside it both
// markers are -1, so a change of resolution, bleed or unit does not trigger the aspect ratio.
void DialogProjectConfig::onSizeEdited(SizeUnit unit, SizeField field)
{
    editedUnit_ = unit;
    editedField_ = field;
    alignSizeWidgets();
    editedUnit_ = -1;
    editedField_ = -1;
}

bool DialogProjectConfig::isInputValid() const
{
    return Model::isValid(formValues());
}

// Derives every enabled and visible state from the checked unit and the crop marks. It reads no
// sizes and can be called repeatedly.
void DialogProjectConfig::toggleSizeWidgets()
{
    const SizeUnit unit = activeUnit();
    const bool crop = cropMarks();
    for (int each = unitPx; each <= unitIn; ++each) {
        const bool active = each == unit;
        // With crop marks the canvas is calculated, so the finished and safe sizes are open for
        // input; without them it is the other way round. With centimetres and crop marks on,
        // finishedWidth in centimetres is enabled, while canvasWidth and all pixel fields are not.
        for (int field = canvasWidth; field <= safeAreaHeight; ++field)
            sizeFields_[size_t(each)][size_t(field)]->setEnabled(active && (field <= canvasHeight ? !crop : crop));
        bleedBoxes_[size_t(each)]->setEnabled(active && crop);
        spineBoxes_[size_t(each)]->setEnabled(active && crop);
    }
    for (QWidget* widget : cropWidgets_)
        widget->setVisible(crop);
    // Sets this group from the crop marks alone, whatever its visibility was before.
    group_printableBuilding->setVisible(crop);
}

// Recalculates all dependent values after a change. The order matters: the aspect ratio first
// completes the edited pair, the canvas is then derived from the finished size, and only then is
// the active column converted into the others.
void DialogProjectConfig::alignSizeWidgets()
{
    const int dpi = effectiveDpi();
    // The physical limits shrink as the resolution grows. If the side limit were 3000 pixels, it
    // would be 10 inches at 300 dpi and 5 inches at 600. Text already in a field is not changed by
    // a new limit.
    centimetreValidator_->setTop(Model::maxSidePx * Model::centimetresPerInch / dpi);
    inchValidator_->setTop(double(Model::maxSidePx) / dpi);
    const SizeUnit unit = activeUnit();

    // Applies only while the user types in a size field and a ratio is known. The same ratio is
    // used for whichever pair is edited, including the safe area.
    if (button_keepAspect->isChecked() && editedField_ >= 0 && aspectRatio != 0.0) {
        const auto editedUnit = SizeUnit(editedUnit_);
        const auto edited = SizeField(editedField_);
        // Width and height are neighbours, the width first.
        const auto partner = SizeField(edited ^ 1);
        const double value = sizeValue(editedUnit, edited);
        const bool editedHeight = (edited & 1) != 0;
        // The ratio is height divided by width. For 200 by 300 it is 1.5: typing a width of 100
        // gives a height of 150, and typing a height of 150 gives a width of 100. An emptied field
        // counts as 0 and empties its partner.
        const double partnerValue = value == 0.0 ? 0.0 : editedHeight ? value / aspectRatio : value * aspectRatio;
        writeSizeValue(editedUnit, partner, partnerValue);
    }

    if (cropMarks()) {
        // The bleed is added on both sides: a finished width of 1000 pixels with a bleed of 35
        // gives a canvas of 1070. The spine does not enter into it.
        const double bleed = boxValue(bleedBoxes_, unit);
        writeSizeValue(unit, canvasWidth, sizeValue(unit, finishedWidth) + 2 * bleed);
        writeSizeValue(unit, canvasHeight, sizeValue(unit, finishedHeight) + 2 * bleed);
    }

    for (int each = unitPx; each <= unitIn; ++each) {
        if (each == unit)
            continue;
        // Each column is converted straight from the active one, never through a third, so the
        // rounding in one column does not reach another. At 300 dpi, 2 inches become 600 pixels.
        const double factor = Model::unitFactor(unit, SizeUnit(each), dpi);
        for (int field = canvasWidth; field <= safeAreaHeight; ++field)
            writeSizeValue(SizeUnit(each), SizeField(field), sizeValue(unit, SizeField(field)) * factor);
        setBoxValue(bleedBoxes_, SizeUnit(each), boxValue(bleedBoxes_, unit) * factor);
        setBoxValue(spineBoxes_, SizeUnit(each), boxValue(spineBoxes_, unit) * factor);
    }
    // A recalculation outside applyPreset means that the values may no longer match the chosen
    // preset, so the list goes back to its blank row. During applyPreset the flag keeps the chosen
    // name.
    if (!applyingPreset_)
        setPresetToCustom();
    autoEnablePressOK();
}

void DialogProjectConfig::setPresetToCustom()
{
    // Without the blocker, moving to the blank row would call applyPreset from inside the
    // recalculation.
    const QSignalBlocker block(combo_preset);
    combo_preset->setCurrentIndex(0);
}

// Lets the model change a snapshot of the form and then shows the result. If the model refuses the
// entry, the form stays untouched.
void DialogProjectConfig::applyPreset()
{
    ProjectConfigValues values = formValues();
    if (!Model::applyPreset(combo_preset->currentData().toInt(), values))
        return;
    showValues(values);
    // Set around the recalculation so that alignSizeWidgets does not clear the preset whose values
    // it is working on.
    applyingPreset_ = true;
    toggleSizeWidgets();
    alignSizeWidgets();
    applyingPreset_ = false;
}

// Takes the ratio once, at the moment the button is switched on, from the finished size with crop
// marks or from the canvas without. 1000 by 1500 gives 1.5.
void DialogProjectConfig::on_button_keepAspect_toggled()
{
    if (!button_keepAspect->isChecked()) {
        aspectRatio = 0.0;
        return;
    }
    const SizeUnit unit = activeUnit();
    const double width = sizeValue(unit, cropMarks() ? finishedWidth : canvasWidth);
    const double height = sizeValue(unit, cropMarks() ? finishedHeight : canvasHeight);
    // A ratio of 0 means that none is known. If either side is empty or 0 now, width and height
    // stay independent, and no division by zero can occur later.
    aspectRatio = width == 0.0 || height == 0.0 ? 0.0 : height / width;
}

void DialogProjectConfig::on_button_reverseWidthHeight_clicked()
{
    const SizeUnit unit = activeUnit();
    // Swaps the texts of a width field and the height field after it, not the parsed numbers, so
    // nothing is rounded.
    const auto swap = [this, unit](SizeField width) {
        QLineEdit* w = sizeFields_[unit][width];
        QLineEdit* h = sizeFields_[unit][width + 1];
        const QString widthText = w->text();
        const QSignalBlocker blockW(w);
        const QSignalBlocker blockH(h);
        w->setText(h->text());
        h->setText(widthText);
    };
    // With crop marks only the finished and safe sizes are swapped, as the recalculation below
    // derives the canvas from them.
    if (cropMarks()) {
        swap(finishedWidth);
        swap(safeAreaWidth);
    } else {
        swap(canvasWidth);
    }
    // Keeps the stored ratio in step with the swapped sides: 1.5 for 200 by 300 becomes about
    // 0.667 for 300 by 200. The check avoids dividing by 0 when no ratio is held.
    if (aspectRatio != 0.0)
        aspectRatio = 1.0 / aspectRatio;
    alignSizeWidgets();
}

void DialogProjectConfig::on_button_useCrop_toggled()
{
    // Switching crop marks on makes the present canvas the finished size with a bleed of 0, so the
    // canvas does not jump: 1000 stays 1000 + 2 * 0. Switching them off leaves the canvas as last
    // calculated, now open for input.
    if (cropMarks()) {
        const SizeUnit unit = activeUnit();
        writeSizeValue(unit, finishedWidth, sizeValue(unit, canvasWidth));
        writeSizeValue(unit, finishedHeight, sizeValue(unit, canvasHeight));
        setBoxValue(bleedBoxes_, unit, 0.0);
    }
    toggleSizeWidgets();
    // The lines above changed only the active unit; this carries the new sizes and the bleed over
    // to the other two.
    alignSizeWidgets();
}

void DialogProjectConfig::autoEnablePressOK()
{
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(isInputValid());
}

// Applies the length limit while the user edits. Text written by showValues does not pass here,
// because that method blocks the signal.
void DialogProjectConfig::on_text_description_textChanged()
{
    keepPlainTextWithin(*text_description, Model::maxDescriptionLength);
}

// Checks the values again because a dialog can be accepted by other ways than a click on the Ok
// button, whose state is only a hint. The project is written before the base class closes the
// dialog, so the caller finds it filled in.
void DialogProjectConfig::accept()
{
    if (!isInputValid())
        return;
    applyToProject();
    DialogWithThumbnail::accept();
}

// A copy gets the id of its source, while the number of pages and the cover choice are recorded
// only for a new project that is not a copy. For a copy or an existing project those two members
// keep their earlier values.
void DialogProjectConfig::applyToProject()
{
    const bool newProject = project_->id() <= 0;
    if (newProject && copySource_) {
        project_->setCopyfromId(copySource_->id());
    } else if (newProject) {
        initialPageCount = spin_initialNumberOfPages->value();
        createsCoverPage = button_createCover->isChecked();
    }
    // The team becomes the owner only when the project is created; saving the settings of an
    // existing project does not move it to another team.
    if (newProject)
        project_->setOwnerId(combo_team->currentData().toLongLong());
    Model::writeTo(formValues(), *project_);
}

/*
 * Builds the settings dialog as captioned rows in a scroll area, with the OK and Cancel row fixed
 * below it. The constructor adds the rows group by group, links the recovery interval to its check
 * box and then puts the contents into the scroll area. rotateStepOf, rotateIndexOf and
 * intervalMinutes translate between what the widgets hold and plain values. Size and position live
 * in a static record that hideEvent writes and showEvent reads, so a later dialog opens where the
 * last one was hidden.
 */
#include "ui/settings/dialog_env.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "app/app_context.h"
#include "engine/geometry/display_scale.h"
#include "ui/common/catalog_text.h"
#include "ui/common/dialog_buttons.h"
#include "ui/settings/settings_rows.h"
#include "ui/settings/shortcut_key_name.h"

namespace {

constexpr int envHintWidth = 420;
constexpr int envRotateBoxStretch = 5;
constexpr int envRotateUnitStretch = 15;
constexpr int envIntervalWidth = 50;
constexpr int envIntervalMin = 1;
constexpr int envIntervalMax = 120;
constexpr int envIntervalDefault = 15;
constexpr int envMargin = 3;
constexpr int envFirstHeightMost = 1000;
constexpr double envFirstHeightShare = 0.9;
constexpr double envFirstWidthGrowth = 1.2;
// A step's position is its row in the box, and the first one, 90, is also the fallback for an
// unknown row or step.
constexpr std::array<int, 4> envRotateSteps{90, 45, 30, 15};

// The settings catalog's texts of the dialog. The interval's lead is empty in every language: its label hides.
enum class EnvText {
    wheelDirection = 0,
    invertWheel = 1,
    rotationStep = 2,
    degrees = 3,
    title = 4,
    dragZoom = 6,
    presetZoom = 7,
    smoothZoom = 8,
    dragUpDown = 9,
    dragLeftRight = 10,
    editMode = 11,
    standardMode = 12,
    professionalMode = 13,
    onAtStartup = 19,
    showRotationBar = 26,
    enableAutoRecovery = 27,
    autoRecovery = 28,
    enableGesture = 29,
    gesture = 30,
    intervalLead = 31,
    intervalUnit = 32,
    shiftButton = 36,
    displayText = 37,
    pathIndication = 41,
    fullPath = 42,
    selectRange = 45,
    clickLayer = 46,
};
enum class EnvMainText { antialiasing = 20, navigator = 43 };
enum class EnvMessageText {
    previewSize = 10002,
    previewSmall = 10003,
    previewMedium = 10004,
    previewLarge = 10005,
    folderLayer = 11070,
    folderBlendNormal = 11071,
};

struct TEnvPlacement {
    QRect geometry;
    bool stored = false;
};

// The record is created on first use and lasts for the rest of the run. It is returned by
// reference so that callers can overwrite it.
TEnvPlacement& envPlacement()
{
    static TEnvPlacement placement;
    return placement;
}

QLabel* envLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // A caption no language gives a text takes no room.
    if (text.isEmpty())
        label->hide();
    return label;
}

QComboBox* envCombo(QWidget* parent, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->addItems(items);
    return box;
}

constexpr auto envText = catalogText<&AppContext::envSettingsText, EnvText>;
constexpr auto envMainText = catalogText<&AppContext::uiText, EnvMainText>;
constexpr auto envMessageText = catalogText<&AppContext::messageText, EnvMessageText>;

} // namespace

DialogEnv::DialogEnv(QWidget* parent) : QDialog(parent)
{
    // Has no parent yet; the scroll area takes ownership in placeInScroll.
    auto* contents = new QWidget;
    auto* rows = new QVBoxLayout(contents);
    addViewRows(*contents, *rows);
    addBehaviourRows(*contents, *rows);
    addIntervalRow(*contents, *rows);
    addEditingRows(*contents, *rows);
    rows->addStretch();
    // Needs autoSave and the interval widgets, so it runs after the rows that create them.
    linkIntervalToAutoRecovery();
    placeInScroll(contents);

    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    setWindowTitle(envText(EnvText::title));
}

void DialogEnv::addViewRows(QWidget& contents, QVBoxLayout& rows)
{
    wheelInvert = new QCheckBox(envText(EnvText::invertWheel), &contents);
    addSettingsRow(rows, envText(EnvText::wheelDirection), wheelInvert);

    // Built by hand because it holds three parts. The box and the unit share their space 5 to 15,
    // so the box gets about a quarter of it.
    auto* rotateRow = new QHBoxLayout;
    rotateStep = new QComboBox(&contents);
    for (int step : envRotateSteps)
        rotateStep->addItem(QString::number(step));
    rotateRow->addWidget(new QLabel(envText(EnvText::rotationStep), &contents), settingsCaptionStretch);
    rotateRow->addWidget(rotateStep, envRotateBoxStretch);
    rotateRow->addWidget(new QLabel(envText(EnvText::degrees), &contents), envRotateUnitStretch);
    rows.addLayout(rotateRow);

    zoomType = envCombo(&contents, {envText(EnvText::presetZoom), envText(EnvText::smoothZoom)});
    addSettingsRow(rows, envText(EnvText::dragZoom), zoomType);
    zoomDirection = envCombo(&contents, {envText(EnvText::dragUpDown), envText(EnvText::dragLeftRight)});
    addSettingsRow(rows, QString(), zoomDirection);
}

void DialogEnv::addBehaviourRows(QWidget& contents, QVBoxLayout& rows)
{
    editMode = envCombo(&contents, {envText(EnvText::standardMode), envText(EnvText::professionalMode)});
    editMode->setEnabled(false);
    addSettingsRow(rows, envText(EnvText::editMode), editMode);
    initAntiAlias = new QCheckBox(envText(EnvText::onAtStartup), &contents);
    addSettingsRow(rows, envMainText(EnvMainText::antialiasing), initAntiAlias);
    naviRotationBar = new QCheckBox(envText(EnvText::showRotationBar), &contents);
    addSettingsRow(rows, envMainText(EnvMainText::navigator), naviRotationBar);
    fullPath = new QCheckBox(envText(EnvText::fullPath), &contents);
    addSettingsRow(rows, envText(EnvText::pathIndication), fullPath);
    gesture = new QCheckBox(envText(EnvText::enableGesture), &contents);
    addSettingsRow(rows, envText(EnvText::gesture), gesture);
    autoSave = new QCheckBox(envText(EnvText::enableAutoRecovery), &contents);
    addSettingsRow(rows, envText(EnvText::autoRecovery), autoSave);
}

void DialogEnv::addIntervalRow(QWidget& contents, QVBoxLayout& rows)
{
    auto* intervalBox = new QWidget(&contents);
    auto* intervalRow = new QHBoxLayout(intervalBox);
    intervalRow->setContentsMargins(0, 0, 0, 0);
    intervalLead = envLabel(envText(EnvText::intervalLead), intervalBox);
    interval = new QLineEdit(intervalBox);
    interval->setFixedWidth(envIntervalWidth);
    interval->setAlignment(Qt::AlignRight);
    interval->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The validator stops typed text that cannot become a number from 1 to 120, but the field can
    // still be empty while it is edited, which intervalMinutes allows for. The field owns the
    // validator.
    interval->setValidator(new QIntValidator(envIntervalMin, envIntervalMax, interval));
    intervalUnit = envLabel(envText(EnvText::intervalUnit), intervalBox);
    intervalRow->addWidget(intervalLead);
    intervalRow->addWidget(interval);
    intervalRow->addWidget(intervalUnit);
    addSettingsRow(rows, QString(), intervalBox);
}

void DialogEnv::addEditingRows(QWidget& contents, QVBoxLayout& rows)
{
    supportButtonText = new QCheckBox(envText(EnvText::displayText), &contents);
    addSettingsRow(rows, envText(EnvText::shiftButton), supportButtonText);
    quickSelect = new QCheckBox(envText(EnvText::clickLayer).arg(modifierKeyName(Qt::ControlModifier)), &contents);
    addSettingsRow(rows, envText(EnvText::selectRange), quickSelect);
    textPreviewSize = new QComboBox(&contents);
    // Each size carries its number as item data, so a reader need not depend on the row or the
    // translated text.
    textPreviewSize->addItem(envMessageText(EnvMessageText::previewSmall), 50);
    textPreviewSize->addItem(envMessageText(EnvMessageText::previewMedium), 75);
    textPreviewSize->addItem(envMessageText(EnvMessageText::previewLarge), 100);
    addSettingsRow(rows, envMessageText(EnvMessageText::previewSize), textPreviewSize);
    folderBlendNormal = new QCheckBox(envMessageText(EnvMessageText::folderBlendNormal), &contents);
    addSettingsRow(rows, envMessageText(EnvMessageText::folderLayer), folderBlendNormal);
}

void DialogEnv::linkIntervalToAutoRecovery()
{
    // The interval means something only while auto recovery is on.
    for (QWidget* part :
         {static_cast<QWidget*>(interval), static_cast<QWidget*>(intervalLead), static_cast<QWidget*>(intervalUnit)}) {
        // Unlike clicked, toggled also fires when code changes the check mark, so the three parts
        // stay in step when the dialog is filled.
        connect(autoSave, &QCheckBox::toggled, part, &QWidget::setEnabled);
        // Sets the starting state, as toggled reports only later changes.
        part->setEnabled(autoSave->isChecked());
    }
}

void DialogEnv::placeInScroll(QWidget* contents)
{
    scroll = new QScrollArea(this);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("border:0"));
    // The contents take the width of the area, which matters because the horizontal bar is off.
    scroll->setWidgetResizable(true);
    scroll->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(contents);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(envMargin, envMargin, envMargin, envMargin);
    layout->addWidget(scroll);
    addOkCancelRow(*this, *layout);
}

// At a scale of 1.5 the width is 630. The height of 1 leaves the real height to the layout's
// minimum and to showEvent.
QSize DialogEnv::sizeHint() const
{
    return QSize(int(envHintWidth * tolv::uiScale()), 1);
}

// Gives 90 for an index outside 0 to 3, such as the -1 of a box with no selection.
int DialogEnv::rotateStepOf(int index)
{
    return index >= 0 && index < int(envRotateSteps.size()) ? envRotateSteps[std::size_t(index)] : envRotateSteps[0];
}

// The inverse of rotateStepOf: 30 gives row 2, and a step not in the list, say 20, gives row 0 and
// so reads back as 90.
int DialogEnv::rotateIndexOf(int step)
{
    const auto found = std::find(envRotateSteps.begin(), envRotateSteps.end(), step);
    return found == envRotateSteps.end() ? 0 : int(found - envRotateSteps.begin());
}

// Reads the field as a decimal number; an empty field does not parse and gives 15.
int DialogEnv::intervalMinutes() const
{
    bool ok = false;
    const int minutes = interval->text().toInt(&ok, 10);
    return ok ? minutes : envIntervalDefault;
}

// With stored false again, the next show takes the first-time size and position.
void DialogEnv::resetMemory()
{
    envPlacement() = TEnvPlacement();
}

void DialogEnv::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const TEnvPlacement& placement = envPlacement();
    if (placement.stored) {
        resize(placement.geometry.size());
        scroll->adjustSize();
        move(placement.geometry.topLeft());
        return;
    }
    // Without a main window there is nothing to measure or centre on, and the dialog keeps the
    // size it has.
    const QWidget* main = mainWindow_;
    if (!main)
        return;
    // Nine tenths of the main window's height, at most 1000: a height of 1000 gives 900, while
    // 1200 would give 1080 and is cut to 1000.
    const int height = std::min(envFirstHeightMost, int(envFirstHeightShare * main->height()));
    resize(int(envFirstWidthGrowth * width()), height);
    scroll->adjustSize();
    // frameGeometry includes the title bar and borders, and move places the frame's corner, so the
    // window is centred with its frame.
    QRect frame = frameGeometry();
    frame.moveCenter(main->geometry().center());
    move(frame.topLeft());
}

void DialogEnv::hideEvent(QHideEvent* event)
{
    TEnvPlacement& placement = envPlacement();
    // pos counts the window frame and size does not, which matches move and resize in showEvent.
    // The rectangle from geometry() would shift the dialog by the frame each time it is reopened.
    placement.geometry = QRect(pos(), size());
    placement.stored = true;
    QDialog::hideEvent(event);
}

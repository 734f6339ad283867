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
#include "ui/common/dialog_buttons.h"
#include "ui/settings/settings_rows.h"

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
constexpr std::array<int, 4> envRotateSteps{90, 45, 30, 15};

struct TEnvPlacement {
    QRect geometry;
    bool stored = false;
};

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

} // namespace

DialogEnv::DialogEnv(QWidget* parent) : QDialog(parent)
{
    const AppContext& texts = AppContext::instance();
    const auto env = [&texts](int id) { return texts.envSettingsText(id); };

    auto* contents = new QWidget;
    auto* rows = new QVBoxLayout(contents);

    wheelInvert = new QCheckBox(env(1), contents);
    addSettingsRow(*rows, env(0), wheelInvert);

    auto* rotateRow = new QHBoxLayout;
    rotateStep = new QComboBox(contents);
    for (int step : envRotateSteps)
        rotateStep->addItem(QString::number(step));
    rotateRow->addWidget(new QLabel(env(2), contents), settingsCaptionStretch);
    rotateRow->addWidget(rotateStep, envRotateBoxStretch);
    rotateRow->addWidget(new QLabel(env(3), contents), envRotateUnitStretch);
    rows->addLayout(rotateRow);

    zoomType = envCombo(contents, {env(7), env(8)});
    addSettingsRow(*rows, env(6), zoomType);
    zoomDirection = envCombo(contents, {env(9), env(10)});
    addSettingsRow(*rows, QString(), zoomDirection);
    editMode = envCombo(contents, {env(12), env(13)});
    editMode->setEnabled(false);
    addSettingsRow(*rows, env(11), editMode);
    initAntiAlias = new QCheckBox(env(19), contents);
    addSettingsRow(*rows, texts.uiText(20), initAntiAlias);
    naviRotationBar = new QCheckBox(env(26), contents);
    addSettingsRow(*rows, texts.uiText(43), naviRotationBar);
    fullPath = new QCheckBox(env(42), contents);
    addSettingsRow(*rows, env(41), fullPath);
    gesture = new QCheckBox(env(29), contents);
    addSettingsRow(*rows, env(30), gesture);
    autoSave = new QCheckBox(env(27), contents);
    addSettingsRow(*rows, env(28), autoSave);

    auto* intervalBox = new QWidget(contents);
    auto* intervalRow = new QHBoxLayout(intervalBox);
    intervalRow->setContentsMargins(0, 0, 0, 0);
    intervalLead = envLabel(env(31), intervalBox);
    interval = new QLineEdit(intervalBox);
    interval->setFixedWidth(envIntervalWidth);
    interval->setAlignment(Qt::AlignRight);
    interval->setAttribute(Qt::WA_InputMethodEnabled, false);
    interval->setValidator(new QIntValidator(envIntervalMin, envIntervalMax, interval));
    intervalUnit = envLabel(env(32), intervalBox);
    intervalRow->addWidget(intervalLead);
    intervalRow->addWidget(interval);
    intervalRow->addWidget(intervalUnit);
    addSettingsRow(*rows, QString(), intervalBox);

    supportButtonText = new QCheckBox(env(37), contents);
    addSettingsRow(*rows, env(36), supportButtonText);
    quickSelect = new QCheckBox(env(46).arg(QStringLiteral("Ctrl")), contents);
    addSettingsRow(*rows, env(45), quickSelect);
    textPreviewSize = new QComboBox(contents);
    textPreviewSize->addItem(texts.messageText(10003), 50);
    textPreviewSize->addItem(texts.messageText(10004), 75);
    textPreviewSize->addItem(texts.messageText(10005), 100);
    addSettingsRow(*rows, texts.messageText(10002), textPreviewSize);
    folderBlendNormal = new QCheckBox(texts.messageText(11071), contents);
    addSettingsRow(*rows, texts.messageText(11070), folderBlendNormal);
    rows->addStretch();

    // The interval means something only while auto recovery is on.
    for (QWidget* part :
         {static_cast<QWidget*>(interval), static_cast<QWidget*>(intervalLead), static_cast<QWidget*>(intervalUnit)}) {
        connect(autoSave, &QCheckBox::toggled, part, &QWidget::setEnabled);
        part->setEnabled(autoSave->isChecked());
    }

    scroll = new QScrollArea(this);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("border:0"));
    scroll->setWidgetResizable(true);
    scroll->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(contents);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(envMargin, envMargin, envMargin, envMargin);
    layout->addWidget(scroll);
    addOkCancelRow(*this, *layout);

    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    setWindowTitle(env(4));
}

QSize DialogEnv::sizeHint() const
{
    return QSize(int(envHintWidth * tolv::uiScale()), 1);
}

int DialogEnv::rotateStepOf(int index)
{
    return index >= 0 && index < int(envRotateSteps.size()) ? envRotateSteps[std::size_t(index)] : envRotateSteps[0];
}

int DialogEnv::rotateIndexOf(int step)
{
    const auto found = std::find(envRotateSteps.begin(), envRotateSteps.end(), step);
    return found == envRotateSteps.end() ? 0 : int(found - envRotateSteps.begin());
}

int DialogEnv::intervalMinutes() const
{
    bool ok = false;
    const int minutes = interval->text().toInt(&ok, 10);
    return ok ? minutes : envIntervalDefault;
}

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
    const QWidget* main = AppContext::instance().mainWindow;
    if (!main)
        return;
    const int height = std::min(envFirstHeightMost, int(envFirstHeightShare * main->height()));
    resize(int(envFirstWidthGrowth * width()), height);
    scroll->adjustSize();
    QRect frame = frameGeometry();
    frame.moveCenter(main->geometry().center());
    move(frame.topLeft());
}

void DialogEnv::hideEvent(QHideEvent* event)
{
    TEnvPlacement& placement = envPlacement();
    placement.geometry = QRect(pos(), size());
    placement.stored = true;
    QDialog::hideEvent(event);
}

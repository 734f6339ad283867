/*
 * Edits a colour management state in place: each setting slot writes to state_, some then rebuild
 * the transforms, and all have the opener redraw through refresh. loadFrom goes the other way and
 * copies a state into the widgets; it runs again after a profile change. Without a state the
 * setting slots return at once. cmsSettingsDiffer compares two states, for instance one from
 * before the dialog with one from after it.
 */
#include "ui/settings/dialog_cms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/colour/color_management.h"
#include "engine/files/file_paths.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/common/catalog_text.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_placement.h"

namespace {

constexpr int cmsMargin = 8;
constexpr int cmsWidestName = 370;
constexpr int cmsVisibleItems = 30;
constexpr int cmsHintWidth = 400;
constexpr int cmsHintHeight = 1;

constexpr auto cmsPlacement = placementOf<DialogCMS>;

// An empty slot shows the same dashes as the row of the profile box that empties it.
QString cmsSlotText(const std::string& description)
{
    return description.empty() ? QStringLiteral("-----") : QString::fromStdString(description);
}

QLabel* cmsNameLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setMaximumWidth(cmsWidestName);
    return label;
}

// Rows 0 and 1 are fixed, so names[0] is at row 2. chooseProfile counts on this offset, and
// another fixed row here would need a change there too.
QComboBox* cmsProfileBox(QWidget* parent, const QString& prompt, const std::vector<std::string>& names)
{
    auto* box = new QComboBox(parent);
    box->addItem(QStringLiteral("[ ") + prompt + QStringLiteral(" ]"));
    box->addItem(QStringLiteral("-----"));
    for (const std::string& name : names)
        box->addItem(QString::fromStdString(name));
    box->setMaximumWidth(cmsWidestName);
    box->setMaxVisibleItems(cmsVisibleItems);
    return box;
}

// The colour settings' block of the miscellaneous texts.
enum class CmsMiscText {
    title = 800,
    activate = 801,
    softProof = 802,
    rgbProfile = 803,
    cmykProfile = 804,
    selectRgbProfile = 805,
    selectCmykProfile = 806,
    displayProfile = 807,
    renderingIntent = 808,
    perceptual = 809,
    saturation = 810,
    relativeColorimetric = 811,
    absoluteColorimetric = 812,
    blackPointCompensation = 813,
    openProfileFolder = 814,
    calibrateNotice = 815,
    useMonitorProfile = 816,
};
constexpr auto cmsMiscText = catalogText<&AppContext::miscText, CmsMiscText>;

} // namespace

// Keeps a reference to the profile lists, not a copy, so they must outlive the dialog. The widgets
// do not show the state until loadFrom is called.
DialogCMS::DialogCMS(const tolv::TColorProfileList& profiles, tolv::CColorManagement* state, QWidget* parent)
    : DialogPlacedBase(cmsPlacement(), parent), profiles_(profiles), state_(state)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(cmsMargin, cmsMargin, cmsMargin, cmsMargin);

    activate = new QCheckBox(cmsMiscText(CmsMiscText::activate), this);
    softProof = new QCheckBox(cmsMiscText(CmsMiscText::softProof), this);
    layout->addWidget(activate);
    layout->addWidget(softProof);

    // The name and box come in as references to the member pointers, so the widgets made here end
    // up in rgbName and rgbBox, or cmykName and cmykBox.
    const auto addProfileGroup = [&](CmsMiscText titleId, QLabel*& name, QComboBox*& box, CmsMiscText promptId,
                                     const std::vector<std::string>& names) {
        auto* group = new QGroupBox(cmsMiscText(titleId), this);
        auto* rows = new QVBoxLayout(group);
        name = cmsNameLabel(group);
        box = cmsProfileBox(group, cmsMiscText(promptId), names);
        rows->addWidget(name);
        rows->addWidget(box);
        layout->addWidget(group);
    };
    addProfileGroup(CmsMiscText::rgbProfile, rgbName, rgbBox, CmsMiscText::selectRgbProfile, profiles.rgbNames);
    addProfileGroup(CmsMiscText::cmykProfile, cmykName, cmykBox, CmsMiscText::selectCmykProfile, profiles.cmykNames);

    auto* display = new QGroupBox(cmsMiscText(CmsMiscText::displayProfile), this);
    auto* displayRows = new QVBoxLayout(display);
    monitorName = cmsNameLabel(display);
    useMonitor = new QCheckBox(cmsMiscText(CmsMiscText::useMonitorProfile), display);
    displayRows->addWidget(monitorName);
    displayRows->addWidget(useMonitor);
    layout->addWidget(display);

    folderButton = new QPushButton(cmsMiscText(CmsMiscText::openProfileFolder), this);
    folderButton->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(folderButton);

    auto* intentRow = new QHBoxLayout;
    intentBox = new QComboBox(this);
    // The row number is itself the intent: onComboIntent passes it to setIntent, and loadFrom
    // selects the row getIntent gives. Reordering the items would change what is set.
    intentBox->addItems({cmsMiscText(CmsMiscText::perceptual), cmsMiscText(CmsMiscText::saturation),
                         cmsMiscText(CmsMiscText::relativeColorimetric),
                         cmsMiscText(CmsMiscText::absoluteColorimetric)});
    intentRow->addWidget(new QLabel(cmsMiscText(CmsMiscText::renderingIntent), this));
    intentRow->addWidget(intentBox);
    layout->addLayout(intentRow);
    blackPoint = new QCheckBox(cmsMiscText(CmsMiscText::blackPointCompensation), this);
    layout->addWidget(blackPoint);

    addOkCancelRow(*this, *layout);

    // The clicked and activated signals come from the user's actions, not from setChecked or
    // setCurrentIndex, so loadFrom can fill the widgets without starting the slots.
    connect(activate, &QCheckBox::clicked, this, &DialogCMS::onEnabled);
    connect(softProof, &QCheckBox::clicked, this, &DialogCMS::onProof);
    connect(rgbBox, &QComboBox::activated, this, &DialogCMS::onComboRGB);
    connect(cmykBox, &QComboBox::activated, this, &DialogCMS::onComboCMYK);
    connect(useMonitor, &QCheckBox::clicked, this, &DialogCMS::onCheckMonitor);
    connect(folderButton, &QPushButton::clicked, this, &DialogCMS::onICCFolder);
    connect(intentBox, &QComboBox::activated, this, &DialogCMS::onComboIntent);
    connect(blackPoint, &QCheckBox::clicked, this, &DialogCMS::onBlackPoint);

    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    setWindowTitle(cmsMiscText(CmsMiscText::title));
}

QSize DialogCMS::sizeHint() const
{
    return QSize(cmsHintWidth, cmsHintHeight);
}

// Reads from its argument, which need not be state_. The two profile boxes keep their rows; the
// labels above them tell what the slots hold.
void DialogCMS::loadFrom(tolv::CColorManagement& state)
{
    activate->setChecked(state.isEnabled());
    activate->setEnabled(state.hasDisplayTransform());
    softProof->setChecked(state.isCmykView());
    // Proofing needs both a state able to do it and colour management switched on;
    // updateProofEnabled applies the same rule to state_.
    softProof->setEnabled(state.canSoftProof() && state.isEnabled());
    rgbName->setText(cmsSlotText(state.getRgbProfileName()));
    cmykName->setText(cmsSlotText(state.getCmykProfileName()));
    monitorName->setText(cmsSlotText(state.getMonitorProfileName()));
    if (state_) {
        useMonitor->setEnabled(!state.chosenMonitorProfileBytes().empty());
        useMonitor->setChecked(state.getUseChosenMonitorProfile());
    }
    intentBox->setCurrentIndex(state.getIntent());
    blackPoint->setChecked(state.getBlackPointCompensation());
}

void DialogCMS::refreshDisplay()
{
    const tolv::CWaitCursorScope wait;
    if (refresh)
        refresh();
}

void DialogCMS::updateProofEnabled()
{
    softProof->setEnabled(state_ && state_->canSoftProof() && state_->isEnabled());
}

void DialogCMS::onEnabled(bool on)
{
    if (!state_)
        return;
    state_->setEnabled(on);
    refreshDisplay();
    // The proof box depends on isEnabled, so it is updated after the state has changed.
    updateProofEnabled();
}

void DialogCMS::onProof(bool on)
{
    if (!state_)
        return;
    state_->setCmykView(on);
    refreshDisplay();
}

// Leaves the slot untouched when there is no state, on the prompt row, for an index beyond the
// list or for a file that is gone. Otherwise the slot is set or emptied, and the transforms, the
// display and the widgets follow.
void DialogCMS::chooseProfile(int slot, int index, const std::vector<std::u16string>& paths)
{
    if (!state_ || index <= 0)
        return;
    if (index == 1) {
        state_->clearProfile(slot);
    } else {
        // Row 2 is entry 0. With three paths, row 4 takes entry 2, while row 5 would give entry 3
        // and end at the check below.
        const std::size_t entry = std::size_t(index - 2);
        if (entry >= paths.size())
            return;
        QFile file(QString::fromStdU16String(paths[entry]));
        // A profile that went away since start-up is ignored.
        if (!file.exists())
            return;
        // Opened only as a regular file: a FIFO put in its place would keep the open waiting for ever.
        QByteArray bytes;
        // If the open fails or the file exceeds the limit, bytes stays empty and goes to
        // setProfile like that, so the old profile is not kept.
        if (tolv::openRegularFileRead(file) && file.size() <= qint64(tolv::colorProfileMaxBytes))
            bytes = file.readAll();
        // Empty or no profile at all: the slot stays empty, as with "-----".
        if (!state_->setProfile(slot, reinterpret_cast<const uint8_t*>(bytes.constData()), std::size_t(bytes.size())))
            state_->clearProfile(slot);
    }
    // The transforms come first, since the redraw has to show the new profile. loadFrom follows
    // because the names and the proof box can change with the slot.
    state_->rebuildTransforms();
    refreshDisplay();
    loadFrom(*state_);
}

void DialogCMS::onComboRGB(int index)
{
    chooseProfile(tolv::CColorManagement::slotRgb, index, profiles_.rgbPaths);
}

void DialogCMS::onComboCMYK(int index)
{
    chooseProfile(tolv::CColorManagement::slotCmyk, index, profiles_.cmykPaths);
}

void DialogCMS::onCheckMonitor(bool on)
{
    if (!state_)
        return;
    state_->setUseChosenMonitorProfile(on);
    // The name is read again after the switch, since it can now be another profile's.
    monitorName->setText(cmsSlotText(state_->getMonitorProfileName()));
    refreshDisplay();
}

void DialogCMS::onICCFolder(bool)
{
    const tolv::CWaitCursorScope wait;
    if (openProfileFolder)
        openProfileFolder();
}

void DialogCMS::onComboIntent(int index)
{
    if (!state_)
        return;
    state_->setIntent(index);
    state_->rebuildTransforms();
    refreshDisplay();
}

void DialogCMS::onBlackPoint(bool on)
{
    if (!state_)
        return;
    state_->setBlackPointCompensation(on);
    state_->rebuildTransforms();
    refreshDisplay();
}

void DialogCMS::resetMemory()
{
    cmsPlacement() = TDialogPlacement();
}

// Warns each time the dialog is shown while its state has no monitor profile. The base class takes
// the event first.
void DialogCMS::showEvent(QShowEvent* event)
{
    DialogPlacedBase::showEvent(event);
    if (state_ && !state_->hasMonitorProfile())
        showCanvasWarning(this, cmsMiscText(CmsMiscText::calibrateNotice));
}

// Compares profiles by their bytes, not their names, so two with the same description but other
// contents count as different. The byte comparisons come last and run only if all the simple
// values are equal.
bool cmsSettingsDiffer(const tolv::CColorManagement& a, const tolv::CColorManagement& b)
{
    return a.isEnabled() != b.isEnabled() || a.isCmykView() != b.isCmykView() || a.getIntent() != b.getIntent()
        || a.getBlackPointCompensation() != b.getBlackPointCompensation()
        || a.getUseChosenMonitorProfile() != b.getUseChosenMonitorProfile()
        || a.chosenMonitorProfileBytes() != b.chosenMonitorProfileBytes()
        || a.cmykProfileBytes() != b.cmykProfileBytes() || a.rgbProfileBytes() != b.rgbProfileBytes();
}

/*
 * Shows the settings dialogs and carries their values to and from three stores: the engine's
 * settings, the QSettings file and the pen options. The environment and brush dialogs are filled
 * from the current values and write back after being accepted, so cancelling them leaves the
 * stores alone. The colour management dialog works differently: it gets the page's own state, and
 * a backup taken beforehand is copied back on cancel.
 */
#include "ui/shell/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QLineEdit>
#include <QSettings>
#include <QUrl>

#include <algorithm>

#include "app/settings/options.h"
#include "engine/colour/color_management.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/redud_state.h"
#include "ui/brush/widget_brush_gamma.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/widget_navi.h"
#include "ui/settings/dialog_cms.h"
#include "ui/settings/dialog_env.h"
#include "ui/settings/dialog_env_brush.h"
#include "ui/shell/window_groups.h"

namespace {

// Combo box positions. In both boxes index 1 means on, and any other index is read back as off.
constexpr int envProfessionalIndex = 1;
constexpr int envEyedropperIndex = 1;

} // namespace

// The window's own environment switches live in Config.ini for the run: the canvases, the navigator and
// auto recovery read them from there.
void MainWindow::onFileEnv()
{
    if (!isCommandAllowed(ActionId::FileEnv, &MainWindow::onFileMenu))
        return;
    tolv::TMangaSettings& engine = *tolv::CMangaEngine::instance().settings();
    QSettings& config = *settings_;
    // A copy of the options as they stand before the dialog, used to fill the fields; new values
    // go through config, not through o.
    const TOptions o = readOptions(config);

    DialogEnv dialog;
    dialog.setMainWindow(this);
    dialog.wheelInvert->setChecked(engine.invertWheelZoom != 0);
    dialog.rotateStep->setCurrentIndex(DialogEnv::rotateIndexOf(engine.rotateStep));
    dialog.zoomType->setCurrentIndex(engine.zoomType);
    dialog.zoomDirection->setCurrentIndex(engine.zoomDirection);
    dialog.editMode->setCurrentIndex(isProfessionalMode() ? envProfessionalIndex : 0);
    dialog.initAntiAlias->setChecked(o.initAA);
    dialog.naviRotationBar->setChecked(o.showNaviRot);
    dialog.fullPath->setChecked(o.fullPath);
    dialog.gesture->setChecked(o.gesture);
    dialog.autoSave->setChecked(o.autoSave);
    dialog.interval->setText(QString::number(o.autoSaveInterval));
    dialog.supportButtonText->setChecked(o.keyboardSupportButtonText);
    dialog.quickSelect->setChecked(o.quickSelect);
    // findData gives -1 for a stored size the list does not have; max turns that into 0, so the
    // first entry is shown, and accepting the dialog then stores that entry's value.
    dialog.textPreviewSize->setCurrentIndex(std::max(0, dialog.textPreviewSize->findData(o.textPreviewMag)));
    dialog.folderBlendNormal->setChecked(engine.defaultLayerFolderBlend != 0);
    if (!groups_->commandHost.runCommandDialog(dialog))
        return;

    engine.invertWheelZoom = dialog.wheelInvert->isChecked() ? 1 : 0;
    engine.rotateStep = DialogEnv::rotateStepOf(dialog.rotateStep->currentIndex());
    engine.zoomType = dialog.zoomType->currentIndex();
    engine.zoomDirection = dialog.zoomDirection->currentIndex();
    // Goes through the setter because the mode also shows or hides the layer actions and bit depth
    // buttons that depend on it.
    setProfessionalMode(dialog.editMode->currentIndex() == envProfessionalIndex);
    config.setValue(QStringLiteral("env/initAA"), dialog.initAntiAlias->isChecked());
    config.setValue(QStringLiteral("env/showNaviRot"), dialog.naviRotationBar->isChecked());
    config.setValue(QStringLiteral("env/fullPath"), dialog.fullPath->isChecked());
    config.setValue(QStringLiteral("env/gesture"), dialog.gesture->isChecked());
    const bool buttonText = dialog.supportButtonText->isChecked();
    config.setValue(QStringLiteral("env/keyboardSupportButtonText"), buttonText);
    // The bar may not exist; the stored value above is kept either way. An existing bar changes at
    // once and is resized, since its buttons' text affects the room it needs.
    if (keyboardSupportBar) {
        keyboardSupportBar->setButtonTextVisible(buttonText);
        keyboardSupportBar->adjustSize();
    }
    config.setValue(QStringLiteral("env/autoSave"), dialog.autoSave->isChecked());
    // The validator lets 0 and up to 999 through on the way to a number; the timer takes 1 to 120.
    config.setValue(
        QStringLiteral("env/autoSaveInterval"),
        std::clamp(dialog.intervalMinutes(), OptionLimits::autoSaveIntervalMin, OptionLimits::autoSaveIntervalMax));
    config.setValue(QStringLiteral("env/quickSelect"), dialog.quickSelect->isChecked());
    config.setValue(QStringLiteral("env/textPreviewMag"), dialog.textPreviewSize->currentData().toInt());
    engine.defaultLayerFolderBlend = dialog.folderBlendNormal->isChecked() ? 1 : 0;
    // Must follow the write of env/showNaviRot, because the navigator reads that switch from the
    // settings when it updates.
    if (groups_->panels.naviPanel)
        groups_->panels.naviPanel->updateRotationControl();
}

void MainWindow::onFileEnvBrush()
{
    if (!isCommandAllowed(ActionId::FileEnvBrush, &MainWindow::onFileMenu))
        return;
    tolv::TMangaSettings& engine = *tolv::CMangaEngine::instance().settings();
    tolv::CMangaRedudState& paint = *tolv::CMangaEngine::instance().redudState();
    QSettings& config = *settings_;
    const TOptions o = readOptions(config);

    // A reference, so the assignments after the dialog change the window's pen options directly,
    // without a config write here.
    TPenOptions& pen = groups_->options.penOptions();
    DialogEnvBrush dialog;
    dialog.coordinateSource->setCurrentIndex(pen.brushCoordinateMode);
    dialog.nativePressure->setChecked(o.enableNativePressure);
    dialog.tabletAndMouse->setChecked(o.triggerMouseOnTablet);
    dialog.ignoreTablet->setChecked(pen.ignoreTabletEvent);
    dialog.tabletMaker->setChecked(pen.penTailIgnored);
    // Setting gamma alone does not repaint the curve, hence the redraw. The edited value is read
    // back from the same field on acceptance.
    dialog.pressureCurve->gamma = paint.pressureGamma;
    dialog.pressureCurve->redraw();
    dialog.rightButton->setCurrentIndex(engine.rightButtonEyedropper ? envEyedropperIndex : 0);
    if (!groups_->commandHost.runCommandDialog(dialog))
        return;

    pen.brushCoordinateMode = dialog.coordinateSource->currentIndex();
    config.setValue(QStringLiteral("env/enableNativePressure"), dialog.nativePressure->isChecked());
    config.setValue(QStringLiteral("env/triggerMouseOnTablet"), dialog.tabletAndMouse->isChecked());
    pen.ignoreTabletEvent = dialog.ignoreTablet->isChecked();
    engine.rightButtonEyedropper = dialog.rightButton->currentIndex() == envEyedropperIndex ? 1 : 0;
    pen.penTailIgnored = dialog.tabletMaker->isChecked();
    // The inverse of the tail switch: ticking the box gives penTailIgnored true and smoothing 0,
    // clearing it gives false and 1. It has to come after the assignment above, whose new value it
    // reads.
    paint.tabletSmoothingAlways = pen.penTailIgnored ? 0 : 1;
    paint.pressureGamma = dialog.pressureCurve->gamma;
}

void MainWindow::onViewCMSSettings()
{
    WidgetChild* child = currentChild();
    if (!child)
        return;
    // A reference to the page's own settings, not a copy. The dialog receives its address, so what
    // it changes there is already in the page while it is open.
    tolv::CColorManagement& state = child->page().colourManagementToEdit();
    tolv::CColorManagement backup;
    // Taken before the dialog can touch the state; it serves both to restore the profiles on
    // cancel and to tell whether accepting changed anything.
    backup.copyProfiles(state);

    DialogCMS dialog(*groups_->canvasHost.colorProfiles(), &state);
    // Lets the dialog have the page show the settings being edited before they are accepted.
    dialog.refresh = [child] { child->page().showColourSettingsEdit(); };
    dialog.openProfileFolder = [this] {
        // Only ever a local folder.
        const QUrl folder = QUrl::fromLocalFile(QDir(folderPaths.dataFolder).filePath(QStringLiteral("icc_profile")));
        // A folder opener set in the hooks replaces the desktop's own.
        if (hooks_.folderOpener)
            hooks_.folderOpener(folder);
        else
            QDesktopServices::openUrl(folder);
    };
    dialog.loadFrom(state);
    // Only a real change asks to save the document.
    bool changed = false;
    if (groups_->commandHost.runCommandDialog(dialog)) {
        // Compared with the backup rather than tracked per click: picking another profile and then
        // the first one again leaves no difference, so changed is false.
        changed = cmsSettingsDiffer(state, backup);
        settings_->setValue(QStringLiteral("env/useMonitorProfile"), dialog.useMonitor->isChecked());
    } else {
        // Undoes the edits made in place; changed stays false.
        state.copyProfiles(backup);
    }
    // Runs after accepting and cancelling alike, once the state holds its final values, to end the
    // edit that the refresh callback may have shown.
    child->page().finishColourSettingsEdit(changed);
}

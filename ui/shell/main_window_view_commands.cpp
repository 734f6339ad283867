/*
 * Handles the View menu: its entry states, the grid, comic guide, background, colour management
 * and onion skin. The pixel grid and grid spacing are written to the engine's shared settings,
 * while the other switches change the current document. A command typically changes the stored
 * value first, then repaints the canvas or asks refreshViews for the affected panels. onViewMenu
 * derives the entry states, and several handlers pass it to isCommandAllowed before acting. The
 * onion commands share runOnionSwitch and runOnionStep, and the two colour commands end in
 * refreshColorDisplay.
 */
#include "ui/shell/main_window.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <cmath>

#include "engine/base/wait_cursor.h"
#include "engine/colour/color_management.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/document/manga_engine.h"
#include "engine/history/manga_undo.h"
#include "engine/page/manga_settings.h"
#include "engine/page/refresh_flag.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/widget_child.h"
#include "app/app_context.h"
#include "app/shortcut_name.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/dialogs/dialog_comic_guide.h"
#include "ui/dialogs/dialog_grid.h"
#include "ui/dialogs/dialog_onion_play.h"
#include "ui/panels/dialog_bg_color.h"
#include "ui/shell/main_window_ui.h"

namespace {

// What an onion-skin switch changes: the canvas and the navigator; with a new frame, the layers too.
constexpr tolv::RefreshFlags viewOnionRefresh = tolv::RefreshFlag::CHILD_R | tolv::RefreshFlag::NAVI_R;
// The layer panel's mark as well as the canvas: the background colour, kept with the document.
constexpr tolv::RefreshFlags viewBackgroundRefresh = tolv::RefreshFlag::NAVI_R;
// Colour management changes every colour shown: canvas, navigator and colour panel.
constexpr tolv::RefreshFlags viewColourDisplayRefresh =
    tolv::RefreshFlag::COLOR | tolv::RefreshFlag::NAVI_R | tolv::RefreshFlag::CHILD_R;
// Used with the 'g' format, which drops trailing zeros: 2.5 shows as 2.5, and 0.1234567 as
// 0.123457.
constexpr int viewGridSignificantDigits = 6;
// The canvas grows or shrinks to the comic page about its centre.
constexpr int32_t viewComicAnchorCentre = 4;

// The onion skin's frames: the top-level layers, bottom first, and the place of the active layer's.
struct TOnionFrames {
    // Maps a frame's place to its layer index in the document, the number setActiveLayer takes.
    std::vector<int32_t> layers;
    // A place in layers, not a layer index. A negative value means no frame is known for the
    // active layer, and runOnionStep then does nothing.
    int32_t current = -1;
};

// Reads the list and the place together, so that the place fits this list. The result is a
// snapshot: take a new one after layers change.
TOnionFrames onionFramesOf(const tolv::CMangaDocument& document)
{
    TOnionFrames frames;
    frames.layers = document.animation.listFrames();
    frames.current = document.animation.frameOfLayer(document.getActiveIndex());
    return frames;
}

} // namespace

// First disables the entries that depend on a document, then enables those the current canvas
// supports. With no canvas they stay disabled and keep their earlier check marks, apart from the
// guides, whose mark comes from the settings at the end.
void MainWindow::onViewMenu()
{
    const TCommandScope command(*this, __func__);
    for (ActionId name :
         {ActionId::ViewZoomIn, ActionId::ViewZoomOut, ActionId::ViewZoomAdjust, ActionId::ViewZoom100, ActionId::ViewZoom200,
          ActionId::ViewFlip, ActionId::ViewFlipInit, ActionId::ViewRight, ActionId::ViewLeft, ActionId::ViewCMS,
          ActionId::ViewCMSProof, ActionId::ViewCMSSettings, ActionId::ViewTrans, ActionId::ViewBG, ActionId::ViewGuides,
          ActionId::ViewComicShow, ActionId::ViewComicSettings, ActionId::ViewOnion, ActionId::ViewOnionBase,
          ActionId::ViewOnionNextPrev, ActionId::ViewOnionPlay, ActionId::ViewOnionUpper, ActionId::ViewOnionLower})
        ui->action(name)->setEnabled(false);
    // setChecked emits toggled but not triggered, so refreshing a mark does not run a command
    // connected to triggered.
    const auto set = [this](ActionId name, bool enabled, bool checked) {
        QAction* entry = ui->action(name);
        entry->setEnabled(enabled);
        entry->setChecked(checked);
    };
    if (WidgetChild* child = currentChild()) {
        const tolv::CMangaView& view = *child->canvas.view;
        tolv::CMangaDocument& document = *child->canvas.document;
        for (ActionId name : {ActionId::ViewZoomIn, ActionId::ViewZoomOut, ActionId::ViewZoomAdjust, ActionId::ViewRight,
                                 ActionId::ViewLeft, ActionId::ViewComicSettings, ActionId::ViewCMSSettings})
            ui->action(name)->setEnabled(true);
        // An exact comparison: at a zoom of 1.0 the 100% entry is disabled, while at 1.001 it is
        // still offered.
        ui->action(ActionId::ViewZoom100)->setEnabled(view.transform.zoom != 1.0);
        ui->action(ActionId::ViewZoom200)->setEnabled(view.transform.zoom != 2.0);
        const bool mirrored = view.transform.isMirrored();
        set(ActionId::ViewFlip, true, mirrored);
        // Resetting is offered for a mirrored view, a turned view or both; an upright, unmirrored
        // view has nothing to reset.
        ui->action(ActionId::ViewFlipInit)->setEnabled(mirrored || view.transform.angle != 0.0);
        QAction* comic = ui->action(ActionId::ViewComicShow);
        // A mark shows on a checkable action only, so this comes before the state is set.
        comic->setCheckable(true);
        set(ActionId::ViewComicShow, document.comicGuide.present != 0, document.comicGuide.visible != 0);
        // Switching colour management needs a display transform. The proof entry also needs it to
        // be switched on and able to proof, but its mark follows isCmykView even while the entry
        // is disabled.
        tolv::CColorManagement& colours = document.getColorManagement();
        set(ActionId::ViewCMS, colours.hasDisplayTransform(), colours.isEnabled());
        set(ActionId::ViewCMSProof, colours.isEnabled() && colours.canSoftProof(), colours.isCmykView());
        set(ActionId::ViewTrans, true, document.checkerBG != 0);
        // With the checkerboard on, the plain background colour cannot be chosen.
        ui->action(ActionId::ViewBG)->setEnabled(document.checkerBG == 0);
        const tolv::CMangaAnimation& onion = document.animation;
        set(ActionId::ViewOnion, true, onion.enabled != 0);
        // With the onion skin off, its further entries keep the disabled state given above, and
        // their marks are left as they were.
        if (onion.enabled) {
            set(ActionId::ViewOnionBase, true, onion.backgroundFirst != 0);
            set(ActionId::ViewOnionNextPrev, true, onion.onionSkin != 0);
            ui->action(ActionId::ViewOnionPlay)->setEnabled(true);
            // Stepping needs another frame to go to, the same limit as in runOnionStep. That
            // method also wants the active layer to have a frame, so an enabled entry can still do
            // nothing.
            const bool frames = onionFramesOf(document).layers.size() >= 2;
            ui->action(ActionId::ViewOnionUpper)->setEnabled(frames);
            ui->action(ActionId::ViewOnionLower)->setEnabled(frames);
        }
        ui->action(ActionId::ViewGuides)->setEnabled(!document.guides().empty());
    }
    // These marks come from the engine's settings, so they are set with or without a canvas. The
    // enabled state of the grid, pixel grid and brush size entries is not touched here.
    const tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    ui->action(ActionId::ViewGrid)->setChecked(settings.grid.enabled != 0);
    ui->action(ActionId::ViewPixelGrid)->setChecked(settings.grid.pixelGridVisible != 0);
    ui->action(ActionId::ViewBrushSize)->setChecked(settings.showBrushSize != 0);
    ui->action(ActionId::ViewGuides)->setChecked(settings.guidesVisible != 0);
}

// The flag is shared by the application, so it flips even with no canvas open. Only the current
// canvas is repainted here.
void MainWindow::onViewPixelGrid()
{
    const TCommandScope command(*this, __func__);
    if (!isCommandAllowed(ActionId::ViewPixelGrid, &MainWindow::onViewMenu) || isMenuForbidden())
        return;
    tolv::TGridSetting& grid = tolv::CMangaEngine::instance().settings()->grid;
    grid.pixelGridVisible = grid.pixelGridVisible ? 0 : 1;
    if (WidgetChild* child = currentChild())
        child->clearCacheAndRepaint();
}

// Visibility is stored in the document's guide, but unlike the background commands this one pushes
// no history. The menu offers it only when the document has a guide.
void MainWindow::onViewComicShow()
{
    const TCommandScope command(*this, __func__);
    if (!isCommandAllowed(ActionId::ViewComicShow, &MainWindow::onViewMenu))
        return;
    if (WidgetChild* child = currentChild()) {
        tolv::TComicGuide& guide = child->canvas.document->comicGuide;
        guide.visible = guide.visible ? 0 : 1;
        child->rebuildView();
    }
}

// Works in two stages: the guide is changed first, then the user may let the canvas be resized to
// match it. Answering No keeps the new guide with the old canvas size. The view is rebuilt at the
// end even after a cancelled dialog.
void MainWindow::onViewComicSettings()
{
    const TCommandScope command(*this, __func__);
    if (!isCommandAllowed(ActionId::ViewComicSettings, &MainWindow::onViewMenu))
        return;
    WidgetChild* child = currentChild();
    if (!child)
        return;
    tolv::CMangaDocument& document = *child->canvas.document;
    DialogComicGuide dialog;
    dialog.loadFromDocument(document);
    if (runCommandDialog(dialog)) {
        // History is pushed before the dialog's values are written, so that the recorded state is
        // the one before the change.
        child->canvas.history->pushLayerList(document, "Change ComicGuide");
        dialog.applyToDocument(document);
        child->updateWindowTitle();
        // A canvas that already fits needs no resize, so no question is asked.
        if (!document.isCanvasFitToComicGuide()) {
            const AppContext& texts = AppContext::instance();
            TCanvasBoxRequest request;
            request.parent = this;
            request.icon = QMessageBox::Question;
            request.text = texts.uiText(101);
            // The two-argument arg fills both places in one pass, so a percent sign and digit
            // within the first menu text are not taken for the second place.
            request.informativeText =
                texts.uiText(102).arg(stripMnemonic(texts.menuEditText(0)).trimmed(), stripMnemonic(texts.menuEditText(11)));
            request.buttons = QMessageBox::Yes | QMessageBox::No;
            if (showCanvasBox(request) == QMessageBox::Yes) {
                // The resize gets a history push of its own, taken after the new guide is in the
                // document.
                child->canvas.history->pushLayerList(document, std::string());
                {
                    // The inner block ends the wait cursor before the views are refreshed.
                    const tolv::CWaitCursorScope wait;
                    document.fitCanvasToComicGuide(viewComicAnchorCentre, nullptr);
                }
                refreshViews(tolv::RefreshFlag::NAVI_R | tolv::RefreshFlag::LAYER_R);
            }
        }
    }
    child->rebuildView();
}

// The dialog gets copies of the settings, and the shared grid is written only after it is
// accepted, so cancelling changes nothing. Only the values of the tab left open are stored: with
// centimetres selected, edits to pixel spacing and subdivisions are dropped.
void MainWindow::onViewGridSettings()
{
    const TCommandScope command(*this, __func__);
    tolv::TGridSetting& grid = tolv::CMangaEngine::instance().settings()->grid;
    DialogGrid dialog;
    dialog.setUnitTab(grid.unit);
    dialog.pixelX->setText(QString::number(grid.spacingX));
    dialog.pixelY->setText(QString::number(grid.spacingY));
    // List places start at 0 and divisions at 1: 4 divisions select place 3, and place 3 is stored
    // as 4 again below.
    dialog.subdivisions->setCurrentIndex(grid.validDivisions() - 1);
    dialog.cmX->setText(QString::number(grid.cmX, 'g', viewGridSignificantDigits));
    dialog.cmY->setText(QString::number(grid.cmY, 'g', viewGridSignificantDigits));
    if (!runCommandDialog(dialog))
        return;
    // Text that is no number reads as 0 and so takes the smallest spacing.
    if (dialog.unitTab() == 1) {
        grid.setUnit(1);
        grid.setCentimetres(dialog.cmX->text().toDouble(), dialog.cmY->text().toDouble());
    } else {
        grid.setUnit(0);
        // toInt takes whole numbers only, so "12.5" reads as 0 and not as 12.
        grid.setPixels(dialog.pixelX->text().toInt(), dialog.pixelY->text().toInt());
        grid.setDivisions(dialog.subdivisions->currentIndex() + 1);
    }
    if (WidgetChild* child = currentChild())
        child->rebuildView();
}

// Switches between the checkerboard and the plain background. As the flag is part of the document,
// the change goes into history, before the flag flips.
void MainWindow::onViewTrans()
{
    const TCommandScope command(*this, __func__);
    if (!isCommandAllowed(ActionId::ViewTrans, &MainWindow::onViewMenu) || isMenuForbidden())
        return;
    if (WidgetChild* child = currentChild()) {
        tolv::CMangaDocument& document = *child->canvas.document;
        child->canvas.history->pushBackground(document, "Change Background Color");
        document.checkerBG = document.checkerBG ? 0 : 1;
        child->clearCacheAndRepaint();
        child->updateWindowTitle();
    }
    refreshViews(viewBackgroundRefresh);
}

// Picking the colour already in use pushes no history and leaves the title alone. The view is
// rebuilt whether the dialog was accepted or cancelled.
void MainWindow::onViewBG()
{
    const TCommandScope command(*this, __func__);
    if (!isCommandAllowed(ActionId::ViewBG, &MainWindow::onViewMenu) || isMenuForbidden())
        return;
    if (WidgetChild* child = currentChild()) {
        tolv::CMangaDocument& document = *child->canvas.document;
        // The selector belongs to the canvas; the document keeps its colour while the dialog is open.
        DialogBgColor dialog(child);
        dialog.set(int(document.background.value()));
        if (runCommandDialog(dialog)) {
            const uint32_t picked = dialog.pickedColour();
            if (picked != document.background.value()) {
                child->canvas.history->pushBackground(document, "Change Background Color");
                // The picked number holds blue in its lowest byte, then green, red and alpha. For
                // 0xFF336699 this stores b 0x99, g 0x66, r 0x33 and a 0xFF; each cast keeps the
                // low 8 bits after the shift.
                document.background.b = uint8_t(picked);
                document.background.g = uint8_t(picked >> 8);
                document.background.r = uint8_t(picked >> 16);
                document.background.a = uint8_t(picked >> 24);
                child->updateWindowTitle();
            }
        }
        child->rebuildView();
    }
    refreshViews(viewBackgroundRefresh);
}

// The common end of both colour commands. The views refresh even when no canvas is open; only the
// title needs one.
void MainWindow::refreshColorDisplay()
{
    refreshViews(viewColourDisplayRefresh);
    if (WidgetChild* child = currentChild())
        child->updateWindowTitle();
}

// Acts on the current document's colour management alone, without a history push.
void MainWindow::onViewCMS()
{
    const TCommandScope command(*this, __func__);
    if (isMenuForbidden())
        return;
    if (WidgetChild* child = currentChild()) {
        tolv::CColorManagement& colours = child->canvas.document->getColorManagement();
        colours.setEnabled(!colours.isEnabled());
    }
    refreshColorDisplay();
}

// Flips the CMYK view flag and leaves the colour management switch to onViewCMS.
void MainWindow::onViewCMSProof()
{
    const TCommandScope command(*this, __func__);
    if (isMenuForbidden())
        return;
    if (WidgetChild* child = currentChild()) {
        tolv::CColorManagement& colours = child->canvas.document->getColorManagement();
        colours.setCmykView(!colours.isCmykView());
    }
    refreshColorDisplay();
}

// The pointer to member picks which animation flag to flip, so three commands share one sequence.
// The value is treated as off at 0 and on otherwise, and is stored as 0 or 1.
void MainWindow::runOnionSwitch(uint8_t tolv::CMangaAnimation::*flag)
{
    WidgetChild* child = currentChild();
    // The switch rebuilds the active layer's before-edit copies: not under a stroke.
    if (!child || isMenuForbidden())
        return;
    tolv::CMangaDocument& document = *child->canvas.document;
    uint8_t& value = document.animation.*flag;
    value = value ? 0 : 1;
    const tolv::CWaitCursorScope wait;
    // Selects the layer that is already active, for the sake of the rebuild. It must follow the
    // flip so that the rebuild sees the new flag.
    document.setActiveLayer(document.getActiveIndex());
    refreshViews(viewOnionRefresh);
}

void MainWindow::onViewOnion()
{
    const TCommandScope command(*this, __func__);
    runOnionSwitch(&tolv::CMangaAnimation::enabled);
}

void MainWindow::onViewOnionBase()
{
    const TCommandScope command(*this, __func__);
    runOnionSwitch(&tolv::CMangaAnimation::backgroundFirst);
}

void MainWindow::onViewOnionNextPrev()
{
    const TCommandScope command(*this, __func__);
    runOnionSwitch(&tolv::CMangaAnimation::onionSkin);
}

// Moves the active layer to a neighbouring frame, wrapping at both ends. With 3 frames, place 2
// and step 1 give 3 % 3 = 0. Place 0 and step -1 give -1 % 3 = -1 in C++, and adding 3 before the
// second remainder makes it 2. Nothing happens with the onion skin off, fewer than two frames or
// no current frame.
void MainWindow::runOnionStep(int step)
{
    WidgetChild* child = currentChild();
    if (!child || isMenuForbidden())
        return;
    tolv::CMangaDocument& document = *child->canvas.document;
    const TOnionFrames frames = onionFramesOf(document);
    const int32_t count = int32_t(frames.layers.size());
    if (!document.animation.enabled || count < 2 || frames.current < 0)
        return;
    // Past the last frame comes the first again, before the first the last.
    const int32_t next = ((frames.current + step) % count + count) % count;
    const tolv::CWaitCursorScope wait;
    document.setActiveLayer(frames.layers[size_t(next)]);
    // The active layer has changed, so the layer flag is added to the refresh used by the plain
    // switches.
    refreshViews(viewOnionRefresh | tolv::RefreshFlag::LAYER);
}

// The frames are listed bottom first, so a step of 1 goes up the layer stack.
void MainWindow::onViewOnionUpper()
{
    const TCommandScope command(*this, __func__);
    runOnionStep(1);
}

void MainWindow::onViewOnionLower()
{
    const TCommandScope command(*this, __func__);
    runOnionStep(-1);
}

void MainWindow::onViewOnionPlay()
{
    const TCommandScope command(*this, __func__);
    // The document is looked up anew at each call, so the dialog follows the current canvas and
    // gets null when there is none. The pointer is borrowed; the canvas keeps the document.
    DialogOnionPlay dialog([this]() -> tolv::CMangaDocument* {
        WidgetChild* child = currentChild();
        return child ? child->canvas.document.get() : nullptr;
    });
    dialog.setSpeedIndex(onionRateIndex);
    runCommandDialog(dialog);
    // The rate chosen stays, whether the dialog was accepted or not.
    onionRateIndex = dialog.speedIndex();
    dialog.player->clearCache();
}

/*
 * Carries out the View menu's commands by passing them to the current canvas, its page or the
 * engine's settings, and works out how the menu's entries look. Commands with a guard check it
 * before they change anything, and those that work on a canvas do nothing when there is none. The
 * grid, pixel grid, guide and brush outline switches live in the engine's settings, so they flip
 * even without a canvas. onViewMenu sets the entries' state, and allowed() hands it to the
 * window's guard as a pre-step, so it also serves single commands. The onion skin's menu state and
 * frame steps both start from a fresh list of frames, and the playback rate index is kept from one
 * dialog to the next.
 */
#include "ui/commandgroups/view_commands.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <cmath>

#include "app/app_context.h"
#include "app/shortcut_name.h"
#include "engine/colour/color_management.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/commands/command_guard.h"
#include "ui/commands/command_window.h"
#include "ui/dialogs/dialog_comic_guide.h"
#include "ui/dialogs/dialog_grid.h"
#include "ui/features/onionplay/dialog_onion_play.h"
#include "ui/panels/dialog_bg_color.h"

namespace {

// Used with the 'g' format, so trailing zeros drop out: 0.5 shows as "0.5" and 1.2345678 as
// "1.23457". The text is read back on accept, so digits beyond the sixth do not survive the
// dialog.
constexpr int viewGridSignificantDigits = 6;
// The canvas grows or shrinks to the comic page about its centre.
constexpr int32_t viewComicAnchorCentre = 4;

// The onion skin's frames: the top-level layers, bottom first, and the place of the active layer's.
struct TOnionFrames {
    // The entries are layer indexes, while current is a place in this list and not a layer index.
    // With layers {2, 5, 7} and layer 5 active, current is 1.
    std::vector<int32_t> layers;
    int32_t current = -1;
};

// Takes the list and the active place from the document at the same moment, so that the two agree.
// The result is a copy and goes stale once layers or the active layer change; ask again instead of
// keeping it.
TOnionFrames onionFramesOf(const tolv::CMangaDocument& document)
{
    TOnionFrames frames;
    frames.layers = document.animation.listFrames();
    frames.current = document.animation.frameOfLayer(document.getActiveIndex());
    return frames;
}

// The question after a comic guide change that leaves the canvas another size, and the Edit menu's
// title and Canvas Size item it points to.
enum class GuideFitMainText { sizesDiffer = 101, fitCanvas = 102 };
enum class GuideFitMenuText { editMenu = 0, canvasSize = 11 };

} // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Each row ties an action to a member function and to that function's name as text;
// renaming a command means changing both.
const std::vector<TGroupCommand<ViewCommands>>& ViewCommands::formCommands()
{
    static const std::vector<TGroupCommand<ViewCommands>> commands = {
        {ActionId::ViewZoomIn, "onViewZoomIn", &ViewCommands::onViewZoomIn},
        {ActionId::ViewZoomOut, "onViewZoomOut", &ViewCommands::onViewZoomOut},
        {ActionId::ViewZoomAdjust, "onViewZoomAdjust", &ViewCommands::onViewZoomAdjust},
        {ActionId::ViewZoom100, "onViewZoom100", &ViewCommands::onViewZoom100},
        {ActionId::ViewZoom200, "onViewZoom200", &ViewCommands::onViewZoom200},
        {ActionId::ViewFlip, "onViewFlip", &ViewCommands::onViewFlip},
        {ActionId::ViewFlipInit, "onViewFlipInit", &ViewCommands::onViewFlipInit},
        {ActionId::ViewRight, "onViewRight", &ViewCommands::onViewRight},
        {ActionId::ViewLeft, "onViewLeft", &ViewCommands::onViewLeft},
        {ActionId::ViewGrid, "onViewGrid", &ViewCommands::onViewGrid},
        {ActionId::ViewGuides, "onViewGuides", &ViewCommands::onViewGuides},
        {ActionId::ViewBrushSize, "onViewBrushSize", &ViewCommands::onViewBrushSize},
        {ActionId::ViewPixelGrid, "onViewPixelGrid", &ViewCommands::onViewPixelGrid},
        {ActionId::ViewGridSettings, "onViewGridSettings", &ViewCommands::onViewGridSettings},
        {ActionId::ViewComicShow, "onViewComicShow", &ViewCommands::onViewComicShow},
        {ActionId::ViewComicSettings, "onViewComicSettings", &ViewCommands::onViewComicSettings},
        {ActionId::ViewTrans, "onViewTrans", &ViewCommands::onViewTrans},
        {ActionId::ViewBG, "onViewBG", &ViewCommands::onViewBG},
        {ActionId::ViewCMS, "onViewCMS", &ViewCommands::onViewCMS},
        {ActionId::ViewCMSProof, "onViewCMSProof", &ViewCommands::onViewCMSProof},
        {ActionId::ViewOnion, "onViewOnion", &ViewCommands::onViewOnion},
        {ActionId::ViewOnionBase, "onViewOnionBase", &ViewCommands::onViewOnionBase},
        {ActionId::ViewOnionNextPrev, "onViewOnionNextPrev", &ViewCommands::onViewOnionNextPrev},
        {ActionId::ViewOnionUpper, "onViewOnionUpper", &ViewCommands::onViewOnionUpper},
        {ActionId::ViewOnionLower, "onViewOnionLower", &ViewCommands::onViewOnionLower},
        {ActionId::ViewOnionPlay, "onViewOnionPlay", &ViewCommands::onViewOnionPlay},
    };
    return commands;
}

// The guard is given onViewMenu as its pre-step, so that handler must cope with having no canvas
// and must change nothing beyond the menu's entries. A false result means the caller returns
// without effect.
bool ViewCommands::allowed(ActionId action)
{
    return window_.commandAllowed(action, [this] { onViewMenu(); });
}

// Shared path of the zoom, flip and turn commands. The guard is asked first, then the busy check,
// and the canvas is looked up last, so the command passed in gets a reference and needs no null
// test of its own.
void ViewCommands::runCanvasCommand(ActionId action, const std::function<void(WidgetChild&)>& command)
{
    // The view does not move under a stroke or a busy canvas.
    if (!allowed(action) || isMenuForbidden(window_))
        return;
    if (WidgetChild* child = window_.currentChild())
        command(*child);
}

void ViewCommands::onViewZoomIn()
{
    runCanvasCommand(ActionId::ViewZoomIn, [](WidgetChild& child) { child.viewCommands().zoomIn(); });
}

void ViewCommands::onViewZoomOut()
{
    runCanvasCommand(ActionId::ViewZoomOut, [](WidgetChild& child) { child.viewCommands().zoomOut(); });
}

void ViewCommands::onViewZoomAdjust()
{
    runCanvasCommand(ActionId::ViewZoomAdjust, [](WidgetChild& child) { child.viewCommands().zoomToFit(); });
}

void ViewCommands::onViewZoom100()
{
    runCanvasCommand(ActionId::ViewZoom100, [](WidgetChild& child) { child.viewCommands().zoom100(); });
}

void ViewCommands::onViewZoom200()
{
    runCanvasCommand(ActionId::ViewZoom200, [](WidgetChild& child) { child.viewCommands().zoom200(); });
}

void ViewCommands::onViewFlip()
{
    runCanvasCommand(ActionId::ViewFlip, [](WidgetChild& child) { child.viewCommands().flipView(); });
}

void ViewCommands::onViewFlipInit()
{
    runCanvasCommand(ActionId::ViewFlipInit, [](WidgetChild& child) { child.viewCommands().resetViewFlip(); });
}

void ViewCommands::onViewRight()
{
    runCanvasCommand(ActionId::ViewRight, [](WidgetChild& child) { child.viewCommands().rotateViewRight(); });
}

void ViewCommands::onViewLeft()
{
    runCanvasCommand(ActionId::ViewLeft, [](WidgetChild& child) { child.viewCommands().rotateViewLeft(); });
}

void ViewCommands::onViewGrid()
{
    if (!allowed(ActionId::ViewGrid))
        return;
    // The setting belongs to the engine and not to a document, so it flips before the canvas is
    // looked up and holds for canvases opened later. The canvas, if there is one, is then told to
    // show the change.
    tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    settings.grid.enabled = settings.grid.enabled ? 0 : 1;
    if (WidgetChild* child = window_.currentChild())
        child->showEditorState(WidgetChild::TEditorStateShown::display);
}

void ViewCommands::onViewBrushSize()
{
    if (!allowed(ActionId::ViewBrushSize))
        return;
    tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    // Any non-zero value counts as on and turns to 0, and 0 turns to 1, so the stored flag is 0 or
    // 1 after a switch.
    settings.showBrushSize = settings.showBrushSize ? 0 : 1;
}

// Works in three steps: entries that depend on a canvas are disabled, the current canvas enables
// those that apply, and the marks of the engine's settings are set last. The order matters,
// because the canvas step mostly names what to turn on and relies on the rest being off already.
void ViewCommands::onViewMenu()
{
    // The grid, pixel grid, brush outline and grid settings entries are left out because they work
    // on the engine's settings and need no canvas. The actions are used without a null test, so
    // the window must have one for each name listed here.
    for (ActionId name :
         {ActionId::ViewZoomIn,        ActionId::ViewZoomOut,    ActionId::ViewZoomAdjust, ActionId::ViewZoom100,
          ActionId::ViewZoom200,       ActionId::ViewFlip,       ActionId::ViewFlipInit,   ActionId::ViewRight,
          ActionId::ViewLeft,          ActionId::ViewCMS,        ActionId::ViewCMSProof,   ActionId::ViewCMSSettings,
          ActionId::ViewTrans,         ActionId::ViewBG,         ActionId::ViewGuides,     ActionId::ViewComicShow,
          ActionId::ViewComicSettings, ActionId::ViewOnion,      ActionId::ViewOnionBase,  ActionId::ViewOnionNextPrev,
          ActionId::ViewOnionPlay,     ActionId::ViewOnionUpper, ActionId::ViewOnionLower})
        window_.action(name)->setEnabled(false);
    // QAction::setChecked emits toggled but not triggered, so refreshing a mark here does not run
    // a command that listens to triggered.
    const auto set = [this](ActionId name, bool enabled, bool checked) {
        QAction* entry = window_.action(name);
        entry->setEnabled(enabled);
        entry->setChecked(checked);
    };
    if (WidgetChild* child = window_.currentChild()) {
        const tolv::CMangaDocument& document = child->document();
        for (ActionId name :
             {ActionId::ViewZoomIn, ActionId::ViewZoomOut, ActionId::ViewZoomAdjust, ActionId::ViewRight,
              ActionId::ViewLeft, ActionId::ViewComicSettings, ActionId::ViewCMSSettings})
            window_.action(name)->setEnabled(true);
        // The comparison is exact: at a zoom of 1.0 the 100% entry has nothing to do and is off,
        // while at 1.01 it is on. The 200% entry does the same with 2.0.
        window_.action(ActionId::ViewZoom100)->setEnabled(child->viewCommands().viewZoom() != 1.0);
        window_.action(ActionId::ViewZoom200)->setEnabled(child->viewCommands().viewZoom() != 2.0);
        const bool mirrored = child->viewCommands().isViewMirrored();
        set(ActionId::ViewFlip, true, mirrored);
        // The reset is offered when the view is mirrored or turned. A view turned by 15 degrees
        // but not mirrored enables it; an upright, unmirrored one leaves it off.
        window_.action(ActionId::ViewFlipInit)->setEnabled(mirrored || child->viewCommands().viewAngle() != 0.0);
        QAction* comic = window_.action(ActionId::ViewComicShow);
        // An action that is not checkable shows no mark, so this comes before the guide's visible
        // flag is passed on. The entry itself is enabled only when the document has a guide at
        // all.
        comic->setCheckable(true);
        set(ActionId::ViewComicShow, document.comicGuide.present != 0, document.comicGuide.visible != 0);
        // The soft proof depends on colour management: with management off its entry is disabled,
        // though its mark still follows the document's CMYK view flag.
        const tolv::CColorManagement& colours = document.colorManagement;
        set(ActionId::ViewCMS, child->page().hasColourDisplayTransform(), colours.isEnabled());
        set(ActionId::ViewCMSProof, colours.isEnabled() && child->page().canSoftProofCmyk(), colours.isCmykView());
        set(ActionId::ViewTrans, true, document.checkerBG != 0);
        // The reverse of the transparent background: a background colour can be chosen only while
        // the checkerboard is off.
        window_.action(ActionId::ViewBG)->setEnabled(document.checkerBG == 0);
        const tolv::CMangaAnimation& onion = document.animation;
        set(ActionId::ViewOnion, true, onion.enabled != 0);
        // With the onion skin off, its dependent entries keep the disabled state from the loop at
        // the top, so no else branch is needed.
        if (onion.enabled) {
            set(ActionId::ViewOnionBase, true, onion.backgroundFirst != 0);
            set(ActionId::ViewOnionNextPrev, true, onion.onionSkin != 0);
            window_.action(ActionId::ViewOnionPlay)->setEnabled(true);
            // Stepping needs somewhere to go, so a single frame leaves both entries off. The limit
            // matches the count test in runOnionStep; change them together.
            const bool frames = onionFramesOf(document).layers.size() >= 2;
            window_.action(ActionId::ViewOnionUpper)->setEnabled(frames);
            window_.action(ActionId::ViewOnionLower)->setEnabled(frames);
        }
        window_.action(ActionId::ViewGuides)->setEnabled(!document.guides().empty());
    }
    // These four marks come from the engine's settings and are set with or without a canvas.
    // Guides mix the two sources: the document's guides decide whether the entry is enabled, the
    // engine's setting whether it is checked.
    const tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    window_.action(ActionId::ViewGrid)->setChecked(settings.grid.enabled != 0);
    window_.action(ActionId::ViewPixelGrid)->setChecked(settings.grid.pixelGridVisible != 0);
    window_.action(ActionId::ViewBrushSize)->setChecked(settings.showBrushSize != 0);
    window_.action(ActionId::ViewGuides)->setChecked(settings.guidesVisible != 0);
}

void ViewCommands::onViewPixelGrid()
{
    if (!allowed(ActionId::ViewPixelGrid) || isMenuForbidden(window_))
        return;
    tolv::TGridSetting& grid = tolv::CMangaEngine::instance().settings()->grid;
    grid.pixelGridVisible = grid.pixelGridVisible ? 0 : 1;
    if (WidgetChild* child = window_.currentChild())
        child->showEditorState(WidgetChild::TEditorStateShown::display);
}

void ViewCommands::onViewComicShow()
{
    if (!allowed(ActionId::ViewComicShow))
        return;
    if (WidgetChild* child = window_.currentChild())
        child->page().toggleComicGuide();
}

void ViewCommands::onViewComicSettings()
{
    if (!allowed(ActionId::ViewComicSettings))
        return;
    WidgetChild* child = window_.currentChild();
    if (!child)
        return;
    // The dialog works on its own fields: they are loaded from the document first and written back
    // only on accept, so cancelling leaves the document as it was.
    DialogComicGuide dialog;
    dialog.loadFromDocument(child->document());
    if (window_.runCommandDialog(dialog)) {
        // The lambda holds the dialog by reference and must not be kept beyond this function,
        // where the dialog ends.
        child->page().changeComicGuide([&dialog](tolv::CMangaDocument& document) { dialog.applyToDocument(document); });
        // Tested after the guide has been changed, so the canvas is compared with the new page. A
        // canvas that already fits raises no question, and any answer but Yes leaves its size
        // alone.
        if (!child->document().isCanvasFitToComicGuide()) {
            const AppContext& texts = AppContext::instance();
            TCanvasBoxRequest request;
            request.parent = window_.commandParent();
            request.icon = QMessageBox::Question;
            request.text = texts.uiText(int(GuideFitMainText::sizesDiffer));
            request.informativeText =
                texts.uiText(int(GuideFitMainText::fitCanvas))
                    .arg(stripMnemonic(texts.menuEditText(int(GuideFitMenuText::editMenu))).trimmed(),
                         stripMnemonic(texts.menuEditText(int(GuideFitMenuText::canvasSize))));
            request.buttons = QMessageBox::Yes | QMessageBox::No;
            if (showCanvasBox(request) == QMessageBox::Yes)
                child->page().fitCanvasToComicGuide(viewComicAnchorCentre);
        }
    }
}

void ViewCommands::onViewGridSettings()
{
    // A reference into the engine's settings: the setters below take effect at once and there is
    // no copy to store back. Nothing is written before the dialog is accepted.
    tolv::TGridSetting& grid = tolv::CMangaEngine::instance().settings()->grid;
    DialogGrid dialog;
    dialog.setUnitTab(grid.unit);
    dialog.pixelX->setText(QString::number(grid.spacingX));
    dialog.pixelY->setText(QString::number(grid.spacingY));
    // The combo box counts from 0 and the divisions from 1, so 4 divisions select entry 3, and on
    // accept entry 3 gives 4 again.
    dialog.subdivisions->setCurrentIndex(grid.validDivisions() - 1);
    dialog.cmX->setText(QString::number(grid.cmX, 'g', viewGridSignificantDigits));
    dialog.cmY->setText(QString::number(grid.cmY, 'g', viewGridSignificantDigits));
    if (!window_.runCommandDialog(dialog))
        return;
    // Text that is no number reads as 0 and so takes the smallest spacing.
    if (dialog.unitTab() == 1) {
        // Only the chosen tab's values are written. The other unit keeps its earlier spacing, and
        // the subdivisions change only with the pixel tab.
        grid.setUnit(1);
        grid.setCentimetres(dialog.cmX->text().toDouble(), dialog.cmY->text().toDouble());
    } else {
        grid.setUnit(0);
        grid.setPixels(dialog.pixelX->text().toInt(), dialog.pixelY->text().toInt());
        grid.setDivisions(dialog.subdivisions->currentIndex() + 1);
    }
    if (WidgetChild* child = window_.currentChild())
        child->showEditorState(WidgetChild::TEditorStateShown::layout);
}

void ViewCommands::onViewTrans()
{
    if (!allowed(ActionId::ViewTrans) || isMenuForbidden(window_))
        return;
    if (WidgetChild* child = window_.currentChild())
        child->page().toggleCheckerBackground();
}

void ViewCommands::onViewBG()
{
    if (!allowed(ActionId::ViewBG) || isMenuForbidden(window_))
        return;
    if (WidgetChild* child = window_.currentChild()) {
        // The selector belongs to the canvas; the document keeps its colour while the dialog is open.
        DialogBgColor dialog(child);
        // The services and the canvas are handed over before the starting colour is set and the
        // dialog runs.
        dialog.setPanelServices(&panelServices_);
        dialog.setPanelCanvas(child);
        dialog.set(int(child->document().background.value()));
        if (window_.runCommandDialog(dialog))
            child->page().setBackgroundColour(dialog.pickedColour());
    }
}

void ViewCommands::onViewCMS()
{
    if (isMenuForbidden(window_))
        return;
    if (WidgetChild* child = window_.currentChild())
        child->page().toggleColourManagement();
}

void ViewCommands::onViewCMSProof()
{
    if (isMenuForbidden(window_))
        return;
    if (WidgetChild* child = window_.currentChild())
        child->page().toggleCmykView();
}

// The pointer to member picks which of the animation's flags to flip, so the three onion switches
// share one canvas lookup and one busy check.
void ViewCommands::runOnionSwitch(uint8_t tolv::CMangaAnimation::*flag)
{
    WidgetChild* child = window_.currentChild();
    // The switch rebuilds the active layer's before-edit copies: not under a stroke.
    if (!child || isMenuForbidden(window_))
        return;
    child->page().toggleOnionSwitch(flag);
}

void ViewCommands::onViewOnion()
{
    runOnionSwitch(&tolv::CMangaAnimation::enabled);
}

void ViewCommands::onViewOnionBase()
{
    runOnionSwitch(&tolv::CMangaAnimation::backgroundFirst);
}

void ViewCommands::onViewOnionNextPrev()
{
    runOnionSwitch(&tolv::CMangaAnimation::onionSkin);
}

// Moves by places in the frame list and not by layer indexes, so layers that are no frames are
// passed over. The sign of step gives the direction: 1 goes up, -1 goes down.
void ViewCommands::runOnionStep(int step)
{
    WidgetChild* child = window_.currentChild();
    if (!child || isMenuForbidden(window_))
        return;
    const tolv::CMangaDocument& document = child->document();
    const TOnionFrames frames = onionFramesOf(document);
    const int32_t count = int32_t(frames.layers.size());
    // These tests must come before the wrap below: a count of 0 would divide by zero, and a
    // negative place means the active layer belongs to no frame, so there is nothing to step from.
    if (!document.animation.enabled || count < 2 || frames.current < 0)
        return;
    // Past the last frame comes the first again, before the first the last.
    const int32_t next = ((frames.current + step) % count + count) % count;
    // In C++ the remainder keeps the sign of its left side, hence the added count. With 4 frames,
    // up from place 3 gives 4 % 4 = 0; down from place 0 gives -1, then -1 + 4 = 3. The place is
    // never negative when cast, and it is turned into a layer index here.
    child->page().setActiveFrameLayer(frames.layers[size_t(next)]);
}

void ViewCommands::onViewOnionUpper()
{
    runOnionStep(1);
}

void ViewCommands::onViewOnionLower()
{
    runOnionStep(-1);
}

void ViewCommands::onViewOnionPlay()
{
    // The dialog gets a function and not a document pointer: each call looks up the current canvas
    // again and returns null when there is none.
    DialogOnionPlay dialog(
        [this]() -> tolv::CMangaDocument* {
            WidgetChild* child = window_.currentChild();
            return child ? &child->files().playbackDocument() : nullptr;
        },
        window_.commandParent());
    dialog.setSpeedIndex(onionRateIndex_);
    window_.runCommandDialog(dialog);
    // The rate chosen stays, whether the dialog was accepted or not.
    onionRateIndex_ = dialog.speedIndex();
    // Runs after both accept and cancel, while the dialog and its player still exist.
    dialog.player->clearCache();
}

void ViewCommands::onViewGuides()
{
    // The entry is offered only while the document holds guides, but the switch itself is the engine's
    // and may be set at any time but under a stroke.
    if (isMenuForbidden(window_))
        return;
    tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    settings.guidesVisible = settings.guidesVisible ? 0 : 1;
    if (WidgetChild* child = window_.currentChild())
        child->showEditorState(WidgetChild::TEditorStateShown::display);
}

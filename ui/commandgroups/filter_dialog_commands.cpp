/*
 * Carries out the Filter commands that open a dialog of their own and the one that runs a script
 * file. The dialog commands share one template, which checks the guard, looks for a canvas the
 * filters may change and then opens the dialog on it; the commands differ only in the dialog
 * class, the action and, for levels and extraction, a mode number. The script command passes the
 * same two checks, then chooses, reads, loads and runs the script in that order, and a failure at
 * any of the last three steps ends in the same error box. Radial blur stands apart and needs only
 * the guard.
 */
#include "ui/commandgroups/filter_commands.h"

#include <QDebug>
#include <QDialog>

#include <string>

#include "app/app_context.h"
#include "engine/base/text_helpers.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/filterscript/manga_filter_program.h"
#include "engine/paint/redud_state.h"
#include "engine/script/script_source.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/commands/command_guard.h"
#include "ui/commands/command_window.h"
#include "ui/common/file_dialogs.h"
#include "ui/filters/dialog_bilateral.h"
#include "ui/filters/dialog_channel_op.h"
#include "ui/filters/dialog_chromatic_abe.h"
#include "ui/filters/dialog_color_balance.h"
#include "ui/filters/dialog_gauss.h"
#include "ui/filters/dialog_hue.h"
#include "ui/filters/dialog_lens_blur.h"
#include "ui/filters/dialog_level.h"
#include "ui/filters/dialog_line_concent.h"
#include "ui/filters/dialog_line_ryusen.h"
#include "ui/filters/dialog_line_urchin.h"
#include "ui/filters/dialog_mosaic.h"
#include "ui/filters/dialog_motion_blur.h"
#include "ui/filters/dialog_radial_blur.h"
#include "ui/filters/dialog_tone_curve.h"
#include "ui/filters/dialog_unsharp_mask.h"
#include "ui/filters/dialog_wagara.h"
#include "ui/filters/filter_dialog_frame.h"

namespace {

// The engine's "A system error has occurred." text, above a failed script's own message.
constexpr int scriptSystemErrorText = 38;

// Given to the filter program as its message callback. The second parameter is the caller's
// context pointer, which is unused here and passed as null. With noquote the text is logged as the
// script wrote it, without added quotes or escapes.
void logFilterScriptMessage(const std::string& text, void*)
{
    qDebug().noquote() << QString::fromStdString(text);
}

// The general system-error text is the box's main line and the particular message goes below it,
// so reading, loading and running failures all look alike to the user.
void showFilterScriptError(QWidget* parent, const std::string& message)
{
    TCanvasBoxRequest box;
    box.parent = parent;
    box.icon = QMessageBox::Critical;
    box.text = QString::fromStdU16String(AppContext::instance().engineText(scriptSystemErrorText));
    // The engine cuts a script's own error already; a reader's message about the file is held the same way.
    box.informativeText = QString::fromStdString(tolv::shownTextUtf8(message, tolv::kShownMessageUnits));
    showCanvasBox(box);
}

} // namespace

// The Filter menu's command of a dialog filter: the canvas it may work on, if any.
template <class Dialog, class... Args>
void FilterCommands::runFilterCommand(ActionId action, Args... args)
{
    WidgetChild* canvas = nullptr;
    if (!allowed(action) || !::filterTargetCanvas(window_, canvas))
        return;
    runFilterDialog<Dialog>(*canvas, args...);
}

void FilterCommands::onFilterLevel()
{
    // The same dialog class serves extraction too; the mode number alone tells the two apart,
    // while each command keeps its own action for the guard.
    runFilterCommand<DialogLevel>(ActionId::FilterLevel, int(DialogLevel::levels));
}

void FilterCommands::onFilterExtract()
{
    runFilterCommand<DialogLevel>(ActionId::FilterExtract, int(DialogLevel::extraction));
}

void FilterCommands::onFilterHue()
{
    runFilterCommand<DialogHue>(ActionId::FilterHue);
}

void FilterCommands::onFilterColorBalance()
{
    runFilterCommand<DialogColorBalance>(ActionId::FilterColorBalance);
}

void FilterCommands::onFilterChannelOp()
{
    runFilterCommand<DialogChannelOp>(ActionId::FilterChannelOp);
}

void FilterCommands::onFilterChromaticAberration()
{
    runFilterCommand<DialogChromaticAbe>(ActionId::FilterChromaticAberration);
}

void FilterCommands::onFilterGauss()
{
    runFilterCommand<DialogGauss>(ActionId::FilterGauss);
}

void FilterCommands::onFilterMotionBlur()
{
    runFilterCommand<DialogMotionBlur>(ActionId::FilterMotionBlur);
}

void FilterCommands::onFilterMosaic()
{
    runFilterCommand<DialogMosaic>(ActionId::FilterMosaic);
}

void FilterCommands::onFilterRadialBlur()
{
    // Only the guard is asked, with no search for a canvas to filter, and the result of exec() is
    // not used, since nothing is applied afterwards.
    if (!allowed(ActionId::FilterRadialBlur))
        return;
    DialogRadialBlur dialog(window_.currentChild());
    dialog.exec();
}

void FilterCommands::onFilterScript()
{
    WidgetChild* canvas = nullptr;
    if (!allowed(ActionId::FilterScript) || !::filterTargetCanvas(window_, canvas))
        return;
    const QString path = openFileDialog(window_.commandParent(), QString(), QString(),
                                        QStringLiteral("Filter Script") + QStringLiteral(" (*.fs *.lua)"));
    // An empty path means the user cancelled the file dialog, which is no error and shows no
    // message.
    if (path.isEmpty())
        return;
    std::string source;
    std::string error;
    // The reader reports through error, whereas the later steps keep their message in the program
    // itself; each message has to be taken from its own source.
    if (!tolv::readScriptSource(path.toStdU16String(), source, error)) {
        showFilterScriptError(window_.commandParent(), error);
        return;
    }
    tolv::CMangaFilterProgram program(logFilterScriptMessage, nullptr);
    if (!program.load(source.c_str())) {
        showFilterScriptError(window_.commandParent(), program.errorMessage());
        return;
    }
    // Declared outside the block below so that the result outlives the wait cursor. The block ends
    // before the error box is shown, so the user does not face the box with a wait cursor.
    bool ran = false;
    {
        const tolv::CWaitCursorScope wait;
        const tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
        // The program must already be loaded here. The script gets the engine's current foreground
        // and background colours, in that order.
        ran = canvas->filters().runFilterScript(program, state.getForeColor(), state.getBackColor());
    }
    if (!ran)
        showFilterScriptError(window_.commandParent(), program.errorMessage());
}

void FilterCommands::onFilterToneCurve()
{
    runFilterCommand<DialogToneCurve>(ActionId::FilterToneCurve);
}

void FilterCommands::onFilterUnsharpMask()
{
    runFilterCommand<DialogUnsharpMask>(ActionId::FilterUnsharpMask);
}

void FilterCommands::onFilterLensBlur()
{
    runFilterCommand<DialogLensBlur>(ActionId::FilterLensBlur);
}

void FilterCommands::onFilterBilateral()
{
    runFilterCommand<DialogBilateral>(ActionId::FilterBilateral);
}

void FilterCommands::onFilterLineConcent()
{
    runFilterCommand<DialogLineConcent>(ActionId::FilterLineConcent);
}

void FilterCommands::onFilterLineRyusen()
{
    runFilterCommand<DialogLineRyusen>(ActionId::FilterLineRyusen);
}

void FilterCommands::onFilterLineUrchin()
{
    runFilterCommand<DialogLineUrchin>(ActionId::FilterLineUrchin);
}

void FilterCommands::onFilterWagara()
{
    runFilterCommand<DialogWagara>(ActionId::FilterWagara);
}

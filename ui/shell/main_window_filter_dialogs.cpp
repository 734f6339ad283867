/*
 * Runs the Filter menu's commands that open a dialog or a script. Most slots hand an action id and
 * a dialog class to runFilterCommand, which asks isCommandAllowed, obtains a canvas from
 * filterTargetCanvas and passes it to runFilterDialog. Radial blur, bilateral and script carry out
 * these steps themselves because their flow differs. The script command goes through file choice,
 * reading, loading and running in that order, and each stage can end it early.
 */
#include "ui/shell/main_window.h"

#include <QDebug>

#include <string>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/filterscript/manga_filter_program.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/redud_state.h"
#include "engine/script/script_source.h"
#include "engine/tool/manga_event.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/file_dialogs.h"
#include "ui/filters/dialog_channel_op.h"
#include "ui/filters/dialog_chromatic_abe.h"
#include "ui/filters/dialog_color_balance.h"
#include "ui/filters/dialog_gauss.h"
#include "ui/filters/dialog_hue.h"
#include "ui/filters/dialog_level.h"
#include "ui/filters/dialog_bilateral.h"
#include "ui/filters/dialog_lens_blur.h"
#include "ui/filters/dialog_line_concent.h"
#include "ui/filters/dialog_line_ryusen.h"
#include "ui/filters/dialog_line_urchin.h"
#include "ui/filters/dialog_mosaic.h"
#include "ui/filters/dialog_tone_curve.h"
#include "ui/filters/dialog_unsharp_mask.h"
#include "ui/filters/dialog_motion_blur.h"
#include "ui/filters/dialog_radial_blur.h"
#include "ui/filters/dialog_wagara.h"

namespace {

// The engine's "A system error has occurred." text, above a failed script's own message.
constexpr int scriptSystemErrorText = 38;

// Matches the callback form CMangaFilterProgram takes; the unused pointer is the user data, given
// as null below. noquote keeps Qt from putting the script's text in quotes and escaping it.
void logFilterScriptMessage(const std::string& text, void*)
{
    qDebug().noquote() << QString::fromStdString(text);
}

// The general system error goes into the main text and the script's own message into the
// informative text beneath it. The two come in different encodings: engineText gives UTF-16, while
// the message is read as UTF-8.
void showFilterScriptError(QWidget* parent, const std::string& message)
{
    TCanvasBoxRequest box;
    box.parent = parent;
    box.icon = QMessageBox::Critical;
    box.text = QString::fromStdU16String(AppContext::instance().engineText(scriptSystemErrorText));
    box.informativeText = QString::fromStdString(message);
    showCanvasBox(box);
}

} // namespace

// The Filter menu's command of a dialog filter: the canvas it may work on, if any.
template <class Dialog, class... Args>
void MainWindow::runFilterCommand(ActionId action, Args... args)
{
    // filterTargetCanvas fills this in by reference. The || order means the canvas is looked up
    // after the command has been allowed, and the pointer is dereferenced only once both tests
    // have passed.
    WidgetChild* canvas = nullptr;
    if (!isCommandAllowed(action, &MainWindow::onFilterMenu) || !filterTargetCanvas(canvas))
        return;
    runFilterDialog<Dialog>(*canvas, args...);
}

void MainWindow::onFilterLevel()
{
    // One dialog class serves both this command and the extraction one; the number picks its mode.
    // The cast makes the template argument a plain int instead of the dialog's enum type.
    runFilterCommand<DialogLevel>(ActionId::FilterLevel, int(DialogLevel::levels));
}

void MainWindow::onFilterExtract()
{
    runFilterCommand<DialogLevel>(ActionId::FilterExtract, int(DialogLevel::extraction));
}

void MainWindow::onFilterHue()
{
    runFilterCommand<DialogHue>(ActionId::FilterHue);
}

void MainWindow::onFilterColorBalance()
{
    runFilterCommand<DialogColorBalance>(ActionId::FilterColorBalance);
}

void MainWindow::onFilterChannelOp()
{
    // Besides a colour layer this command needs an empty selection: onFilterMenu turns its action
    // off while the selection mask has content.
    runFilterCommand<DialogChannelOp>(ActionId::FilterChannelOp);
}

void MainWindow::onFilterChromaticAberration()
{
    runFilterCommand<DialogChromaticAbe>(ActionId::FilterChromaticAberration);
}

void MainWindow::onFilterGauss()
{
    runFilterCommand<DialogGauss>(ActionId::FilterGauss);
}

void MainWindow::onFilterMotionBlur()
{
    runFilterCommand<DialogMotionBlur>(ActionId::FilterMotionBlur);
}

void MainWindow::onFilterMosaic()
{
    runFilterCommand<DialogMosaic>(ActionId::FilterMosaic);
}

void MainWindow::onFilterRadialBlur()
{
    // Goes without the canvas lookup and the view refresh of the other commands, since the dialog
    // receives no canvas and its result is not used.
    if (!isCommandAllowed(ActionId::FilterRadialBlur, &MainWindow::onFilterMenu))
        return;
    DialogRadialBlur dialog;
    dialog.exec();
}

void MainWindow::onFilterScript()
{
    WidgetChild* canvas = nullptr;
    if (!isCommandAllowed(ActionId::FilterScript, &MainWindow::onFilterMenu) || !filterTargetCanvas(canvas))
        return;
    const QString path = openFileDialog(this, QString(), QString(),
                                        QStringLiteral("Filter Script") + QStringLiteral(" (*.fs *.lua)"));
    // An empty path means that the user cancelled, so the command ends without a message.
    if (path.isEmpty())
        return;
    std::string source;
    std::string error;
    if (!tolv::readScriptSource(path.toStdU16String(), source, error)) {
        showFilterScriptError(this, error);
        return;
    }
    // Reading and loading both finish before the canvas is touched, so a script that fails in
    // either stage leaves the layer as it was.
    tolv::CMangaFilterProgram program(logFilterScriptMessage, nullptr);
    if (!program.load(source.c_str())) {
        showFilterScriptError(this, program.errorMessage());
        return;
    }
    // Declared outside the block so that the result outlives the wait cursor. The cursor scope
    // ends at the closing brace, before the repaint and before an error box could wait for the
    // user.
    bool ran = false;
    {
        const tolv::CWaitCursorScope wait;
        const tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
        // runOnLayer takes the colours by address, so they are held in locals that live through
        // the call.
        const uint32_t fore = state.getForeColor();
        const uint32_t back = state.getBackColor();
        ran = program.runOnLayer(canvas->canvas.document.get(), canvas->canvas.event.get(), &fore, &back);
    }
    // Runs for a failed script as well, so that pixels it changed before stopping are shown. The
    // error box comes last, over the updated canvas.
    canvas->repaintCanvas();
    refreshViews(tolv::RefreshFlag::LAYER | tolv::RefreshFlag::NAVI_R);
    if (!ran)
        showFilterScriptError(this, program.errorMessage());
}

void MainWindow::onFilterToneCurve()
{
    runFilterCommand<DialogToneCurve>(ActionId::FilterToneCurve);
}

void MainWindow::onFilterUnsharpMask()
{
    runFilterCommand<DialogUnsharpMask>(ActionId::FilterUnsharpMask);
}

void MainWindow::onFilterLensBlur()
{
    runFilterCommand<DialogLensBlur>(ActionId::FilterLensBlur);
}

void MainWindow::onFilterBilateral()
{
    WidgetChild* canvas = nullptr;
    // The canvas serves here just as a condition for opening the dialog; the pointer is not used
    // afterwards.
    if (!isCommandAllowed(ActionId::FilterBilateral, &MainWindow::onFilterMenu) || !filterTargetCanvas(canvas))
        return;
    // The dialog binds the current canvas and filters its layer in its own OK.
    DialogBilateral dialog;
    // Cancelling skips the refresh.
    if (dialog.exec() == QDialog::Accepted)
        refreshViews(tolv::RefreshFlag::LAYER | tolv::RefreshFlag::NAVI_R);
}

void MainWindow::onFilterLineConcent()
{
    runFilterCommand<DialogLineConcent>(ActionId::FilterLineConcent);
}

void MainWindow::onFilterLineRyusen()
{
    runFilterCommand<DialogLineRyusen>(ActionId::FilterLineRyusen);
}

void MainWindow::onFilterLineUrchin()
{
    runFilterCommand<DialogLineUrchin>(ActionId::FilterLineUrchin);
}

void MainWindow::onFilterWagara()
{
    runFilterCommand<DialogWagara>(ActionId::FilterWagara);
}

/*
 * Checks how the main window ends: which questions it asks, in what order, and what it writes or
 * removes once all of them let the close go on. The tests answer through setCanvasBox and judge
 * the result by the return value of close, by closeDone and by the files in the data folder. Tests
 * that look at the settings files delete them right before closing, so a file found afterwards was
 * written by that close. Further tests cover held keys, the professional mode and the adding of
 * masks.
 */
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "engine/tool/manga_event.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "tests/ui/shell/main_window_parts.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/cloud_session.h"
#include "ui/commandgroups/layer_commands.h"
#include "ui/commandgroups/settings_sync_commands.h"
#include "ui/commands/refresh_dispatcher.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_palette.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"
#include "ui/versionupload/version_upload_manager.h"
#include "ui/versionupload/version_upload_pending.h"

namespace {

// The settings files a close writes, and the markers of a running program it removes.
const char* const closeWrittenFiles[] = {"Config.ini",     "Language.ini",  "Brush2.ini",
                                         "BrushGroup.ini", "BrushSize.ini", "Palette.ini"};

// Adds helpers on top of the base fixture's window and data folder. They use the window without a
// check, so it must exist when they are called.
class MainWindowCloseTest : public FreshMainWindowTest {
protected:
    // The name is joined directly to the folder, which therefore has to end with a slash.
    bool exists(const char* name) const { return QFile::exists(data + QLatin1String(name)); }
    // A file that does not exist is no error here, because the result of the removal is ignored.
    void removeWritten() const
    {
        for (const char* name : closeWrittenFiles)
            QFile::remove(data + QLatin1String(name));
    }
    // True only if all the listed files are missing. It is not the opposite of "all written", so
    // tests that expect the files check them one by one.
    bool noneWritten() const
    {
        for (const char* name : closeWrittenFiles)
            if (exists(name))
                return false;
        return true;
    }
    // A palette colour and a brush group, so that their files hold something to write.
    void fillLists() const
    {
        panelOf<WidgetPalette>(*window, "DockPalette")->list->addColor(qRgb(1, 2, 3), QStringLiteral("c"));
        panelOf<WidgetBrush>(*window, "DockBrush")->list->view.groups().push_back({true, u"g"});
    }
    // A canvas with a change not saved, so that closing it asks.
    WidgetChild* unsavedCanvas()
    {
        WidgetChild* child = window->newDefaultCanvas();
        // The layer is added through the canvas's event object, as an edit to the open document,
        // and this is the change that the close asks about.
        canvasEngine(*child).event->addLayer(32);
        return child;
    }
    // The event is built by hand because the auto-repeat flag has to be chosen. sendEvent delivers
    // it before returning and does not take ownership, so it can live on the stack.
    void sendKey(QEvent::Type type, Qt::Key key, bool repeat)
    {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(window.get(), &event);
    }
};

TEST_F(MainWindowCloseTest, ACloseBeforeTheFirstShowWritesNothing)
{
    removeWritten();
    // The marker is already there before the window has been shown, so its presence after the
    // close shows that the close left it alone.
    ASSERT_TRUE(exists("Initialize.ini"));
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(noneWritten());
    EXPECT_TRUE(exists("Initialize.ini"));
}

TEST_F(MainWindowCloseTest, ACancelledSaveQuestionKeepsTheWindowAndWritesNothing)
{
    // The window must have been shown: as the test above shows, a close before that succeeds
    // without writing anything.
    window->show();
    unsavedCanvas();
    removeWritten();
    int asked = 0;
    setCanvasBox([&asked](const TCanvasBoxRequest&) {
        ++asked;
        return QMessageBox::Cancel;
    });
    EXPECT_FALSE(window->close());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window->hasCanvas());
    EXPECT_TRUE(noneWritten());
    EXPECT_TRUE(exists("Initialize.ini"));
    // As closeDone stays false, a later close still does its full work.
    EXPECT_FALSE(window->closeDone);
}

// Every road out of the program asks about the changed documents, and a cancel at the first question
// ends the whole way out, keeping the program and both documents: the window's own close, a quit
// request from the desktop, the end of the desktop session and the close that a language change asks
// for. Each question comes with its document in front.
TEST_F(MainWindowCloseTest, ACancelAtTheFirstQuestionEndsEveryWayOut)
{
    // Each way out is reduced to one meaning: true if the program would end, false if it stays.
    // The ways differ in how they tell this, hence a function for each.
    const std::pair<const char*, std::function<bool(MainWindow&)>> waysOut[] = {
        {"close", [](MainWindow& w) { return w.close(); }},
        {"quit request",
         [](MainWindow&) {
             // A QEvent starts out accepted, so a false result here means that the quit was
             // refused while it was being handled.
             QEvent quit(QEvent::Quit);
             QCoreApplication::sendEvent(qApp, &quit);
             return quit.isAccepted();
         }},
        {"session end", [](MainWindow& w) { return w.closeForSessionEnd(true); }},
        {"language change",
         [](MainWindow& w) {
             w.onLanguageChange(QStringLiteral("Deutsch"));
             // The language change is judged by the window itself: if it is still visible, the
             // close it asked for did not happen.
             return !w.isVisible();
         }},
    };
    window->show();
    unsavedCanvas();
    unsavedCanvas();
    QMdiArea* area = window->canvasArea()->mdiArea;
    for (const auto& [name, wayOut] : waysOut) {
        QStringList questions;
        bool askedInFront = true;
        // Cancels wherever a Cancel button is offered and confirms boxes that have none. All texts
        // are recorded, but only the save questions are counted and checked for the document in
        // front.
        setCanvasBox([&](const TCanvasBoxRequest& request) {
            questions << request.text;
            if (request.text.startsWith(QStringLiteral("Save data before closing?")))
                askedInFront =
                    askedInFront && area->activeSubWindow() && area->activeSubWindow()->widget() == request.parent;
            return request.buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::Ok;
        });
        EXPECT_FALSE(wayOut(*window)) << name;
        // Two documents have changes, yet one question is expected: the cancel must stop the close
        // before it reaches the second.
        EXPECT_EQ(questions.filter(QStringLiteral("Save data before closing?")).size(), 1) << name;
        EXPECT_TRUE(askedInFront) << name;
        EXPECT_EQ(area->subWindowList().size(), 2) << name;
        EXPECT_TRUE(window->isVisible()) << name;
        EXPECT_FALSE(window->closeDone) << name;
    }
    // Without leave to ask, the end of the session closes nothing.
    int asked = 0;
    // Replaces the handler of the loop, whose captured variables ended with the last round.
    setCanvasBox([&asked](const TCanvasBoxRequest&) {
        ++asked;
        return QMessageBox::Cancel;
    });
    // Passing false forbids questions. The call reports success without asking, and both canvases
    // stay open with their changes.
    EXPECT_TRUE(window->closeForSessionEnd(false));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(area->subWindowList().size(), 2);
}

// Two untitled documents: the front one is asked about first, each with its own window in front. A No
// closes that one; a Cancel at the next keeps it with its changes, and the program runs on.
TEST_F(MainWindowCloseTest, EachQuestionShowsItsDocumentAndACancelKeepsTheRest)
{
    window->show();
    WidgetChild* back = unsavedCanvas();
    WidgetChild* front = unsavedCanvas();
    QMdiArea* area = window->canvasArea()->mdiArea;
    ASSERT_EQ(area->activeSubWindow()->widget(), front);
    // The pointers serve for comparison only, since the front canvas has been closed by the time
    // the list is checked.
    std::vector<const QWidget*> shown;
    QMessageBox::StandardButton answer = QMessageBox::No;
    setCanvasBox([&](const TCanvasBoxRequest& request) {
        // Read while the question is being asked, because the active window changes as canvases
        // close.
        shown.push_back(area->activeSubWindow() ? area->activeSubWindow()->widget() : nullptr);
        EXPECT_EQ(shown.back(), request.parent);
        // Returns the present answer and leaves Cancel for the next time, so the first question
        // gets No and the second Cancel.
        return std::exchange(answer, QMessageBox::Cancel);
    });
    EXPECT_FALSE(window->close());
    // The full course: front is asked about, gets No and closes; back comes to the front, gets
    // Cancel and stays as the only canvas.
    EXPECT_EQ(shown, (std::vector<const QWidget*>{front, back}));
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->subWindowList().front()->widget(), back);
    EXPECT_TRUE(back->hasUnsavedChanges());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->closeDone);
}

TEST_F(MainWindowCloseTest, QueuedUploadsAreNamedInTheQuestionAndNoKeepsTheProgramRunning)
{
    window->show();
    window->startupTick();
    fillLists();
    unsavedCanvas();
    ASSERT_NE(window->groups().session.versionUploader(), nullptr);
    // Two uploads, so that the number in the question can be told apart from a fixed text for one.
    for (qint64 id : {11, 12}) {
        // A pending pair as a cloud save writes it.
        const QUuid localUuid = QUuid::createUuid();
        const QString path = pendingFilePathFor(localUuid);
        ASSERT_TRUE(tolv::saveKzpFile(*canvasEngine(*window->currentChild()).document, path.toStdU16String(),
                                      tolv::TSaveOption()));
        QFile sidecar(sidecarPathFor(path));
        ASSERT_TRUE(sidecar.open(QIODevice::WriteOnly));
        sidecar.write(QJsonDocument(QJsonObject{{QStringLiteral("artworkId"), double(id)},
                                                {QStringLiteral("localUuid"), localUuid.toString()}})
                          .toJson());
        // Closed before the upload is queued, so that the text is on disk and not still in the
        // buffer.
        sidecar.close();
        const Kesv::Illustration image(id);
        // The uploads have to be queued and still waiting, because those are what the question at
        // the close counts.
        ASSERT_EQ(window->groups().session.versionUploader()->startUpload(&image, path, -1, 0, nullptr, true),
                  DialogVersionCreateBackgroundManager::uploadQueued);
    }
    removeWritten();
    QStringList questions;
    // Captured by reference, so changing it later alters the reply without setting a new handler.
    QMessageBox::StandardButton uploadAnswer = QMessageBox::No;
    setCanvasBox([&](const TCanvasBoxRequest& request) {
        questions << request.text;
        // The canvas's own save question is answered No: it closes without saving.
        return request.text.startsWith(QStringLiteral("The file was not uploaded")) ? uploadAnswer : QMessageBox::No;
    });
    // The canvas question comes first and the upload question second; the No to the latter stops
    // the close.
    EXPECT_FALSE(window->close());
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(
        questions[1].startsWith(QStringLiteral("The file was not uploaded to the cloud. 2 is still remaining.")))
        << questions[1].toStdString();
    // The canvas was closed by its own No before the uploads came up, and it does not come back
    // although the program stays open.
    EXPECT_FALSE(window->hasCanvas());
    EXPECT_TRUE(noneWritten());

    // No canvas is left now, so only the answer about the uploads matters. Yes lets the close go
    // on and write all the files.
    uploadAnswer = QMessageBox::Yes;
    EXPECT_TRUE(window->close());
    for (const char* name : closeWrittenFiles)
        EXPECT_TRUE(exists(name)) << name;
}

TEST_F(MainWindowCloseTest, ANormalCloseWritesEveryFileOnceAndRemovesTheMarkers)
{
    window->show();
    // Without an entry in these lists, their files would have nothing to write and the check for
    // every file could not hold.
    fillLists();
    // A folder inside the folder, with a file in it, so the clean-up has to remove the whole tree
    // and not just an empty directory.
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("crashDump/inner")));
    QFile dump(data + QStringLiteral("crashDump/inner/dump.dmp"));
    ASSERT_TRUE(dump.open(QIODevice::WriteOnly));
    dump.close();
    removeWritten();
    QStringList questions;
    setCanvasBox([&questions](const TCanvasBoxRequest& request) {
        questions << request.text;
        return QMessageBox::No;
    });
    EXPECT_TRUE(window->close());
    // No canvas is open and nothing is being uploaded, so there is nothing to ask about.
    EXPECT_TRUE(questions.isEmpty());
    for (const char* name : closeWrittenFiles)
        EXPECT_TRUE(exists(name)) << name;
    EXPECT_FALSE(exists("Initialize.ini"));
    EXPECT_FALSE(exists("crashDump"));

    // A second close event finds the work done.
    removeWritten();
    // Sent straight to the window, so that its handler runs a second time after the close. The
    // files were removed again just before, so any rewriting would show.
    QCloseEvent again;
    QApplication::sendEvent(window.get(), &again);
    EXPECT_TRUE(again.isAccepted());
    EXPECT_TRUE(noneWritten());
}

TEST_F(MainWindowCloseTest, KeysAreCountedOnceAndRefreshTheMenusWithoutACanvas)
{
    window->show();
    ASSERT_FALSE(window->hasCanvas());
    QAction* save = window->ui->action(QStringLiteral("action_FileSave"));
    // Enabled by hand although there is no canvas. A menu refresh turns it off again, which makes
    // the refresh visible to the test.
    save->setEnabled(true);
    // A repeat is swallowed: it reaches neither the Alt state nor the menus.
    sendKey(QEvent::KeyPress, Qt::Key_Alt, true);
    EXPECT_FALSE(window->altHeld);
    EXPECT_TRUE(save->isEnabled());
    // A first press, not a repeat, sets the Alt state and refreshes the menus, so Save is disabled
    // again.
    sendKey(QEvent::KeyPress, Qt::Key_Alt, false);
    EXPECT_TRUE(window->altHeld);
    EXPECT_FALSE(save->isEnabled());
    sendKey(QEvent::KeyRelease, Qt::Key_Alt, false);
    EXPECT_FALSE(window->altHeld);
}

TEST_F(MainWindowCloseTest, ActivationForgetsHeldKeysButALatchedShiftIsHeldAgain)
{
    constexpr int shift = 16;
    constexpr int control = 17;
    // The key state is shared by the whole process and does not belong to the window, which is why
    // it is cleared at the end of the test.
    tolv::setVirtualKeyDown(shift);
    tolv::setVirtualKeyDown(control);
    // The same event object is sent twice: first with nothing latched, then with the Shift latch
    // on.
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(window.get(), &activation);
    EXPECT_FALSE(tolv::isKeyDown(shift));
    EXPECT_FALSE(tolv::isKeyDown(control));

    QAction* latch = window->findChild<ToolBarKeyboardlessSupport*>()->addSelectAction;
    {
        // With signals blocked, checking the action runs none of its connected code. If Shift is
        // held afterwards, only the activation can have set it. The blocker ends with its block.
        const QSignalBlocker quiet(latch);
        latch->setChecked(true);
    }
    QApplication::sendEvent(window.get(), &activation);
    EXPECT_TRUE(tolv::isKeyDown(shift));
    // Control has no latch set here, so it stays released while Shift returns.
    EXPECT_FALSE(tolv::isKeyDown(control));
    {
        const QSignalBlocker quiet(latch);
        latch->setChecked(false);
    }
    tolv::clearVirtualKeys();
}

TEST_F(MainWindowCloseTest, ProfessionalModeShowsTheLowDepthAddCommandsOnly)
{
    // Set explicitly, so the result does not depend on the mode in which the window starts.
    window->setProfessionalMode(false);
    EXPECT_FALSE(window->isProfessionalMode());
    EXPECT_FALSE(window->ui->action(QStringLiteral("action_LayerAdd8"))->isVisible());
    EXPECT_FALSE(window->ui->action(QStringLiteral("action_LayerAdd1"))->isVisible());
    // The convert commands stay visible with the mode off; only the two add commands are hidden.
    EXPECT_TRUE(window->ui->action(QStringLiteral("action_LayerConvert8"))->isVisible());
    EXPECT_TRUE(window->ui->action(QStringLiteral("action_LayerConvertColor"))->isVisible());
    window->setProfessionalMode(true);
    EXPECT_TRUE(window->ui->action(QStringLiteral("action_LayerAdd1"))->isVisible());
}

TEST_F(MainWindowCloseTest, AddMaskOrStencilAddsOnlyForItsTwoKinds)
{
    window->show();
    WidgetChild* child = window->newDefaultCanvas();
    tolv::CMangaDocument& document = *canvasEngine(*child).document;
    const int before = document.layers.count();
    std::vector<RefreshStep> steps;
    // The log collects the refresh steps in a local vector. The dispatcher belongs to the window,
    // which outlives this test body, so the log is taken out again below before the vector ends.
    window->groups().refreshDispatcher.stepLog = [&steps](RefreshStep step) { steps.push_back(step); };
    // Kind 2 is neither of the two kinds that add a layer, 0 and 1.
    window->groups().layer.addMaskOrStencil(2);
    EXPECT_EQ(document.layers.count(), before);
    // Another kind adds nothing but still refreshes the canvas, the layer list and the navigator.
    for (const RefreshStep step :
         {RefreshStep::RebuildView, RefreshStep::RelayoutLayerList, RefreshStep::RebuildNavigator})
        EXPECT_NE(std::find(steps.begin(), steps.end(), step), steps.end()) << int(step);
    window->groups().refreshDispatcher.stepLog = nullptr;
    window->groups().layer.addMaskOrStencil(0);
    ASSERT_EQ(document.layers.count(), before + 1);
    // Kind 0 gives a layer with masking switched on and masking type 0, and the new layer becomes
    // the active one.
    EXPECT_NE(document.getActiveLayer()->attributes.masking, 0);
    EXPECT_EQ(document.getActiveLayer()->attributes.maskingType, 0);
    window->groups().layer.addMaskOrStencil(1);
    EXPECT_EQ(document.layers.count(), before + 2);
}

TEST_F(MainWindowCloseTest, ARunningBrushUploadAsksBeforeTheCloseStopsIt)
{
    window->show();
    window->startupTick();
    // The test owns this dialog; the window's command group is given a plain pointer to it.
    auto upload = std::make_unique<QDialog>();
    upload->show();
    window->groups().settingsSync.setBrushUpload(upload.get());
    QStringList questions;
    QMessageBox::StandardButton answer = QMessageBox::No;
    setCanvasBox([&](const TCanvasBoxRequest& request) {
        questions << request.text;
        return answer;
    });
    // No: the program and the upload go on.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(questions, QStringList({QStringLiteral("Uploading Brush Settings. Would you like to cancel?")}));
    EXPECT_TRUE(upload->isVisible());

    // Yes: the upload ends as cancelled and the close goes on.
    answer = QMessageBox::Yes;
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(upload->isVisible());
    EXPECT_EQ(upload->result(), QDialog::Rejected);
    // Takes the pointer back before the dialog is destroyed at the end of this test, since the
    // window lives on until the fixture is torn down.
    window->groups().settingsSync.setBrushUpload(nullptr);
}

} // namespace

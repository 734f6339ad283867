/*
 * Runs the Save As Cloud command and the File menu refresh on a real window and compares what
 * appears with tables of expected results. The fixture replaces each way a dialog can open with a
 * hook that records a name or text in one shared list and returns an answer at once, so nothing
 * waits for a user. A test sets the sign-in and a canvas with a chosen role, clears the list, runs
 * the command and compares the list. The hooks go in after the base set-up has made the window and
 * are taken out before the base tears it down.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QJsonObject>
#include <QMenu>

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_file_save_cloud.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/signin/dialog_require_sign_up.h"

namespace {

constexpr int32_t cloudCanvasKind32 = 2;

// The cloud file commands' checks in their order, read from what each shows: the sign-in prompt, the
// role warning, the canvas's refusals and the save form. Every dialog is answered at once.
class CloudFileCommandsTest : public FreshMainWindowTest {
protected:
    // The base set-up must run first because the last hook is stored on the window it creates. The
    // hooks capture this, so they write to the fixture's own list and must not outlive it;
    // TearDown therefore clears the global ones.
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        configureService();
        setCanvasBox([this](const TCanvasBoxRequest& request) {
            shown.push_back("box " + request.text.toStdString());
            return QMessageBox::Yes;
        });
        setCloudBoxRunner([this](QMessageBox& box) {
            shown.push_back("cloud box " + box.text().toStdString() + " / " + box.informativeText().toStdString());
            return int(QMessageBox::Ok);
        });
        setCloudDialogRunner([this](QDialog& dialog) {
            shown.push_back(dialog.metaObject()->className());
            return int(QDialog::Rejected);
        });
        // The answer is read from promptAccepted when the dialog runs, not when the hook is set,
        // so one hook can decline in one row and accept in the next.
        window->hooks().dialogRunner = [this](QDialog& dialog) {
            shown.push_back(dialog.metaObject()->className());
            return promptAccepted;
        };
    }
    void TearDown() override
    {
        Kesv::authUser().setNull(true);
        setCloudBoxRunner({});
        setCloudDialogRunner({});
        FreshMainWindowTest::TearDown();
    }
    static void signIn() { Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), 77}}); }
    // A linkedRole of 0 leaves cloudImage null, which makes a local canvas; a positive one
    // attaches an illustration with that permission. No service is involved, so the link exists in
    // memory alone.
    WidgetChild* canvas(int32_t width, int32_t height, int linkedRole)
    {
        auto* child = new WidgetChild(&window->canvasHost(), window.get());
        EXPECT_TRUE(child->initDocument(width, height, 72, cloudCanvasKind32));
        window->addCanvas(child, QStringLiteral("Untitled"));
        if (linkedRole > 0) {
            child->cloudImage = std::make_unique<Kesv::Illustration>(9);
            child->cloudImage->setRequesterPermission(linkedRole);
        }
        return child;
    }

    std::vector<std::string> shown;
    bool promptAccepted = false;
};

using Shown = std::vector<std::string>;

// The rows share one window and no canvas is closed between them, so the row without a canvas has
// to stay first. Each later row adds its own canvas, which must become the current one for the
// command to act on it.
TEST_F(CloudFileCommandsTest, SaveAsCloudChecksCanvasSignInRoleAndSizeInThisOrder)
{
    const std::string form = "DialogFileSaveCloud";
    const std::string prompt = "DialogRequireSignUp";
    const std::string roleWarning = "cloud box This action cannot be continued / Permission denied";
    const struct {
        const char* name;
        bool withCanvas;
        int32_t width;
        bool signedIn;
        bool acceptPrompt;
        int linkedRole;
        Shown expected;
    } rows[] = {
        {"no canvas", false, 64, true, false, 0, {}},
        {"signed out, prompt declined", true, 64, false, false, 0, {prompt}},
        {"signed out, prompt accepted", true, 64, false, true, 0, {prompt, form}},
        {"local canvas", true, 64, true, false, 0, {form}},
        {"linked as writer", true, 64, true, false, 2, {roleWarning}},
        {"linked as moderator", true, 64, true, false, 3, {roleWarning}},
        {"linked as admin", true, 64, true, false, 4, {form}},
        {"linked as owner", true, 64, true, false, 5, {form}},
        {"too wide", true, 25000, true, false, 0, {"box The canvas size is too large."}},
    };
    for (const auto& row : rows) {
        // Signing out first keeps the previous row's user from leaking into a signed-out row.
        Kesv::authUser().setNull(true);
        if (row.signedIn)
            signIn();
        promptAccepted = row.acceptPrompt;
        if (row.withCanvas)
            canvas(row.width, 100, row.linkedRole);
        // Cleared after the canvas is made, so that the comparison holds just what the command
        // itself showed. The 25000 wide row, for example, must yield the size box and no form.
        shown.clear();
        window->onFileSaveAsCloud();
        EXPECT_EQ(shown, row.expected) << row.name;
        // A refused or cancelled save links nothing.
        if (WidgetChild* child = window->currentChild()) {
            EXPECT_EQ(child->cloudImage != nullptr, row.linkedRole > 0) << row.name;
        }
    }
}

TEST_F(CloudFileCommandsTest, TheFileMenuEnablesALinkedCanvasCommandsByRoleAndSignIn)
{
    // Columns: Save, Save As, Save As Cloud, Export, Export CMYK, Rasterize, Print.
    const char* const actions[] = {"action_FileSave",   "action_FileSaveAs",     "action_FileSaveAsCloud",
                                   "action_FileExport", "action_FileExportCMYK", "action_FileRasterize",
                                   "action_FilePrint"};
    struct TRow {
        int role;
        bool signedIn;
        bool on[7];
    } rows[] = {
        {1, true, {false, false, false, false, false, false, false}},
        {2, true, {true, false, false, false, false, true, false}},
        {2, false, {false, false, false, false, false, true, false}},
        {3, true, {true, false, false, false, false, true, false}},
        {4, true, {true, true, true, true, true, true, true}},
        {4, false, {false, true, false, true, true, true, true}},
        {5, false, {false, true, false, true, true, true, true}},
    };
    // The canvas starts with role 1 because a role of 0 would leave cloudImage null, and the loop
    // dereferences it to set each row's role.
    WidgetChild* child = canvas(64, 64, 1);
    for (const TRow& row : rows) {
        Kesv::authUser().setNull(true);
        if (row.signedIn)
            signIn();
        child->cloudImage->setRequesterPermission(row.role);
        // The handler is called directly, without opening the menu, and recomputes the enabled
        // states from the current role and sign-in. Without this call the entries would still show
        // the previous row's state.
        window->onFileMenu();
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(window->ui->action(QString::fromLatin1(actions[i]))->isEnabled(), row.on[i])
                << actions[i] << " role " << row.role << (row.signedIn ? " signed in" : " signed out");
        // Closing and adding layers never depend on the role; the sync submenu follows the sign-in.
        EXPECT_TRUE(window->ui->action(QStringLiteral("action_FileClose"))->isEnabled());
        EXPECT_TRUE(window->ui->action(QStringLiteral("action_FileOpenAsLayer"))->isEnabled());
        EXPECT_EQ(window->ui->menu(QStringLiteral("menu_HelpSync"))->isEnabled(), row.signedIn);
    }
    // The menu only shows the state: no role warning is shown.
    EXPECT_TRUE(shown.empty());
}

} // namespace

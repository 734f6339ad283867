/*
 * Drives a project window through its preview, settings, import and export-all commands against a
 * fake cloud service, then checks which requests, dialogs and message boxes came of it. A test
 * opens a project with a chosen role, installs a dialog runner that answers dialogs in code
 * instead of on screen, fires the command and compares the recorded traffic. Opening clears the
 * request log at its end, so what is compared belongs to the command alone. The runner, the data
 * folder and the team list are shared by the whole process, so the fixture puts them back after
 * each test.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/bookview/dialog_kesv_book_view.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_comic_item_import.h"
#include "ui/cloud/dialog_project_config.h"
#include "ui/cloud/team_combo_loader.h"
#include "ui/comicexport/comic_export_wizard.h"
#include "ui/comicexport/dialog_comic_export_progress.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/project/dialog_project.h"

namespace {

// Both paths end in a slash, because the tests append "items/", "_update/" and
// "_update_description/" straight to them.
const QByteArray commandsComicPath = "/drive-api/v1/comics/42/";
const QByteArray commandsDraftPath = "/drive-api/v1/draftcomics/7/";

// A B5 comic in millimetres that the settings form takes as it is, with the requester's role.
QByteArray commandsComic(const char* role)
{
    // The role is spliced in as the last value: "reader" ends the object with
    // "requesterPermission":"reader"}. It is not escaped, so it has to be a plain word. The
    // description "Notes" is the value that the settings test expects to survive a refused change.
    return QByteArray(R"({"id":42,"type":"comic","title":"Book","description":"Notes","ownerId":12,)"
                      R"("defaultUnit":"mm","defaultDPI":350,"defaultWidth":188,"defaultHeight":263,)"
                      R"("pageProgressionDirection":"rtl","requesterPermission":")")
        + role + R"("})";
}

} // namespace

// Owns the window and what it leans on: a temporary data folder, an INI file inside it and the
// canned replies for comic 42 and draft 7. The reply for the project itself is not set here, since
// it depends on the role each case wants.
class ProjectCommandsTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        // The base class goes first, because the replies below are registered on its server.
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        // The team list outlives a window, so one loaded by an earlier test would otherwise be
        // seen here.
        TeamComboLoader::clearSharedTeamList();
        ASSERT_TRUE(data.isValid());
        // The exchange installs the temporary folder and hands back the old one for TearDown in a
        // single step. QTemporaryDir::path() has no trailing slash, so one is added.
        previousData_ = std::exchange(cloudDataFolder(), data.path() + QLatin1Char('/'));
        server.answer("/drive-api/v1/teams/", FakeCloudServer::envelopeReply("S000000", R"({"items":[]})"));
        // Three pages of the comic, in the service's order.
        server.answer(commandsComicPath + "items/",
                      FakeCloudServer::envelopeReply("S000000",
                                                     R"({"totalItems":3,"items":[)"
                                                     R"({"id":503,"type":"comicitem","title":"C"},)"
                                                     R"({"id":501,"type":"comicitem","title":"A"},)"
                                                     R"({"id":502,"type":"comicitem","title":"B"}]})"));
        server.answer(commandsDraftPath + "items/",
                      FakeCloudServer::envelopeReply("S000000", R"({"totalItems":0,"items":[]})"));
        // Settings go to a file in the temporary folder, so the tests neither read nor change
        // those of the user running them.
        config = std::make_unique<QSettings>(data.filePath(QStringLiteral("Config.ini")), QSettings::IniFormat);
        window = std::make_unique<DialogProject>();
        // The window gets a bare pointer and config keeps the ownership, so config has to outlive
        // the window.
        window->config = config.get();
    }
    void TearDown() override
    {
        // The window is destroyed first, while its settings, the temporary data folder and the
        // server are still there.
        window.reset();
        // The tests' runners capture local variables by reference, and those are gone by now; an
        // empty runner drops these references before anything else can call them.
        setCloudDialogRunner({});
        cloudDataFolder() = previousData_;
        TeamComboLoader::clearSharedTeamList();
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }
    // Opens comic 42 as seen by a user with the given role. The reply is replaced on each call, so
    // one test can go through several roles. A failed assertion leaves this helper but not the
    // test that called it.
    void openComic(const char* role)
    {
        server.answer(commandsComicPath, FakeCloudServer::envelopeReply("S000000", commandsComic(role)));
        Kesv::Comic comic(42);
        window->openProject(&comic, false, false);
        ASSERT_TRUE(window->isProjectOpen());
        // Opening makes requests of its own; dropping them lets calls() start from the command
        // under test.
        server.requests.clear();
    }
    // The paths asked for, below the drive's root.
    QList<QByteArray> calls() const
    {
        // With this root cut off, "/drive-api/v1/comics/42/" is listed as "comics/42/". Requests
        // for teams are left out, so the expected lists need not say whether a dialog asked for
        // them. Order and repeats are kept.
        const QByteArray root = "/drive-api/v1/";
        QList<QByteArray> paths;
        for (const FakeCloudServer::TRequest& request : server.requests) {
            if (request.path.startsWith(root) && request.path != root + "teams/")
                paths.append(request.path.mid(root.size()));
        }
        return paths;
    }
    // Waits until the window has loaded the project again, if it was asked to.
    void waitForLoad()
    {
        // The reload button being enabled is taken as the sign that no load is running. If the
        // command started none, this returns at once; otherwise events are processed for up to ten
        // seconds.
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->buttonReload->isEnabled(); }, 10000));
    }

    // Members are destroyed in reverse order, so the folder is removed after config, whose
    // destructor may still write the INI file.
    QTemporaryDir data;
    std::unique_ptr<QSettings> config;
    std::unique_ptr<DialogProject> window;
    CloudBoxRecorder boxes;

private:
    QString previousData_;
};

TEST_F(ProjectCommandsTest, ThePreviewOpensBesideTheWindowAndBringsItBackWhenClosed)
{
    // Without a project nothing opens.
    window->previewProject();
    EXPECT_TRUE(window->findChildren<DialogKesvBookView*>().isEmpty());
    openComic("reader");
    // Both rounds use the same window, so the second also shows that the preview can be opened
    // again after being closed.
    for (const bool closeProjectMeanwhile : {false, true}) {
        SCOPED_TRACE(closeProjectMeanwhile ? "project closed meanwhile" : "project open");
        window->buttonPreview->click();
        const QList<DialogKesvBookView*> views = window->findChildren<DialogKesvBookView*>();
        // In the second round a count of one also proves that the first round's view is gone from
        // the window's children.
        ASSERT_EQ(views.size(), 1);
        // A QPointer turns null when its object is deleted, which lets the wait below tell a
        // deleted view from a merely hidden one.
        QPointer<DialogKesvBookView> view = views.front();
        EXPECT_TRUE(view->isVisible());
        // The window stays as it was; a page canvas would hide it later.
        EXPECT_TRUE(window->isVisible());
        // Hidden by hand, so that if the window is visible at the end, closing the view must have
        // brought it back.
        window->hide();
        if (closeProjectMeanwhile) {
            ASSERT_TRUE(window->closeProject());
        }
        view->reject();
        ASSERT_TRUE(QTest::qWaitFor([&view] { return view.isNull(); }, 10000));
        // The window returns when it still has a project to show and stays hidden when the project
        // was closed in the meantime.
        EXPECT_EQ(window->isVisible(), !closeProjectMeanwhile);
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

// The form edits the project; what goes back depends on the role: the whole project for a moderator,
// the description for a writer, nothing for a reader. A sent change loads the project again.
TEST_F(ProjectCommandsTest, TheSettingsGoBackByTheUsersRole)
{
    // Here ok says whether the form is accepted or cancelled, update is the service's reply to the
    // change, and calls is the exact sequence of requests expected. The admin row has the right to
    // change the project but cancels, so its list is empty for a different reason than the
    // reader's.
    const struct {
        const char* role;
        bool ok;
        FakeCloudServer::TReply update;
        QList<QByteArray> calls;
        int boxes;
    } cases[] = {
        {"moderator",
         true,
         FakeCloudServer::envelopeReply("S000000", "{}"),
         {"comics/42/_update/", "comics/42/", "comics/42/items/"},
         0},
        {"admin", false, FakeCloudServer::envelopeReply("S000000", "{}"), {}, 0},
        {"writer",
         true,
         FakeCloudServer::envelopeReply("S000000", "{}"),
         {"comics/42/_update_description/", "comics/42/", "comics/42/items/"},
         0},
        {"reader", true, FakeCloudServer::envelopeReply("S000000", "{}"), {}, 0},
        // A refused change is shown, and the window keeps the project as it was read.
        {"moderator", true, FakeCloudServer::envelopeReply("E000403", "{}"), {"comics/42/_update/"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.role << (c.ok ? " ok" : " cancel") << " " << c.calls.size());
        // Each case starts without a project, so nothing read or edited in the case before carries
        // over.
        window->closeProject();
        boxes.boxes.clear();
        openComic(c.role);
        // Both update paths give the same reply, so a change sent down the wrong one shows up as a
        // wrong entry in calls() and not as an unanswered request.
        server.answer(commandsComicPath + "_update/", c.update);
        server.answer(commandsComicPath + "_update_description/", c.update);
        bool formRan = false;
        setCloudDialogRunner([&](QDialog& dialog) {
            auto* form = dynamic_cast<DialogProjectConfig*>(&dialog);
            // A dialog of another type is turned down and leaves formRan false, which fails the
            // check below.
            if (!form)
                return int(QDialog::Rejected);
            formRan = true;
            if (!c.ok)
                return int(QDialog::Rejected);
            form->text_description->setPlainText(QStringLiteral("New notes"));
            EXPECT_TRUE(form->isInputValid());
            // accept() lets the form do its own closing work; the returned code is what the
            // command sees as the dialog's outcome.
            form->accept();
            return int(QDialog::Accepted);
        });
        window->buttonShowContainerDetail->click();
        waitForLoad();
        // The form is expected for a reader as well; the difference is that accepting it sends
        // nothing.
        EXPECT_TRUE(formRan);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(int(boxes.boxes.size()), c.boxes);
        if (!c.calls.isEmpty()) {
            // Where calls are expected the update comes first, so request 0 is the change. Its
            // fields sit one level down, under "body".
            const QJsonObject sent =
                QJsonDocument::fromJson(server.requests[0].body).object().value(QStringLiteral("body")).toObject();
            EXPECT_EQ(sent.value(QStringLiteral("description")).toString(), QStringLiteral("New notes"));
        }
        if (c.boxes) {
            // The form held "New notes" and the service refused it, so the project must still read
            // "Notes".
            EXPECT_EQ(window->project()->description(), QStringLiteral("Notes"));
        }
    }
}

TEST_F(ProjectCommandsTest, ImportRunsForTheProjectAndReloadsItWhenAccepted)
{
    openComic("writer");
    // isVisibleTo() asks whether the button would show if the window did, so the check does not
    // depend on the window being on screen.
    EXPECT_TRUE(window->buttonImportFiles->isVisibleTo(window.get()));
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "accepted" : "cancelled");
        server.requests.clear();
        // -1 stands both for an import dialog that never ran and for one that ran without a comic,
        // so either fails the comparison with 42.
        qint64 importedInto = -1;
        setCloudDialogRunner([&](QDialog& dialog) {
            auto* import = dynamic_cast<DialogComicItemImport*>(&dialog);
            if (!import)
                return int(QDialog::Rejected);
            importedInto = import->comic() ? import->comic()->id() : -1;
            return int(accepted ? QDialog::Accepted : QDialog::Rejected);
        });
        window->buttonImportFiles->click();
        waitForLoad();
        EXPECT_EQ(importedInto, 42);
        // The extra parentheses keep the commas inside the braces from being read as separators of
        // macro arguments.
        EXPECT_EQ(calls(), accepted ? (QList<QByteArray>{"comics/42/", "comics/42/items/"}) : QList<QByteArray>{});
    }
}

TEST_F(ProjectCommandsTest, ExportAllIsForAComicsAdminsAndRunsTheWizardThenTheJob)
{
    const QString comicsOnly = QStringLiteral("Only manga projects can be exported all at once.");
    const QString ownersOnly = QStringLiteral("This operation requires owner rights on the work.");
    // An empty refusal means that no box may appear. The draft's user is an owner, so that refusal
    // can only come from the kind of project, while the moderator has the right kind and lacks the
    // role.
    const struct {
        const char* name;
        bool draft;
        const char* role;
        bool finishWizard;
        QString refusal;
        bool wizard;
        bool job;
    } cases[] = {
        {"draft comic", true, "owner", true, comicsOnly, false, false},
        {"moderator", false, "moderator", true, ownersOnly, false, false},
        {"wizard cancelled", false, "admin", false, QString(), true, false},
        {"exported", false, "owner", true, QString(), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->closeProject();
        boxes.boxes.clear();
        // The format key is checked in each case, so one stored by another case must not be left
        // behind.
        config->clear();
        if (c.draft) {
            server.answer(commandsDraftPath,
                          FakeCloudServer::envelopeReply(
                              "S000000",
                              QByteArray(R"({"id":7,"type":"draftcomic","requesterPermission":")") + c.role + R"("})"));
            Kesv::DraftComic draft(7);
            window->openProject(&draft, false, false);
        } else {
            openComic(c.role);
        }
        ASSERT_TRUE(window->isProjectOpen());
        // openComic() has already done this for the comics; the draft is opened by hand and needs
        // it here.
        server.requests.clear();
        int wizards = 0;
        int jobs = 0;
        setCloudDialogRunner([&](QDialog& dialog) {
            if (dynamic_cast<ComicExportWizard*>(&dialog)) {
                ++wizards;
                return int(c.finishWizard ? QDialog::Accepted : QDialog::Rejected);
            }
            // The job's dialog is counted and rejected without being run, so no export takes place
            // and the request log can be expected to stay empty.
            if (dynamic_cast<DialogComicExportProgress*>(&dialog))
                ++jobs;
            return int(QDialog::Rejected);
        });
        window->onExportAllPagesClicked();
        EXPECT_EQ(wizards, c.wizard ? 1 : 0);
        EXPECT_EQ(jobs, c.job ? 1 : 0);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(boxes.boxes.empty());
        } else {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].text, c.refusal);
            EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Warning);
        }
        // The choices are kept only when the wizard was finished; nothing is asked of the service before
        // the job runs.
        config->sync();
        EXPECT_EQ(config->contains(QStringLiteral("comicExport/format")), c.job);
        EXPECT_TRUE(server.requests.isEmpty());
    }
}

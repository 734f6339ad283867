#include <gtest/gtest.h>

#include <QTest>

#include <QDialog>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <vector>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "engine/document/manga_document.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "tests/ui/kesvwidgets/network_dialog_test_support.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "tests/ui/shell/main_window_parts.h"
#include "ui/applink/app_link_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_comic_item_import.h"
#include "ui/cloud/dialog_kesv_image_container_create_progress.h"
#include "ui/cloud/dialog_kesv_select_draft_open.h"
#include "ui/cloud/dialog_project_config.h"
#include "ui/commandgroups/app_link_commands.h"
#include "ui/commandgroups/command_bars.h"
#include "ui/commandgroups/window_ticks.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/reference/widget_reference.h"
#include "ui/reference/widget_reference_main.h"
#include "ui/shell/window_groups.h"

namespace {

void signInAs(qint64 id)
{
    Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), id}});
}

// A choice of the artwork list: the artwork made of its kind from a generic entry, as the list gives it.
TArtworkListChoice chosen(int type, qint64 id, int role, int version = -1, bool asReference = false, int unread = -1)
{
    Kesv::Artwork entry(type, id);
    entry.setRequesterPermission(role);
    entry.setNull(false);
    TArtworkListChoice choice;
    choice.artwork = entry.create();
    choice.version = version;
    choice.asReference = asReference;
    choice.unreadAnnotations = unread;
    return choice;
}

} // namespace

// File > Open from Cloud and New Project on a fresh window: the cloud list and the download are the
// test's own, the sign-in prompt is refused, every modal cloud dialog is answered by the test.
class CloudOpenCommandsTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        // Annotation mode reads the image's annotations from the service.
        resetNetworkIni();
        pointServiceAt(server, data + QStringLiteral("Network.ini"));
        FakeCloudServer::TReply none;
        none.body = FakeCloudServer::envelope("S000000", "", R"({"totalItems":0,"items":[]})");
        server.answer("/drive-api/v1/annotations/41/", none);
        window->hooks().dialogRunner = [this](QDialog&) {
            ++signInPrompts;
            return false;
        };
        previousBoxRunner = setCloudBoxRunner([this](QMessageBox& box) {
            cloudBoxes.push_back(box.text());
            return int(QMessageBox::Ok);
        });
        previousRunner = setCloudDialogRunner([this](QDialog& dialog) { return answerDialog(dialog); });
        cloudArtworkDialogs().artworkList = [this](QWidget*, int type, bool allowReference) {
            listCalls.push_back({type, allowReference});
            TArtworkListChoice choice;
            std::swap(choice, nextChoice);
            return choice;
        };
        cloudArtworkDialogs().imageOpen = [this](QWidget*, Kesv::ArtworkBase& artwork, int version) {
            downloads.push_back(version);
            downloadPaths.push_back(artwork.path());
            return nextDocument;
        };
        window->show();
        // The start-up tick opens a default canvas half a second after the first show; on a slow run it
        // would land inside a case and be counted as one the case opened. These cases count canvases
        // from none, so the tick does not run here.
        window->groups().ticks.cancelStartup();
    }
    void TearDown() override
    {
        cloudArtworkDialogs() = {};
        setCloudDialogRunner(previousRunner);
        setCloudBoxRunner(previousBoxRunner);
        Kesv::authUser().setNull(true);
        resetNetworkIni();
        FreshMainWindowTest::TearDown();
    }
    int answerDialog(QDialog& dialog)
    {
        dialogs.push_back(dialog.objectName());
        if (auto* draft = qobject_cast<DialogKesvSelectDraftOpen*>(&dialog)) {
            forkEnabled = draft->radioButton_fork->isEnabled();
            (draft->*draftChoice)->setChecked(true);
            draft->accept();
            return dialog.result();
        }
        if (auto* form = qobject_cast<DialogProjectConfig*>(&dialog)) {
            // A copy's source is read from the service first.
            EXPECT_TRUE(QTest::qWaitFor([form] { return !form->text_title->text().isEmpty(); }, 5000));
            return acceptOnStep(*form);
        }
        // The import runs without files: only its comic is created, then Close.
        if (auto* import = qobject_cast<DialogComicItemImport*>(&dialog)) {
            import->onOkButtonClicked();
            if (import->result() != QDialog::Rejected || import->comic())
                import->accept();
            return dialog.result();
        }
        return createAnswer;
    }
    // A native document in the test's folder, written from a default canvas that is closed again.
    QString nativeDocument()
    {
        WidgetChild* made = window->newDefaultCanvas();
        savedWidth = canvasEngine(*made).document->width;
        const QString path = folder.filePath(QStringLiteral("download.kzp"));
        EXPECT_TRUE(tolv::saveKzpFile(*canvasEngine(*made).document, path.toStdU16String(), tolv::TSaveOption()));
        window->canvasArea()->mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(canvasCount(), 0);
        return path;
    }
    int canvasCount() const { return int(window->canvasArea()->mdiArea->subWindowList().size()); }

    TCloudDialogRunner previousRunner;
    TCloudBoxRunner previousBoxRunner;
    std::vector<QString> cloudBoxes;
    QTemporaryDir folder;
    // The server's socket is served by the application's event loop, so the application comes first.
    QApplication& application = uiTestApplication();
    FakeCloudServer server;
    int signInPrompts = 0;
    std::vector<std::pair<int, bool>> listCalls;
    TArtworkListChoice nextChoice;
    std::vector<int> downloads;
    std::vector<QString> downloadPaths;
    TCloudDocument nextDocument;
    std::vector<QString> dialogs;
    QRadioButton* DialogKesvSelectDraftOpen::*draftChoice = &DialogKesvSelectDraftOpen::radioButton_open;
    bool forkEnabled = false;
    int createAnswer = QDialog::Rejected;
    int savedWidth = 0;
};

TEST_F(CloudOpenCommandsTest, AnImageOpensAsALinkedCanvasAndStartsAnnotationModeWhenUnread)
{
    // Signed out with the prompt refused: no list.
    window->onFileOpenCloud();
    EXPECT_EQ(signInPrompts, 1);
    EXPECT_TRUE(listCalls.empty());

    signInAs(5);
    nextChoice = chosen(1, 41, 5, 3, false, 2);
    nextDocument = {.path = nativeDocument(), .version = 3, .contentType = {}};
    window->onFileOpenCloud();
    ASSERT_EQ(listCalls.size(), 1u);
    EXPECT_EQ(listCalls[0], std::make_pair(0, true));
    EXPECT_EQ(downloads, std::vector<int>{3});
    WidgetChild* canvas = nullptr;
    for (QMdiSubWindow* sub : window->canvasArea()->mdiArea->subWindowList()) {
        auto* each = qobject_cast<WidgetChild*>(sub->widget());
        if (each && canvasEngine(*each).document->artworkId == 41)
            canvas = each;
    }
    ASSERT_NE(canvas, nullptr);
    const int opened = canvasCount();
    EXPECT_EQ(canvasEngine(*canvas).document->parentVersion, 3);
    EXPECT_EQ(canvasEngine(*canvas).document->width, savedWidth);
    ASSERT_NE(canvas->cloudImage, nullptr);
    EXPECT_EQ(canvas->cloudImage->id(), 41);
    // The download is gone once the canvas holds it.
    EXPECT_FALSE(QFile::exists(nextDocument.path));
    EXPECT_TRUE(window->groups().commandBars.annotations->isChecked());
    EXPECT_TRUE(cloudBoxes.empty());

    // Nothing chosen, or a download that did not come: nothing opens.
    window->onFileOpenCloud();
    nextChoice = chosen(1, 43, 5);
    nextDocument = {};
    window->onFileOpenCloud();
    EXPECT_EQ(canvasCount(), opened);
    EXPECT_EQ(downloads, (std::vector<int>{3, -1}));
}

TEST_F(CloudOpenCommandsTest, AnImageWithoutAVersionOpensAsANewCanvasLinkedToIt)
{
    signInAs(5);
    std::vector<QString> notes;
    const TCanvasBox previousBox = setCanvasBox([&notes](const TCanvasBoxRequest& box) {
        notes.push_back(box.text + QLatin1Char('|') + box.informativeText);
        return QMessageBox::Ok;
    });
    const AppContext& context = AppContext::instance();
    const QString note = context.artworkInfoText(2015) + QLatin1Char('|') + context.artworkInfoText(2016);

    // The new-canvas form cancelled: nothing opens.
    nextChoice = chosen(1, 41, 5);
    nextDocument.noVersion = true;
    window->onFileOpenCloud();
    EXPECT_EQ(canvasCount(), 0);
    EXPECT_EQ(notes, std::vector<QString>{note});

    std::vector<QString> forms;
    window->hooks().dialogRunner = [&forms](QDialog& dialog) {
        forms.push_back(dialog.objectName());
        return true;
    };
    nextChoice = chosen(1, 41, 5);
    window->onFileOpenCloud();
    EXPECT_EQ(forms, std::vector<QString>{QStringLiteral("DialogNew2")});
    ASSERT_EQ(canvasCount(), 1);
    WidgetChild* canvas = window->currentChild();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvasEngine(*canvas).document->artworkId, 41);
    EXPECT_EQ(canvasEngine(*canvas).document->parentVersion, -1);
    ASSERT_NE(canvas->cloudImage, nullptr);
    EXPECT_EQ(canvas->cloudImage->id(), 41);
    setCanvasBox(previousBox);
}

TEST_F(CloudOpenCommandsTest, AReferenceChoiceGoesToTheReferenceWindowAndOpensNoCanvas)
{
    signInAs(5);
    QImage picture(8, 6, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString path = folder.filePath(QStringLiteral("reference.png"));
    ASSERT_TRUE(picture.save(path));
    nextChoice = chosen(1, 41, 2, 4, true);
    nextDocument = {.path = path, .version = 4, .contentType = {}};
    window->onFileOpenCloud();
    EXPECT_EQ(canvasCount(), 0);
    EXPECT_EQ(downloads, std::vector<int>{4});
    EXPECT_TRUE(panelOf<WidgetReference>(*window, "DockReference")->view->isLoaded());
    EXPECT_EQ(panelOf<WidgetReference>(*window, "DockReference")->view->picture().size(), QSize(8, 6));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(CloudOpenCommandsTest, ADraftOpensAsChosenAndOnlyAModeratorMayCopyIt)
{
    signInAs(5);
    // A writer: the copy is off; "Open" puts the draft into the project window.
    nextChoice = chosen(4, 42, 2);
    window->onFileOpenCloud();
    EXPECT_FALSE(forkEnabled);
    EXPECT_EQ(dialogs, std::vector<QString>{QStringLiteral("DialogKesvSelectDraftOpen")});
    EXPECT_TRUE(window->isProjectOpen());
    window->onFileCloseProject();
    ASSERT_FALSE(window->isProjectOpen());

    // A moderator copies it: the form in copy mode, the creation, which here fails, and nothing opens.
    FakeCloudServer::TReply draft;
    draft.body = FakeCloudServer::envelope("S000000", "",
                                           R"({"id":42,"type":"draftcomic","title":"Rough",)"
                                           R"("requesterPermission":"moderator","defaultUnit":"px",)"
                                           R"("defaultDPI":72,"defaultWidth":640,"defaultHeight":480})");
    server.answer("/drive-api/v1/draftcomics/42/", draft);
    dialogs.clear();
    draftChoice = &DialogKesvSelectDraftOpen::radioButton_fork;
    nextChoice = chosen(4, 42, 3);
    window->onFileOpenCloud();
    EXPECT_TRUE(forkEnabled);
    EXPECT_EQ(dialogs,
              (std::vector<QString>{QStringLiteral("DialogKesvSelectDraftOpen"), QStringLiteral("DialogProjectConfig"),
                                    QStringLiteral("DialogKesvImageContainerCreateProgress")}));
    EXPECT_FALSE(window->isProjectOpen());

    // Another book goes straight to the project window.
    dialogs.clear();
    nextChoice = chosen(2, 44, 1);
    window->onFileOpenCloud();
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(window->isProjectOpen());
}

// The two ways to a new project: each asks for a sign-in first, then runs its own first dialog and the
// comic's creation, opens the project once the comic is created, and does nothing while a project is open.
struct TNewProjectCase {
    const char* name;
    void (MainWindow::*command)();
    const char* firstDialog;
};

class CloudNewProjectTest : public CloudOpenCommandsTest, public ::testing::WithParamInterface<TNewProjectCase> {
protected:
    void run() { (window.get()->*GetParam().command)(); }
};

TEST_P(CloudNewProjectTest, OpensOnceItsComicIsCreatedUnlessOneIsOpen)
{
    run();
    EXPECT_EQ(signInPrompts, 1);
    EXPECT_TRUE(dialogs.empty());

    signInAs(5);
    run();
    EXPECT_EQ(dialogs,
              (std::vector<QString>{QLatin1String(GetParam().firstDialog),
                                    QStringLiteral("DialogKesvImageContainerCreateProgress")}));
    EXPECT_FALSE(window->isProjectOpen());

    createAnswer = QDialog::Accepted;
    run();
    ASSERT_TRUE(window->isProjectOpen());

    // With a project open the command does nothing.
    dialogs.clear();
    run();
    EXPECT_TRUE(dialogs.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CloudNewProjectTest,
    ::testing::Values(TNewProjectCase{"NewProject", &MainWindow::onFileNewProject, "DialogProjectConfig"},
                      TNewProjectCase{"FromLocalPictures", &MainWindow::onFileNewProjectFromLocalImage,
                                      "DialogComicItemImport"}),
    [](const ::testing::TestParamInfo<TNewProjectCase>& info) { return std::string(info.param.name); });

TEST_F(CloudOpenCommandsTest, ArtworkLinksOpenTheirVersionThroughTheImageOpenDialog)
{
    signInAs(5);
    const QString document = nativeDocument();
    // Nothing comes down: nothing opens and the link fails. A link without a version asks for the
    // latest; a comic item is asked for within its book.
    EXPECT_FALSE(window->groups().appLinks.openCloudArtwork(int(TAppLinkArtwork::illustration), -1, 12, 3));
    EXPECT_FALSE(window->groups().appLinks.openCloudArtwork(int(TAppLinkArtwork::illustration), -1, 12, 0));
    EXPECT_FALSE(window->groups().appLinks.openCloudArtwork(int(TAppLinkArtwork::comicItem), 5, 6, 2));
    EXPECT_FALSE(window->groups().appLinks.openCloudArtwork(int(TAppLinkArtwork::none), -1, 12, 0));
    EXPECT_EQ(downloads, (std::vector<int>{3, -1, 2}));
    EXPECT_EQ(downloadPaths,
              (std::vector<QString>{QStringLiteral("illustrations/12/"), QStringLiteral("illustrations/12/"),
                                    QStringLiteral("comics/5/items/6/")}));
    EXPECT_EQ(canvasCount(), 0);

    nextDocument = {.path = document, .version = 3, .contentType = {}};
    ASSERT_TRUE(window->groups().appLinks.openCloudArtwork(int(TAppLinkArtwork::illustration), -1, 12, 3));
    ASSERT_EQ(canvasCount(), 1);
    const auto* canvas = qobject_cast<WidgetChild*>(window->canvasArea()->mdiArea->subWindowList().front()->widget());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvasEngine(*canvas).document->artworkId, 12);
    EXPECT_EQ(canvasEngine(*canvas).document->parentVersion, 3);
}

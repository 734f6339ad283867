#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/service_endpoints.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "tests/engine/io/zip_fixture.h"
#include "tests/engine/tile/png_fixture.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/applink/app_link_dispatcher.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/commandgroups/annotation_commands.h"
#include "ui/commandgroups/cloud_session.h"
#include "ui/commandgroups/command_bars.h"
#include "ui/home/dialog_network.h"
#include "ui/kesv/login_manager.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/panels/widget_brush_bottom.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"
#include "ui/versionupload/version_upload_manager.h"

namespace {

std::vector<uint8_t> cloudPackagePng(int w, int h)
{
    pngfix::TPngRecipe recipe;
    recipe.width = w;
    recipe.height = h;
    recipe.colour = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int i = 0; i < w * h; ++i)
        recipe.samples.insert(recipe.samples.end(), {0x10, 0x20, 0x30, 0xFF});
    return pngfix::encode(recipe);
}

} // namespace

class MainWindowCloudTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        ASSERT_TRUE(dir.isValid());
        appLinkScheme() = QStringLiteral("kestrovapaint");
        setCanvasBox([this](const TCanvasBoxRequest& request) {
            boxes.push_back(request.text);
            return QMessageBox::Ok;
        });
        setCloudBoxRunner([this](QMessageBox& box) {
            boxes.push_back(box.text() + QLatin1Char('|') + box.informativeText());
            return int(QMessageBox::Ok);
        });
        window = std::make_unique<MainWindow>();
        // A configured installation: the cloud commands run instead of saying there is no service.
        pointServiceAt(server, dir.filePath(QStringLiteral("Network.ini")));
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        setCanvasBox({});
        setCloudBoxRunner({});
        resetNetworkIni();
    }
    int canvasCount() const { return int(window->canvasArea()->mdiArea->subWindowList().size()); }
    QString writeFile(const char* name, const std::vector<uint8_t>& bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return path;
    }

    QTemporaryDir dir;
    FakeCloudServer server;
    std::vector<QString> boxes;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowCloudTest, ADraftComicItemOpensFromItsPackageAndABrokenOneOpensNothing)
{
    const QString good = writeFile("page.dci",
                                   zipfix::build({{"version", zipfix::bytes("1")},
                                                  {"canvas.png", cloudPackagePng(3, 2)},
                                                  {"text.json", zipfix::bytes(R"({"body":{"items":[]}})")}}));
    ASSERT_TRUE(window->openDocumentPath(good, true, false));
    WidgetChild* opened = window->currentChild();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->documentPath(), good);
    const tolv::CMangaDocument& document = *canvasEngine(*opened).document;
    EXPECT_EQ(document.width, 3);
    EXPECT_EQ(document.height, 2);
    // The canvas picture becomes the one layer.
    ASSERT_EQ(document.layers.count(), 1);
    EXPECT_EQ(document.getLayer(0)->image32.getPixel32(2, 1), 0xFF102030u);
    EXPECT_FALSE(opened->hasUnsavedChanges());
    EXPECT_TRUE(boxes.empty());

    const std::vector<std::vector<uint8_t>> broken = {
        zipfix::bytes("not a zip at all"),
        zipfix::build({{"version", zipfix::bytes("1")}}),
        zipfix::build({{"version", zipfix::bytes("1")},
                       {"canvas.png", zipfix::bytes("garbage")},
                       {"text.json", zipfix::bytes("{}")}}),
    };
    const int before = canvasCount();
    for (const auto& bytes : broken) {
        boxes.clear();
        const QString path = writeFile("broken.dci", bytes);
        EXPECT_FALSE(window->openDocumentPath(path, true, false));
        EXPECT_EQ(canvasCount(), before);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].endsWith(path));
    }
}

TEST_F(MainWindowCloudTest, ANewCanvasLinkAmongTheFilesMakesItsCanvas)
{
    window->setFileArguments({QStringLiteral(
        "kestrovapaint://v1/local/artworks/_new/?w=300&h=200&dpi=350&bgColor=%23ff8000&layerType=8&hasComicGuide=true"
        "&outerW=2480&outerH=3508&innerW=2000&innerH=3000&bleed=35&spread=false")});
    window->startupTick();
    // The link is the only argument: no "Untitled" start-up canvas besides its own.
    ASSERT_EQ(canvasCount(), 1);
    const WidgetChild* child = window->currentChild();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->documentPath(), QStringLiteral("Untitled"));
    const tolv::CMangaDocument& document = *canvasEngine(*child).document;
    EXPECT_EQ(document.width, 300);
    EXPECT_EQ(document.height, 200);
    EXPECT_EQ(document.getDpi(), 350u);
    ASSERT_EQ(document.layers.count(), 1);
    EXPECT_EQ(document.getLayer(0)->kind, tolv::CMangaLayer::kind8);
    EXPECT_EQ(document.checkerBG, 0);
    EXPECT_EQ(document.background.value(), 0xFFFF8000u);
    EXPECT_EQ(document.comicGuide.present, 1);
    EXPECT_EQ(document.comicGuide.visible, 1);
    EXPECT_EQ(document.comicGuide.spread, 0);
    EXPECT_NEAR(document.comicGuide.outerWidth, 2480 * 2.54 / 350, 1e-9);
    EXPECT_NEAR(document.comicGuide.bleed, 35 * 2.54 / 350, 1e-9);
    EXPECT_EQ(document.comicGuide.spineWidth, 0.0);
    EXPECT_TRUE(boxes.empty());
    // The start-up tick made the uploader and, without a stored key, settled the login at once.
    ASSERT_NE(window->groups().session.versionUploader(), nullptr);
    EXPECT_FALSE(window->groups().session.versionUploader()->isUploading(QUuid::createUuid()));
    EXPECT_TRUE(window->groups().session.loginManager()->profileChecked);
    EXPECT_EQ(window->groups().session.loginManager()->loginState, LoginManager::LoggedOut);
    EXPECT_EQ(window->groups().session.homeDialog()->networkStatus, DialogNetwork::LoggedOut);
}

TEST_F(MainWindowCloudTest, LinksTheProgramCannotRunAreRefusedByName)
{
    window->startupTick();
    const int before = canvasCount();
    const char* links[] = {
        "kestrovapaint://v1/local/artworks/_new/?w=0&h=10&dpi=72&bgColor=fff&layerType=32&hasComicGuide=false",
        "kestrovapaint://v1/nothing/",
    };
    for (const char* link : links) {
        boxes.clear();
        EXPECT_FALSE(window->openDocumentPath(QString::fromLatin1(link), true, false)) << link;
        ASSERT_EQ(boxes.size(), 1u) << link;
        EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Invalid URL|"))) << link;
        EXPECT_TRUE(boxes[0].contains(QString::fromLatin1(link).left(30))) << link;
    }
    EXPECT_EQ(canvasCount(), before);
    // An upper-case scheme is no link but a file name, which does not exist.
    boxes.clear();
    EXPECT_FALSE(window->openDocumentPath(QStringLiteral("KESTROVAPAINT://v1/nothing/"), true, false));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].startsWith(QStringLiteral("Invalid URL|")));
}

TEST_F(MainWindowCloudTest, AnnotationModeNeedsACanvasAndALogin)
{
    CommandBars& bars = window->groups().commandBars;
    // Without a canvas: the box, and neither button stays checked.
    bars.annotations->setChecked(true);
    bars.annotationAdd->setChecked(true);
    window->groups().annotations.onAnnotationClicked(true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], QStringLiteral("Image cannot be opened."));
    EXPECT_FALSE(bars.annotations->isChecked());
    EXPECT_FALSE(bars.annotationAdd->isChecked());
    EXPECT_TRUE(bars.annotationBar->isHidden());

    // Signed out: the sign-in dialog says what it is for; refused, the mode stays off.
    window->newDefaultCanvas();
    QStringList signIn;
    window->hooks().dialogRunner = [&signIn](QDialog& dialog) {
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            signIn.append(label->text());
        return false;
    };
    bars.annotations->setChecked(true);
    window->groups().annotations.onAnnotationClicked(true);
    EXPECT_TRUE(signIn.contains(QStringLiteral("Login Required")));
    EXPECT_FALSE(bars.annotations->isChecked());
    EXPECT_TRUE(bars.annotationBar->isHidden());
    EXPECT_FALSE(window->currentChild()->annotations().isAnnotationMode());

    // Adding needs the bar: without it both buttons are cleared.
    bars.annotationAdd->setChecked(true);
    window->groups().annotations.onAnnotationAddClicked(true);
    EXPECT_FALSE(bars.annotationAdd->isChecked());
    EXPECT_FALSE(bars.annotations->isChecked());
    window->hooks().dialogRunner = nullptr;
}

// Started offline with a fresh data folder: the hosts are the placeholders, nothing is sent, and no
// network error shows until the user chooses a cloud command, which says once that the service is not
// configured.
class OfflineStartTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        setCloudBoxRunner([this](QMessageBox& box) {
            boxes.push_back(box.text());
            return int(QMessageBox::Ok);
        });
        FreshMainWindowTest::SetUp();
    }
    void TearDown() override
    {
        FreshMainWindowTest::TearDown();
        setCloudBoxRunner({});
        resetNetworkIni();
    }
    void trigger(const char* name) { window->ui->action(QString::fromLatin1(name))->trigger(); }
    // From now on every modal form that opens is noted by name and closed, as a user would who did not
    // expect it; the names are returned.
    const QStringList& closeEveryForm()
    {
        QObject::connect(&formCloser, &QTimer::timeout, [this] {
            if (auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                formsClosed << form->objectName();
                form->reject();
            }
        });
        formCloser.start(0);
        return formsClosed;
    }

    std::vector<QString> boxes;
    QTimer formCloser;
    QStringList formsClosed;
};

TEST_F(OfflineStartTest, NoNetworkErrorShowsUntilACloudCommandIsChosen)
{
    ASSERT_FALSE(isServiceConfigured());
    window->show();
    window->startupTick();
    // The cloud service window opens and says so itself.
    trigger("action_CloudNetworkDialog");
    // An error could only come from a call: once every call is handled, none came.
    ASSERT_TRUE(QTest::qWaitFor([] { return cloudRepliesAliveAnywhere() == 0; }, 5000));
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(window->groups().session.homeDialog()->isVisible());
    EXPECT_EQ(window->groups().session.homeDialog()->labelLoginStatus->text(),
              QStringLiteral("The cloud service is not configured. Cloud commands are not available."));
    window->groups().session.homeDialog()->hide();

    const QString notice = QStringLiteral("The cloud service is not configured. Cloud commands are not available.");
    for (const char* command : {"action_FileOpenCloud", "action_HelpSyncDownloadAll", "action_HelpRestoreBrush"}) {
        boxes.clear();
        trigger(command);
        QCoreApplication::processEvents();
        ASSERT_EQ(boxes.size(), 1u) << command;
        EXPECT_EQ(boxes[0], notice) << command;
    }
}

// The twin of the two cases around it, which wait until no call is alive after the cloud window opens:
// with the service configured the same window's calls are seen alive as it opens, so those waits would
// hold back for a call had one been made.
TEST_F(OfflineStartTest, TheCloudWindowsCallsAreSeenAliveWhenTheServiceIsConfigured)
{
    configureService();
    ASSERT_TRUE(isServiceConfigured());
    window->show();
    window->startupTick();
    ASSERT_TRUE(QTest::qWaitFor([] { return cloudRepliesAliveAnywhere() == 0; }, 5000));
    trigger("action_CloudNetworkDialog");
    EXPECT_GT(cloudRepliesAliveAnywhere(), 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return cloudRepliesAliveAnywhere() == 0; }, 5000));
    EXPECT_FALSE(service->requests.isEmpty());
    window->groups().session.homeDialog()->hide();
}

// Every way the user asks the service for something ends at that one notice: the cloud window's posting,
// contest, cloud opening and library buttons, and the brush panel's cloud brushes. None opens a sign-up or login
// form that could lead nowhere, or does nothing at all.
TEST_F(OfflineStartTest, EveryRequestOfTheServiceEndsAtTheNotConfiguredNotice)
{
    ASSERT_FALSE(isServiceConfigured());
    window->show();
    window->startupTick();
    trigger("action_CloudNetworkDialog");
    ASSERT_TRUE(QTest::qWaitFor([] { return cloudRepliesAliveAnywhere() == 0; }, 5000));
    DialogNetwork* home = window->groups().session.homeDialog();
    ASSERT_TRUE(home->isVisible());
    // A form that opens instead is noted and closed, so that the test goes on to say so.
    const QStringList& formsOpened = closeEveryForm();
    const QString notice = QStringLiteral("The cloud service is not configured. Cloud commands are not available.");
    for (const char* name : {"button_submitLocalFile", "button_submitIllustration", "button_submitManga",
                             "button_applyContest", "button_actOpenCloud", "button_actKesvLibrary"}) {
        auto* button = home->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        boxes.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(boxes.size(), 1u) << name;
        EXPECT_EQ(boxes[0], notice) << name;
    }
    home->hide();
    boxes.clear();
    auto* brushes = window->findChild<WidgetBrushBottom*>();
    ASSERT_NE(brushes, nullptr);
    brushes->cloudAction->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], notice);
    EXPECT_TRUE(formsOpened.isEmpty()) << formsOpened.join(u' ').toStdString();
}

// Cloud > Apply for Contests: without the service it says so once and opens no contest list (which
// would be empty); with the service the list opens.
TEST_F(OfflineStartTest, ApplyForContestsSaysTheServiceIsNotConfiguredInsteadOfAnEmptyList)
{
    ASSERT_FALSE(isServiceConfigured());
    window->show();
    window->startupTick();
    // The list runs modally: the closer notes and closes whatever form opens, so the command returns.
    const QStringList& formsOpened = closeEveryForm();
    trigger("action_CloudApplyContest");
    EXPECT_EQ(
        boxes,
        std::vector<QString>{QStringLiteral("The cloud service is not configured. Cloud commands are not available.")});
    EXPECT_TRUE(formsOpened.isEmpty()) << formsOpened.join(u' ').toStdString();

    configureService();
    ASSERT_TRUE(isServiceConfigured());
    boxes.clear();
    trigger("action_CloudApplyContest");
    EXPECT_EQ(formsOpened, QStringList{QStringLiteral("DialogKesvContestList")});
    EXPECT_TRUE(boxes.empty());
}

// The material panel also holds the materials on this computer: it opens without the service, and
// says nothing about it.
TEST_F(OfflineStartTest, TheMaterialPanelOpensWithoutTheService)
{
    ASSERT_FALSE(isServiceConfigured());
    window->show();
    window->startupTick();
    trigger("action_CloudMaterialDialog");
    ASSERT_TRUE(QTest::qWaitFor([] { return cloudRepliesAliveAnywhere() == 0; }, 5000));
    EXPECT_TRUE(boxes.empty());
    const auto* dock = window->findChild<QDockWidget*>(QStringLiteral("DockMaterial"));
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isVisible());
}

TEST_F(OfflineStartTest, AnUnreachableServiceFailsTheUnaskedChecksQuietly)
{
    // Configured, but every call fails (the server knows no path); a stored key is checked at start.
    // The start-up's brush set comes through the same sync dialog as in the program.
    installCloudDialogs();
    FakeCloudServer server;
    pointServiceAt(server, data + QStringLiteral("Network.ini"));
    ASSERT_TRUE(isServiceConfigured());
    currentApiKey() = QStringLiteral("stored-key");
    window->show();
    window->startupTick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->groups().session.loginManager()->profileChecked; }, 5000));
    // Every answer handled: a box, had one been shown for them, would be there by now.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.size() >= 2 && cloudRepliesAliveAnywhere() == 0; }, 5000));
    // The start-up's own calls went out and failed: the key's check and the default brush set. The
    // log has them, the user sees nothing, and the brush panel has the built-in brushes.
    std::vector<std::string> paths;
    for (const FakeCloudServer::TRequest& request : server.requests)
        paths.push_back((request.method + ' ' + request.path).toStdString());
    // A call may reach the server more than once when the test runs repeatedly in one process;
    // what counts here is which calls were made.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    EXPECT_EQ(paths,
              (std::vector<std::string>{"POST /auth-api/v1/profile/",
                                        "POST /drive-api/v1/preferences/lamorabrushes/default/"}));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(window->groups().session.loginManager()->loginState, LoginManager::Offline);
    EXPECT_EQ(currentApiKey(), QStringLiteral("stored-key"));
}

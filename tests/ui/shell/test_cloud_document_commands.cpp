#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimerEvent>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <vector>

#include "app/app_context.h"
#include "engine/base/edit_busy.h"
#include "engine/document/manga_document.h"
#include "engine/format/kzp_container.h"
#include "engine/history/manga_undo.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "tests/ui/shell/main_window_parts.h"
#include "text/language_table.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/commandgroups/annotation_commands.h"
#include "ui/commandgroups/cloud_document_commands.h"
#include "ui/commandgroups/cloud_session.h"
#include "ui/commandgroups/command_bars.h"
#include "ui/commandgroups/window_ticks.h"
#include "ui/common/hint_bubble.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/login_manager.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/shell/window_groups.h"

namespace {

void signIn(qint64 id)
{
    Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), id}});
}

} // namespace

// The cloud tool bar's document commands on a fresh window. Every box is recorded as "text|informative"
// and answered with the test's answer; the sign-in prompt records its two lines and is refused unless
// the test signs in; the cloud dialogs are the test's own.
class CloudDocumentCommandsTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        configureService();
        setCanvasBox([this](const TCanvasBoxRequest& box) {
            boxes.push_back(box.text + QLatin1Char('|') + box.informativeText);
            titles.push_back(box.title);
            return answer;
        });
        window->hooks().dialogRunner = [this](QDialog& dialog) {
            QStringList lines;
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    lines.append(label->text());
            signInPrompts.push_back(lines.join(QLatin1Char('|')));
            return false;
        };
        setCloudSaveWaitDialog([this](WidgetChild&, const QString& text) {
            cloudSaves.push_back(text);
            return false;
        });
        window->show();
    }
    void TearDown() override
    {
        cloudArtworkDialogs() = {};
        setCloudSaveWaitDialog({});
        Kesv::authUser().setNull(true);
        tolv::setEditBusy(false);
        FreshMainWindowTest::TearDown();
        AppContext::instance().setLanguageFromName(QStringLiteral("English"));
    }
    // A canvas linked to an illustration with the id at the version, the requester holding the role.
    WidgetChild* cloudCanvas(qint64 id, int version, int role = 5)
    {
        WidgetChild* canvas = window->newDefaultCanvas();
        auto* image = new Kesv::Illustration(id);
        image->setRequesterPermission(role);
        canvas->cloud().setCloudImage(image, version, false);
        return canvas;
    }
    QMdiSubWindow* windowOf(WidgetChild* canvas) const
    {
        for (QMdiSubWindow* sub : window->canvasArea()->mdiArea->subWindowList())
            if (sub->widget() == canvas)
                return sub;
        return nullptr;
    }
    int canvasCount() const { return int(window->canvasArea()->mdiArea->subWindowList().size()); }

    QMessageBox::StandardButton answer = QMessageBox::No;
    std::vector<QString> boxes;
    std::vector<QString> titles;
    std::vector<QString> signInPrompts;
    std::vector<QString> cloudSaves;
};

TEST_F(CloudDocumentCommandsTest, DetailsAndVersionsCheckCanvasLoginAndCloudSaveInOrder)
{
    std::vector<QString> opened;
    cloudArtworkDialogs().imageDetail = [&opened](QWidget*, Kesv::ImageBase& image) {
        opened.push_back(QStringLiteral("detail %1").arg(image.id()));
        return false;
    };
    cloudArtworkDialogs().versionList = [&opened](QWidget*, Kesv::ImageBase& image) {
        opened.push_back(QStringLiteral("versions %1").arg(image.id()));
        return TImageVersionChoice{};
    };
    struct TCase {
        bool details;
        const char* signInLine;
        const char* localText;
    };
    const TCase cases[] = {
        {true, "After logging in a cloud saving, show details can be done.", "This file is locally saved. "},
        {false, "After logging in a cloud saving, version management can be done.", "This file is locally saved."},
    };
    for (const TCase& c : cases) {
        const auto run = [&] {
            if (c.details)
                emit window->groups().commandBars.artworkDetail->clicked();
            else
                emit window->groups().commandBars.versions->clicked();
        };
        SCOPED_TRACE(c.details ? "details" : "versions");
        // No canvas: the box, nothing else.
        boxes.clear();
        signInPrompts.clear();
        run();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Image cannot be opened.|This feature can only be used")));
        EXPECT_TRUE(signInPrompts.empty());

        // Signed out: the prompt says what the sign-in is for; refused, nothing more.
        WidgetChild* local = window->newDefaultCanvas();
        boxes.clear();
        run();
        ASSERT_EQ(signInPrompts.size(), 1u);
        EXPECT_TRUE(signInPrompts[0].contains(QStringLiteral("Login Required")));
        EXPECT_TRUE(signInPrompts[0].contains(QString::fromLatin1(c.signInLine)));
        EXPECT_TRUE(boxes.empty());

        // Signed in, a local document: the offer to save it first; No stops, Yes saves and a failed
        // save stops too.
        signIn(77);
        answer = QMessageBox::No;
        run();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].startsWith(QString::fromLatin1(c.localText) + QLatin1Char('|')));
        EXPECT_TRUE(cloudSaves.empty());
        answer = QMessageBox::Yes;
        run();
        ASSERT_EQ(cloudSaves.size(), 1u);
        EXPECT_EQ(cloudSaves[0], QStringLiteral("Uploading your work."));
        EXPECT_TRUE(opened.empty());
        EXPECT_LT(canvasEngine(*local).document->artworkId, 0);

        // A cloud document reaches the dialog with a copy of its image and asks nothing.
        cloudCanvas(31, 2);
        boxes.clear();
        run();
        EXPECT_TRUE(boxes.empty());
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], QString::fromLatin1(c.details ? "detail 31" : "versions 31"));

        opened.clear();
        cloudSaves.clear();
        Kesv::authUser().setNull(true);
        answer = QMessageBox::No;
        for (QMdiSubWindow* sub : window->canvasArea()->mdiArea->subWindowList())
            sub->close();
    }
}

TEST_F(CloudDocumentCommandsTest, AnOpenVersionIsAskedAboutAndCancelBringsItToTheFront)
{
    std::vector<int> downloads;
    cloudArtworkDialogs().imageOpen = [&downloads](QWidget*, Kesv::ArtworkBase&, int version) {
        downloads.push_back(version);
        return TCloudDocument();
    };
    WidgetChild* two = cloudCanvas(50, 2);
    WidgetChild* three = cloudCanvas(50, 3);
    WidgetChild* other = cloudCanvas(51, 9);
    Kesv::Illustration artwork(50);
    answer = QMessageBox::Cancel;

    // Version 3 is open: asked by its number; Cancel activates it and opens nothing.
    window->canvasArea()->mdiArea->setActiveSubWindow(windowOf(other));
    EXPECT_EQ(window->groups().cloudDocuments.openCloudImage(&artwork, 3), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], QStringLiteral("Version 3 is already open. \nWould you like to continue？|"));
    EXPECT_EQ(window->currentChild(), three);

    // Version 4 with 2 and 3 open: the other-version question; Cancel activates the highest, 3.
    window->canvasArea()->mdiArea->setActiveSubWindow(windowOf(two));
    boxes.clear();
    EXPECT_EQ(window->groups().cloudDocuments.openCloudImage(&artwork, 4), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], QStringLiteral("A different version of this file is open.\nWould you like to continue？|"));
    EXPECT_EQ(window->currentChild(), three);
    EXPECT_TRUE(downloads.empty());

    // Ok goes on to the download; an artwork that is not open asks nothing.
    answer = QMessageBox::Ok;
    boxes.clear();
    window->groups().cloudDocuments.openCloudImage(&artwork, 4);
    Kesv::Illustration fresh(60);
    window->groups().cloudDocuments.openCloudImage(&fresh, 1);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(downloads, (std::vector<int>{4, 1}));
    EXPECT_EQ(window->groups().cloudDocuments.openCloudImage(nullptr, 1), nullptr);

    int match = -1;
    EXPECT_EQ(window->groups().cloudDocuments.findCloudCanvas(50, 2, &match), windowOf(two));
    EXPECT_EQ(match, 1);
    EXPECT_EQ(window->groups().cloudDocuments.findCloudCanvas(50, 7, &match), windowOf(three));
    EXPECT_EQ(match, 2);
    EXPECT_EQ(window->groups().cloudDocuments.findCloudCanvas(99, 1, &match), nullptr);
    EXPECT_EQ(match, 0);
}

TEST_F(CloudDocumentCommandsTest, PostingFollowsTheDocumentsKindAndRole)
{
    std::vector<QString> posted;
    std::vector<bool> wasNative;
    cloudArtworkDialogs().submitLocalFile = [&](QWidget*, const QString& path, QSize size) {
        posted.push_back(path);
        wasNative.push_back(tolv::isKzpFile(path.toStdU16String()));
        EXPECT_EQ(size,
                  QSize(canvasEngine(*window->currentChild()).document->width,
                        canvasEngine(*window->currentChild()).document->height));
        return true;
    };
    int lists = 0;
    cloudArtworkDialogs().artworkPostList = [&lists](QWidget*) { ++lists; };
    // Signed out: the prompt and nothing else.
    emit window->groups().commandBars.publish->clicked();
    EXPECT_EQ(signInPrompts.size(), 1u);
    EXPECT_TRUE(boxes.empty());
    signIn(5);
    // Without a canvas the cloud list opens for posting.
    emit window->groups().commandBars.publish->clicked();
    EXPECT_EQ(lists, 1);
    EXPECT_TRUE(boxes.empty());

    // A writer's illustration: asked, then refused by role.
    answer = QMessageBox::Ok;
    cloudCanvas(70, 1, 2);
    emit window->groups().commandBars.publish->clicked();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], QStringLiteral("Submit to Drawmere.|"));
    EXPECT_EQ(boxes[1], QStringLiteral("The only one who can publish is the Owner|"));
    EXPECT_EQ(titles[1], AppContext::instance().cloudGalleryText(2000));
    // Another kind of artwork is not posted.
    WidgetChild* comic = window->newDefaultCanvas();
    canvasEngine(*comic).document->artworkId = 71;
    canvasEngine(*comic).document->artworkType = "comic";
    boxes.clear();
    emit window->groups().commandBars.publish->clicked();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], QStringLiteral("At the moment, \"Publish\" feature does not support this type.|"));
    EXPECT_TRUE(posted.empty());

    // The owner's illustration and a local document post a native copy, written into the private
    // temporary folder and gone afterwards.
    cloudCanvas(72, 1, 5);
    emit window->groups().commandBars.publish->clicked();
    window->newDefaultCanvas();
    emit window->groups().commandBars.publish->clicked();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(wasNative, (std::vector<bool>{true, true}));
    EXPECT_NE(posted[0], posted[1]);
    for (const QString& path : posted) {
        EXPECT_TRUE(path.startsWith(tempFolderPath()));
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).path()));
    }
    EXPECT_TRUE(QDir(tempFolderPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    // Cancelling the question posts nothing.
    answer = QMessageBox::Cancel;
    emit window->groups().commandBars.publish->clicked();
    EXPECT_EQ(posted.size(), 2u);
}

TEST_F(CloudDocumentCommandsTest, CanvasesOfAnArtworkOrProjectItemCloseUntilOneRefuses)
{
    WidgetChild* a = cloudCanvas(80, 1);
    window->newDefaultCanvas();
    cloudCanvas(80, 2);
    canvasEngine(*a).document->parentArtworkId = 500;
    EXPECT_FALSE(window->groups().cloudDocuments.hasChangedCanvasOfProjectItem(500));
    canvasEngine(*a).document->setModified();
    canvasEngine(*a).history->pushResolution(350, 350, std::string());
    EXPECT_TRUE(window->groups().cloudDocuments.hasChangedCanvasOfProjectItem(500));
    EXPECT_FALSE(window->groups().cloudDocuments.hasChangedCanvasOfProjectItem(80));
    // The save question answered Cancel keeps the first canvas and stops there.
    answer = QMessageBox::Cancel;
    EXPECT_FALSE(window->groups().cloudDocuments.closeCanvasesOfArtwork(80));
    EXPECT_EQ(canvasCount(), 3);
    answer = QMessageBox::No;
    EXPECT_TRUE(window->groups().cloudDocuments.closeCanvasesOfArtwork(80));
    EXPECT_EQ(canvasCount(), 1);
    // A logout whose cloud canvas stays open does not happen.
    signIn(4);
    WidgetChild* kept = cloudCanvas(81, 1);
    canvasEngine(*kept).document->setModified();
    canvasEngine(*kept).history->pushResolution(350, 350, std::string());
    answer = QMessageBox::Cancel;
    window->groups().session.loginManager()->logout();
    EXPECT_TRUE(Kesv::isLoggedIn());
    EXPECT_EQ(canvasCount(), 2);
    // At logout every cloud canvas goes, local ones stay.
    answer = QMessageBox::No;
    EXPECT_TRUE(window->closeProjectAndCloudCanvases());
    EXPECT_EQ(canvasCount(), 1);
    EXPECT_LT(canvasEngine(*window->currentChild()).document->artworkId, 0);
}

TEST_F(CloudDocumentCommandsTest, AnnotationModeOnALocalDocumentAnsweredNoStaysOff)
{
    signIn(9);
    WidgetChild* local = window->newDefaultCanvas();
    answer = QMessageBox::No;
    emit window->groups().commandBars.annotations->clicked(true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].section(QLatin1Char('|'), 0, 0), QStringLiteral("This file is locally saved."));
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("The Annotation Mode function")));
    EXPECT_TRUE(cloudSaves.empty());
    EXPECT_FALSE(window->groups().commandBars.annotations->isChecked());
    EXPECT_TRUE(window->groups().commandBars.annotationBar->isHidden());
    EXPECT_FALSE(local->annotations().isAnnotationMode());
    EXPECT_LT(canvasEngine(*local).document->artworkId, 0);
    // Yes with a save that fails leaves it off as well.
    answer = QMessageBox::Yes;
    emit window->groups().commandBars.annotations->clicked(true);
    EXPECT_EQ(cloudSaves.size(), 1u);
    EXPECT_FALSE(window->groups().commandBars.annotations->isChecked());
    EXPECT_FALSE(local->annotations().isAnnotationMode());
}

TEST_F(CloudDocumentCommandsTest, EditsWaitWhileTheAnnotationDetailShows)
{
    Kesv::Illustration artwork(3);
    Kesv::Annotation annotation(3, 4);
    window->OpenAnnotationDetail(QPoint(0, 0), &artwork, &annotation);
    ASSERT_TRUE(dockOf(*window, "DockAnnotation")->isVisible());
    EXPECT_TRUE(tolv::isEditBusy());
    window->CloseAnnotationDetail();
    EXPECT_FALSE(tolv::isEditBusy());
    // The canvas's end of adding unchecks the add button; the filter starts on the active ones.
    window->groups().annotations.SetAddingAnnotation(true);
    EXPECT_TRUE(window->isAddingAnnotation());
    window->groups().annotations.SetAddingAnnotation(false);
    EXPECT_FALSE(window->isAddingAnnotation());
    EXPECT_EQ(window->groups().commandBars.annotationFilters->checkedId(), 3);
}

TEST_F(CloudDocumentCommandsTest, TheNetworkButtonShowsTheLoginState)
{
    struct TCase {
        void (MainWindow::*slot)();
        const char* status;
        const char* icon;
        DialogNetwork::NetworkStatus home;
    };
    const TCase cases[] = {
        {&MainWindow::onNetworkLoggedIn, "loggedin", ":/images/network_loggedin.png", DialogNetwork::LoggedIn},
        {&MainWindow::onNetworkLoggedOut, "loggedout", ":/images/network_loggedout.png", DialogNetwork::LoggedOut},
        {&MainWindow::onNetworkOffline, "offline", ":/images/network_offline.png", DialogNetwork::Offline},
    };
    QToolButton* button = window->groups().commandBars.network;
    for (const TCase& c : cases) {
        (window.get()->*c.slot)();
        EXPECT_EQ(button->property("LoginStatus").toString(), QString::fromLatin1(c.status));
        EXPECT_EQ(button->icon().pixmap(16, 16).toImage(), QIcon(QString::fromLatin1(c.icon)).pixmap(16, 16).toImage())
            << c.status;
        EXPECT_EQ(button->toolTip(), QStringLiteral("Kestrova Cloud Service"));
        EXPECT_EQ(button->iconSize(), QSize(16, 16));
        EXPECT_EQ(window->groups().session.homeDialog()->networkStatus, c.home);
    }
    // The three looks differ, at both sizes.
    for (const char* name : {"network_loggedin", "network_loggedout"}) {
        for (const char* size : {".png", "@2x.png"}) {
            const QImage drawn(
                QStringLiteral(":/images/%1%2").arg(QString::fromLatin1(name), QString::fromLatin1(size)));
            ASSERT_FALSE(drawn.isNull()) << name << size;
            EXPECT_NE(drawn, QImage(QStringLiteral(":/images/network_offline%1").arg(QString::fromLatin1(size))));
        }
    }
}

TEST_F(CloudDocumentCommandsTest, TheHintBubbleShowsOnFiveFirstHidesAcrossRuns)
{
    const QString key = QStringLiteral("dialogNetwork/noticeCount");
    for (int i = 0; i < 3; ++i)
        window->onDialogNetworkFirstHidden(DialogNetwork::LoggedOut);
    EXPECT_EQ(window->settings().value(key).toInt(), 3);
    // The next run goes on counting from the file.
    window->settings().sync();
    window.reset();
    window = std::make_unique<MainWindow>();
    for (int i = 0; i < 4; ++i)
        window->onDialogNetworkFirstHidden(DialogNetwork::LoggedIn);
    EXPECT_EQ(window->settings().value(key).toInt(), 5);
}

// The hint stands beside the network button at its height, pointing at it, its text whole on one line, in
// every language and over no dock, title bar included: it stood in the screen's corner, then wrapped to
// lines that reached down over the dock titles under the tool bar. Each language's window is a first run
// in it, the start-up tick run, and the hint follows the home dialog's first hide.
TEST_F(CloudDocumentCommandsTest, TheHintBubbleStandsBesideTheNetworkButtonOverNoDockInEveryLanguage)
{
    AppContext& context = AppContext::instance();
    for (const LanguageTableRow& language : languageTable) {
        const std::string name = language.displayName;
        window.reset();
        QDir(data).removeRecursively();
        QSettings(data + QStringLiteral("Language.ini"), QSettings::IniFormat)
            .setValue(QStringLiteral("language/name"), QString::fromLatin1(language.displayName));
        context.setTranslationEnabled(true);
        window = std::make_unique<MainWindow>();
        window->show();
        QTimerEvent startup(window->groups().ticks.timerId(WindowTick::startup));
        QCoreApplication::sendEvent(window.get(), &startup);
        QApplication::processEvents();
        QToolButton& button = *window->groups().commandBars.network;
        emit button.clicked();
        DialogNetwork& home = *window->groups().session.homeDialog();
        ASSERT_TRUE(home.isVisible()) << name;
        home.close();
        QApplication::processEvents();

        const auto* bubble = qobject_cast<const HintBubble*>(QApplication::activePopupWidget());
        ASSERT_NE(bubble, nullptr) << name;
        const QRect at(button.mapToGlobal(QPoint(0, 0)), button.size());
        const QRect place = bubble->geometry();
        EXPECT_GT(place.left(), at.right()) << name;
        EXPECT_LE(place.left() - at.right(), 4) << name;
        EXPECT_LE(place.top(), at.center().y()) << name;
        EXPECT_GE(place.bottom(), at.center().y()) << name;
        EXPECT_TRUE(button.screen()->availableGeometry().contains(place)) << name;
        const QString text = QChar(u'\u2190') + context.messageText(10006);
        EXPECT_EQ(bubble->text(), text) << name;
        // Room for the icon and the whole text on one line.
        const QFontMetrics metrics(bubble->font());
        EXPECT_GE(place.width(), HintBubble::hintIconWidth + metrics.horizontalAdvance(text)) << name;
        int docks = 0;
        for (const QDockWidget* dock : window->findChildren<QDockWidget*>()) {
            if (!dock->isVisible())
                continue;
            ++docks;
            const QRect covered(dock->mapToGlobal(QPoint(0, 0)), dock->size());
            EXPECT_FALSE(covered.intersects(place)) << name << ' ' << dock->objectName().toStdString();
        }
        EXPECT_GT(docks, 0) << name;
        QApplication::activePopupWidget()->close();
    }
}

// Like a What's This bubble, the hint goes at the next click, wherever it lands, or the next key.
TEST_F(CloudDocumentCommandsTest, TheHintBubbleGoesAtTheNextClickOrKey)
{
    QApplication::processEvents();
    const QWidget& canvasArea = *window->canvasArea();
    const QPoint onCanvasArea = canvasArea.mapTo(window.get(), canvasArea.rect().center());
    const std::function<void(QWidget&)> ends[] = {
        [&](QWidget&) { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, onCanvasArea); },
        [](QWidget& bubble) { QTest::mouseClick(&bubble, Qt::LeftButton); },
        [](QWidget& bubble) { QTest::keyClick(&bubble, Qt::Key_Escape); },
        [](QWidget& bubble) { QTest::keyClick(&bubble, Qt::Key_A); },
    };
    int at = 0;
    for (const auto& end : ends) {
        window->settings().setValue(QStringLiteral("dialogNetwork/noticeCount"), 0);
        window->onDialogNetworkFirstHidden(DialogNetwork::LoggedIn);
        // A What's This bubble deletes itself on closing.
        const QPointer<QWidget> bubble = QApplication::activePopupWidget();
        ASSERT_NE(bubble, nullptr) << at;
        end(*bubble);
        QApplication::processEvents();
        EXPECT_TRUE(!bubble || !bubble->isVisible()) << at;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << at;
        ++at;
    }
}

TEST_F(CloudDocumentCommandsTest, APageOfTheOpenProjectPostsTheProjectThroughItsWindow)
{
    std::vector<QString> cloudBoxes;
    const TCloudBoxRunner previous = setCloudBoxRunner([&cloudBoxes](QMessageBox& box) {
        cloudBoxes.push_back(box.text());
        return int(QMessageBox::Ok);
    });
    signIn(5);
    answer = QMessageBox::Ok;
    // A project read already, on which the user is no owner.
    Kesv::Comic project(42);
    project.setLoaded(true);
    window->openProjectNoWait(&project);
    ASSERT_TRUE(window->isProjectOpen());
    WidgetChild* page = window->newDefaultCanvas();
    canvasEngine(*page).document->artworkId = 300;
    canvasEngine(*page).document->artworkType = "comicitem";
    // A page of another project: only the question, nothing is posted.
    canvasEngine(*page).document->parentArtworkId = 43;
    emit window->groups().commandBars.publish->clicked();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(cloudBoxes.empty());
    // A page of the open project: the project window refuses whoever is not its owner.
    canvasEngine(*page).document->parentArtworkId = 42;
    emit window->groups().commandBars.publish->clicked();
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(cloudBoxes, std::vector<QString>{QStringLiteral("The only one who can publish is the Owner")});
    setCloudBoxRunner(previous);
}

TEST_F(CloudDocumentCommandsTest, TheProjectButtonOpensAChosenComicProject)
{
    std::vector<int> types;
    cloudArtworkDialogs().artworkList = [&types](QWidget*, int type, bool) {
        types.push_back(type);
        TArtworkListChoice choice;
        choice.artwork.reset(new Kesv::Comic(42));
        return choice;
    };
    QToolButton* button = window->groups().commandBars.project;
    // Signed out and the prompt refused: no list, the button unchecked.
    button->setChecked(true);
    emit button->clicked(true);
    EXPECT_EQ(signInPrompts.size(), 1u);
    EXPECT_TRUE(types.empty());
    EXPECT_FALSE(button->isChecked());
    // Signed in: the list of comics; the chosen one opens and the button shows it.
    signIn(3);
    emit button->clicked(true);
    EXPECT_EQ(types, (std::vector<int>{2}));
    ASSERT_TRUE(window->isProjectOpen());
    EXPECT_TRUE(button->isChecked());
    // With a project open the button only brings the window up.
    window->canvasHost().hideProjectWindow();
    emit button->clicked(false);
    EXPECT_EQ(types.size(), 1u);
    EXPECT_TRUE(button->isChecked());
}

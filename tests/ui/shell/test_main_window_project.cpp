/*
 * Drives a freshly built main window through the life of its project and checks the menu actions,
 * the command bar's button, the canvases and the annotation dock after each step. The fixture
 * answers message boxes and dialogs without a user; the tests then open a project, tag canvases
 * with its id and trigger the close action. A canvas belongs to the project through the
 * parentArtworkId of its document, and closing goes by that id. Where the tests compare File menu
 * actions they call onFileMenu first, since it brings the enabled states up to date.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

#include <vector>

#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "tests/ui/shell/main_window_parts.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/panels/widget_kesv_annotation_detail.h"
#include "ui/project/dialog_project.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

// The project window of a fresh main window. The project's fetch cannot reach a service here: its
// failure is recorded like every cloud box.
class MainWindowProjectTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        // Installed before the base SetUp, so a box raised while the window is being built is
        // recorded too instead of waiting for a user.
        setCloudBoxRunner([this](QMessageBox& box) {
            cloudBoxes.push_back(box.text());
            return int(QMessageBox::Ok);
        });
        FreshMainWindowTest::SetUp();
        // The hook lives in the window, so it can only be set once the base SetUp has run.
        // Returning false ends a dialog at once without showing it.
        window->hooks().dialogRunner = [](QDialog&) { return false; };
        window->show();
    }
    void TearDown() override
    {
        // The box runner captures this fixture. It stays in place while the base takes the window
        // down and is dropped afterwards, so no later test calls into a dead fixture.
        FreshMainWindowTest::TearDown();
        setCloudBoxRunner({});
    }
    // A canvas of a page of the project with the id (-1: a canvas of no project).
    WidgetChild* pageCanvas(qint64 projectId)
    {
        WidgetChild* canvas = window->newDefaultCanvas();
        canvasEngine(*canvas).document->parentArtworkId = projectId;
        return canvas;
    }
    // Counts subwindows of the MDI area, so a canvas whose closing was cancelled still counts.
    int canvasCount() const { return int(window->canvasArea()->mdiArea->subWindowList().size()); }
    QAction* action(const char* name) const { return window->ui->action(QString::fromLatin1(name)); }

    std::vector<QString> cloudBoxes;
};

TEST_F(MainWindowProjectTest, TheWindowExistsFromConstructionWithNoProject)
{
    // The lines below dereference the found window, so its absence has to end the test here.
    ASSERT_NE(window->findChild<DialogProject*>(), nullptr);
    EXPECT_EQ(window->findChild<DialogProject*>()->parent(), window.get());
    EXPECT_FALSE(window->findChild<DialogProject*>()->isVisible());
    EXPECT_FALSE(window->isProjectOpen());
    window->onFileMenu();
    EXPECT_FALSE(action("action_FileCloseProject")->isEnabled());
    EXPECT_TRUE(action("action_FileNewProject")->isEnabled());
    EXPECT_TRUE(action("action_FileNewProjectFromLocalImage")->isEnabled());
    // The style sheet picks the button's look by this dynamic property, so the exact word matters.
    EXPECT_EQ(window->groups().commandBars.project->property("ProjectStatus").toString(), QStringLiteral("closed"));
}

TEST_F(MainWindowProjectTest, OpenWithoutWaitingThenCloseWithItsPages)
{
    {
        // The comic dies at the end of this block, yet id 42 is read back below: the project must
        // not depend on the caller's object staying alive.
        Kesv::Comic comic(42);
        window->openProjectNoWait(&comic);
    }
    ASSERT_TRUE(window->isProjectOpen());
    EXPECT_EQ(window->findChild<DialogProject*>()->project()->id(), 42);
    window->onFileMenu();
    EXPECT_TRUE(action("action_FileCloseProject")->isEnabled());
    EXPECT_FALSE(action("action_FileNewProject")->isEnabled());
    EXPECT_FALSE(action("action_FileNewProjectFromLocalImage")->isEnabled());

    // The canvas of no project sits between two pages of project 42, so closing has to pick by id
    // and not by place: three canvases become one.
    pageCanvas(42);
    WidgetChild* other = pageCanvas(-1);
    pageCanvas(42);
    ASSERT_EQ(canvasCount(), 3);
    action("action_FileCloseProject")->trigger();
    EXPECT_FALSE(window->isProjectOpen());
    // Only the project's pages closed.
    ASSERT_EQ(canvasCount(), 1);
    EXPECT_EQ(window->canvasArea()->mdiArea->subWindowList().front()->widget(), other);
    EXPECT_EQ(window->groups().commandBars.project->property("ProjectStatus").toString(), QStringLiteral("closed"));
    window->onFileMenu();
    EXPECT_FALSE(action("action_FileCloseProject")->isEnabled());
}

TEST_F(MainWindowProjectTest, AModifiedPageThatIsNotClosedKeepsTheProject)
{
    Kesv::DraftComic draft(7);
    window->openProjectNoWait(&draft);
    WidgetChild* page = pageCanvas(7);
    // The page is marked as changed and its history gets an entry, so that closing it asks through
    // the canvas box. The answer then decides: Cancel keeps page and project, No lets both go.
    canvasEngine(*page).document->setModified();
    canvasEngine(*page).history->pushResolution(350, 350, std::string());
    setCanvasBox([](const TCanvasBoxRequest&) { return QMessageBox::Cancel; });
    action("action_FileCloseProject")->trigger();
    EXPECT_TRUE(window->isProjectOpen());
    EXPECT_EQ(canvasCount(), 1);
    EXPECT_TRUE(window->findChild<DialogProject*>()->isVisible());
    setCanvasBox([](const TCanvasBoxRequest&) { return QMessageBox::No; });
    action("action_FileCloseProject")->trigger();
    EXPECT_FALSE(window->isProjectOpen());
    EXPECT_EQ(canvasCount(), 0);
}

// The combine command asks which canvas shows a cover: the one at the version asked for, else the one of
// the highest other version, else none.
TEST_F(MainWindowProjectTest, TheCanvasOfAnArtworkIsFoundAtItsVersionOrTheHighestOther)
{
    const auto canvasOf = [this](qint64 artworkId, int version) {
        WidgetChild* canvas = pageCanvas(7);
        canvasEngine(*canvas).document->artworkId = artworkId;
        canvasEngine(*canvas).document->version = version;
        return canvas;
    };
    WidgetChild* third = canvasOf(201, 3);
    WidgetChild* fifth = canvasOf(201, 5);
    // Version 4 is made after version 5, so taking the latest canvas instead of the highest
    // version would fail. Artwork 202 has the highest version of all, 9, and must not be picked
    // for 201.
    canvasOf(201, 4);
    canvasOf(202, 9);
    // Artwork 201 has canvases at 3, 5 and 4. Asked for 3 it finds that one; asked for 6 it falls
    // back to 5. Artwork 203 has no canvas, so the result is null.
    const struct {
        qint64 artworkId;
        int version;
        WidgetChild* canvas;
        DialogProject::CanvasMatch match;
    } cases[] = {
        {201, 3, third, DialogProject::CanvasMatch::sameVersion},
        {201, 6, fifth, DialogProject::CanvasMatch::otherVersion},
        {203, 1, nullptr, DialogProject::CanvasMatch::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // Starts as sameVersion, so the second and third rows pass only if the call writes its
        // result here.
        DialogProject::CanvasMatch match = DialogProject::CanvasMatch::sameVersion;
        EXPECT_EQ(window->findChild<DialogProject*>()->canvasOfArtwork(c.artworkId, c.version, match), c.canvas);
        EXPECT_EQ(match, c.match);
    }
}

TEST_F(MainWindowProjectTest, TheProjectButtonShowsWhetherAProjectIsOpen)
{
    // Emitting clicked by hand does not toggle the button, so the state a real click would leave
    // is set first. With no project open the handler has to take it back.
    window->groups().commandBars.project->setChecked(true);
    emit window->groups().commandBars.project->clicked(true);
    EXPECT_FALSE(window->groups().commandBars.project->isChecked());
    EXPECT_FALSE(window->findChild<DialogProject*>()->isVisible());
    Kesv::Comic comic(42);
    window->openProjectNoWait(&comic);
    window->canvasHost().hideProjectWindow();
    EXPECT_FALSE(window->findChild<DialogProject*>()->isVisible());
    // The click says unchecked, but the project is still open behind its hidden window: the button
    // ends up checked and the window comes back.
    emit window->groups().commandBars.project->clicked(false);
    EXPECT_TRUE(window->groups().commandBars.project->isChecked());
    EXPECT_TRUE(window->findChild<DialogProject*>()->isVisible());
}

TEST_F(MainWindowProjectTest, TheAnnotationDetailOpensAtThePointWithinTheWindow)
{
    Kesv::Artwork artwork;
    Kesv::Annotation annotation(9, 31);
    annotation.addComment(1, QStringLiteral("look here"));
    window->resize(800, 600);
    const QPoint corner = window->mapToGlobal(window->rect().bottomRight());
    QDockWidget* dock = dockOf(*window, "DockAnnotation");
    // Ten pixels from the corner there is no room for the dock, so it is pushed up and left until
    // its far corner meets the window's, which is the position expected below.
    window->OpenAnnotationDetail(corner - QPoint(10, 10), &artwork, &annotation, 3);
    ASSERT_TRUE(dock->isVisible());
    EXPECT_EQ(panelOf<WidgetKesvAnnotationDetail>(*window, "DockAnnotation")->annotation(), &annotation);
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Annotationlook here"));
    EXPECT_EQ(dock->pos(), corner - QPoint(dock->width(), dock->height()));
    // An open dock stays where it is and shows the next annotation.
    Kesv::Annotation other(9, 32);
    window->OpenAnnotationDetail(QPoint(0, 0), &artwork, &other);
    EXPECT_EQ(dock->pos(), corner - QPoint(dock->width(), dock->height()));
    EXPECT_EQ(panelOf<WidgetKesvAnnotationDetail>(*window, "DockAnnotation")->annotation(), &other);
    // A deleted annotation closes the dock.
    emit panelOf<WidgetKesvAnnotationDetail>(*window, "DockAnnotation")->annotationDeleted(&other);
    EXPECT_FALSE(dock->isVisible());
    // The dock was closed, so it takes a new place again. Near the top left corner it has room and
    // opens exactly at the point given.
    window->OpenAnnotationDetail(QPoint(5, 7) + window->mapToGlobal(QPoint(0, 0)), &artwork, &annotation);
    EXPECT_EQ(dock->pos(), QPoint(5, 7) + window->mapToGlobal(QPoint(0, 0)));
    window->CloseAnnotationDetail();
    EXPECT_FALSE(dock->isVisible());
}

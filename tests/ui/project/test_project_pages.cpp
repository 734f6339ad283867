/*
 * Runs the page commands of DialogProject against a fake cloud server and checks the requests
 * sent, the callbacks called and whether the window stays visible. SetUp points the window's
 * callbacks at lambdas that record into the fixture, then opens project 7 and waits for its two
 * pages. A test then selects a row, calls a command and reads the records, with openResult and
 * closeAllowed deciding how the canvas side answers.
 */
#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QJsonDocument>
#include <QListView>
#include <QMenu>
#include <QStandardItemModel>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/canvas/widget_child.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/project/dialog_project.h"

namespace {

const QByteArray pagesDraftPath = "/drive-api/v1/draftcomics/7/";
const QByteArray pagesItemsPath = "/drive-api/v1/draftcomics/7/items/";

} // namespace

// The page commands of the project window against the fake service, with the main window's side
// recorded: pages 101 (two unread annotations, the requester a reader) and 102 (a moderator's page).
class ProjectPagesTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        // Both replies are registered before openProject, which starts the fetch that needs them.
        server.answer(pagesDraftPath,
                      FakeCloudServer::envelopeReply(
                          "S000000", R"({"id":7,"type":"draftcomic","requesterPermission":"moderator"})"));
        server.answer(pagesItemsPath,
                      FakeCloudServer::envelopeReply(
                          "S000000",
                          R"({"totalItems":2,"items":[{"id":101,"ordering":1,"requesterPermission":"reader",)"
                          R"("requesterNumberOfUnreadAnnotations":2},)"
                          R"({"id":102,"ordering":2,"requesterPermission":"moderator"}]})"));
        window = std::make_unique<DialogProject>();
        window->closeCanvasesOfProject = [](qint64) { return true; };
        // Returns whatever openResult holds at the time of the call, so a test can switch to null
        // to play a page that fails to open.
        window->openPageCanvas = [this](Kesv::ImageBase& page, int version) {
            opened.emplace_back(page.id(), version);
            return openResult;
        };
        window->startAnnotationMode = [this] { ++annotationModes; };
        window->closeArtworkCanvases = [this](qint64 id) {
            closed.push_back(id);
            return closeAllowed;
        };
        // A null page is recorded as -1, an id neither page has.
        window->showInReference = [this](Kesv::ImageBase* page, int version) {
            references.emplace_back(page ? page->id() : -1, version);
        };
        // The draft is destroyed when SetUp returns while the window lives on, so nothing may use
        // this pointer later.
        Kesv::DraftComic draft(7);
        window->openProject(&draft, false, false);
        window->show();
        // The rows arrive through the event loop. A failed wait here is fatal, and the test body,
        // which selects rows 0 and 1, is then skipped.
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->model->rowCount() == 2; }, 10000));
    }
    void TearDown() override
    {
        // The lambdas write to vectors declared after window, which would be destroyed before it,
        // so the window goes first while they still exist.
        window.reset();
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }
    void select(int row)
    {
        window->selection->setCurrentIndex(window->model->index(row, 0), QItemSelectionModel::ClearAndSelect);
    }

    // Must stay above canvas, which is built with its address.
    FakeCanvasHost host;
    WidgetChild canvas{&host};
    WidgetChild* openResult = &canvas;
    bool closeAllowed = true;
    std::unique_ptr<DialogProject> window;
    std::vector<std::pair<qint64, int>> opened;
    std::vector<qint64> closed;
    std::vector<std::pair<qint64, int>> references;
    int annotationModes = 0;
    CloudBoxRecorder boxes;
};

// Page 101 has two unread annotations and raises annotationModes to 1; page 102 has none, so the
// count stays at 1.
TEST_F(ProjectPagesTest, OpeningAPageWithUnreadNotesStartsAnnotationModeAndHidesTheWindow)
{
    select(0);
    window->openItem();
    ASSERT_EQ(opened.size(), 1u);
    // Version 0 is the latest.
    EXPECT_EQ(opened[0], std::make_pair(qint64(101), 0));
    EXPECT_EQ(annotationModes, 1);
    EXPECT_FALSE(window->isVisible());

    // The successful open hid the window, so it is shown again before the next command.
    window->show();
    select(1);
    window->openItem();
    EXPECT_EQ(annotationModes, 1);
    // A page that did not open leaves the window where it was.
    window->show();
    openResult = nullptr;
    window->openItem();
    EXPECT_TRUE(window->isVisible());

    // The canvas's cloud save has the project fetched anew at the next show.
    openResult = &canvas;
    window->openItem();
    // Cleared after the open, so the two requests counted below, the draft and then its items,
    // come from the save and the show.
    server.requests.clear();
    emit canvas.cloudFileSaved(nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.requests.size() == 2; }, 10000));
    EXPECT_EQ(server.requests[0].path, pagesDraftPath);
}

TEST_F(ProjectPagesTest, RemovingAPageClosesItsCanvasesFirstAndStopsWhenOneRefuses)
{
    const QByteArray deletePath = pagesItemsPath + "102/_delete/";
    server.answer(deletePath, FakeCloudServer::envelopeReply("S000000", "{}"));
    select(1);
    // The refusal must leave the server untouched: 102 is recorded as asked to close, but no
    // request goes out.
    closeAllowed = false;
    server.requests.clear();
    window->removeItem();
    EXPECT_EQ(closed, std::vector<qint64>{102});
    EXPECT_TRUE(server.requests.isEmpty());
    // The window is hidden even though the removal stopped, hence the show() before the second
    // try.
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Do you really want to remove it?"));
    EXPECT_EQ(boxes.boxes[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);

    closeAllowed = true;
    window->show();
    select(1);
    window->removeItem();
    // A removal that goes through sends the delete and then fetches the draft and its items again,
    // in that order.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.requests.size() >= 3; }, 10000));
    EXPECT_EQ(server.requests[0].path, deletePath);
    EXPECT_EQ(server.requests[1].path, pagesDraftPath);
    EXPECT_EQ(server.requests[2].path, pagesItemsPath);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ProjectPagesTest, ThePageMenuAsksForTheRoleOnThePageItself)
{
    // Nothing is selected yet, and without a page there is no menu.
    EXPECT_EQ(window->createItemContextMenu(), nullptr);
    const QStringList texts = {QStringLiteral("Open"),         QStringLiteral("Move to Front"),
                               QStringLiteral("Move Forward"), QStringLiteral("Move Behind"),
                               QStringLiteral("Move to Last"), QStringLiteral("Remove"),
                               QStringLiteral("Detail")};
    // The project's own role is moderator in both rounds, so the disabled entries on row 0 can
    // only come from the page's reader role.
    for (const auto& [row, moderator] : {std::pair{0, false}, std::pair{1, true}}) {
        select(row);
        const std::unique_ptr<QMenu> menu(window->createItemContextMenu());
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), texts.size());
        for (int i = 0; i < actions.size(); ++i) {
            EXPECT_EQ(actions[i]->text(), texts[i]) << i;
            // Open and Detail, the first and last entries, are enabled for either role; the four
            // moves and Remove need a moderator.
            const bool always = i == 0 || i == 6;
            EXPECT_EQ(actions[i]->isEnabled(), always || moderator) << row << " " << i;
        }
    }
}

TEST_F(ProjectPagesTest, TheReferenceCommandShowsThePanelEvenWithoutAPage)
{
    // Called before any selection, so the callback gets a null page and records -1.
    window->openAsReference();
    select(1);
    window->openAsReference();
    ASSERT_EQ(references.size(), 2u);
    EXPECT_EQ(references[0].first, -1);
    EXPECT_EQ(references[1].first, 102);
    EXPECT_TRUE(window->isVisible());
}

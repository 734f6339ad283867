/*
 * Runs the project window against a fake cloud server and checks its requests, title, buttons,
 * message boxes and the calls it makes to its owner. Opening a project takes a copy, fetches the
 * project unless it was already read, then fetches its pages; closing first asks the owner to
 * close the project's canvases. The fixture stands in for that owner and records both callbacks.
 * Answers have to be registered before the window asks for them. A test that passes true as the
 * last argument of openProject gets control back while the load may still be running.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include "app/service_endpoints.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/kesv_api_proxy.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/project/dialog_project.h"

class DialogProjectTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        // Goes first, because the answers below are registered with the server that the base
        // provides.
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        // Both test projects have no pages unless a test says otherwise.
        for (const char* items : {"/drive-api/v1/comics/42/items/", "/drive-api/v1/draftcomics/7/items/"})
            server.answer(items, comicReply(R"({"totalItems":0,"items":[]})"));
        window = std::make_unique<DialogProject>();
        // Both callbacks write into the fixture, so the window must not outlive it.
        window->projectStatusChanged = [this](bool opened) { statuses.push_back(opened); };
        window->closeCanvasesOfProject = [this](qint64 id) {
            closedProjects.push_back(id);
            // False plays a canvas that refuses to close; tests switch the member between two
            // calls.
            return canvasesClose;
        };
    }
    void TearDown() override
    {
        // The window is declared before the vectors its callbacks fill and would otherwise be
        // destroyed after them, so it is ended here, while they and the server still exist.
        window.reset();
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }
    void answerComic(const QByteArray& path, const FakeCloudServer::TReply& reply) { server.answer(path, reply); }
    static FakeCloudServer::TReply comicReply(const QByteArray& body)
    {
        return {200, "application/json", FakeCloudServer::envelope("S000000", "ok", body), {}, false};
    }

    CloudBoxRecorder boxes;
    std::unique_ptr<DialogProject> window;
    std::vector<bool> statuses;
    std::vector<qint64> closedProjects;
    bool canvasesClose = true;
};

TEST_F(DialogProjectTest, OpeningKeepsItsOwnCopyAndWaitsForTheLoadUnlessTold)
{
    answerComic("/drive-api/v1/comics/42/", comicReply(R"({"id":42,"type":"comic","title":"Pages"})"));
    EXPECT_FALSE(window->isProjectOpen());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Project"));
    {
        // Lives only for this block, so what is read later can only come from the window's own
        // copy.
        Kesv::Comic comic(42);
        window->openProject(&comic, false, false);
    }
    // Without noWait the call returned after the fetch of the project and its pages; the caller's object
    // is gone, the copy stays.
    ASSERT_TRUE(window->isProjectOpen());
    ASSERT_EQ(server.requests.size(), 2);
    // The project is asked for first, with an empty body, and its pages second.
    EXPECT_EQ(server.requests[0].body, R"({"body":{}})");
    EXPECT_EQ(server.requests[1].path, QByteArray("/drive-api/v1/comics/42/items/"));
    EXPECT_EQ(window->project()->id(), 42);
    EXPECT_EQ(window->project()->title(), QStringLiteral("Pages"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Manga Project: \"Pages\""));
    // Success is reported once, although two replies were needed.
    EXPECT_EQ(statuses, std::vector<bool>{true});
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->buttonClose->isEnabled());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DialogProjectTest, ASecondProjectIsRefusedWhileOneIsOpen)
{
    answerComic("/drive-api/v1/comics/42/", comicReply(R"({"id":42})"));
    Kesv::Comic comic(42);
    // The window counts as open from here on, whether or not the replies have come, and that alone
    // must refuse the next project.
    window->openProject(&comic, false, true);
    Kesv::DraftComic draft(7);
    window->openProject(&draft, false, true);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
              QStringLiteral("Only one project can be opened at a time.  Plesase close current project and retry."));
    EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::NoIcon);
    // Id and type are still the comic's: the refused draft has replaced nothing.
    EXPECT_EQ(window->project()->id(), 42);
    EXPECT_EQ(window->project()->type(), 2);
}

TEST_F(DialogProjectTest, ClosingStopsAtACanvasThatRefuses)
{
    // With no project open closing succeeds at once, and no canvas is asked.
    EXPECT_TRUE(window->closeProject());
    EXPECT_TRUE(closedProjects.empty());
    answerComic("/drive-api/v1/draftcomics/7/", comicReply(R"({"id":7})"));
    Kesv::DraftComic draft(7);
    window->openProject(&draft, true, false);
    canvasesClose = false;
    // The owner is asked about project 7 and says no, so project and window stay as they were and
    // a later attempt can still succeed.
    EXPECT_FALSE(window->closeProject());
    EXPECT_EQ(closedProjects, std::vector<qint64>{7});
    EXPECT_TRUE(window->isProjectOpen());
    EXPECT_TRUE(window->isVisible());
    canvasesClose = true;
    EXPECT_TRUE(window->closeProject());
    EXPECT_FALSE(window->isProjectOpen());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->buttonClose->isEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Project"));
    // The refused close left no entry: true comes from the load, false from the close that went
    // through.
    EXPECT_EQ(statuses, (std::vector<bool>{true, false}));
    // Another project may open now.
    Kesv::Comic comic(42);
    window->openProject(&comic, false, true);
    EXPECT_EQ(window->project()->id(), 42);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DialogProjectTest, AFailedFetchIsShownAndTheProjectStaysClosable)
{
    // Four ways to fail: a body that is no JSON, a proper envelope with a refusal code, an HTTP
    // error, and a raw reply that announces 90 bytes but ends after a few.
    const struct {
        const char* name;
        FakeCloudServer::TReply reply;
    } cases[] = {
        {"not json", {200, "application/json", "<html>", {}, false}},
        {"refused", {200, "application/json", FakeCloudServer::envelope("E000404", "gone", "{}"), {}, false}},
        {"server error", {500, "application/json", "{}", {}, false}},
        {"cut", {200, "application/json", {}, "HTTP/1.1 200 OK\r\nContent-Length: 90\r\n\r\n{\"code\"", false}},
    };
    // The same window serves the four rounds, so a failure that left it stuck would also break the
    // round after it.
    for (const auto& c : cases) {
        answerComic("/drive-api/v1/comics/42/", c.reply);
        // Emptied so that the count below means one box for this failure alone.
        boxes.boxes.clear();
        Kesv::Comic comic(42);
        window->openProject(&comic, false, false);
        // The project stays open without its data: it can be closed or loaded again, but the grid
        // of pages is disabled.
        EXPECT_TRUE(window->isProjectOpen()) << c.name;
        EXPECT_EQ(boxes.boxes.size(), 1u) << c.name;
        EXPECT_TRUE(window->buttonClose->isEnabled()) << c.name;
        EXPECT_TRUE(window->buttonReload->isEnabled()) << c.name;
        EXPECT_FALSE(window->grid->isEnabled()) << c.name;
        EXPECT_TRUE(window->closeProject()) << c.name;
    }
    // No load succeeded, so there is no true; the four entries come from the four closes.
    EXPECT_TRUE(statuses == std::vector<bool>(4, false));
}

TEST_F(DialogProjectTest, ClosingDuringTheFetchDropsItsReply)
{
    // A good answer, held until the project has been closed.
    FakeCloudServer::TReply held = comicReply(R"({"id":42,"type":"comic","title":"Pages"})");
    // The server keeps this reply back until releaseHeld, so the fetch is certain to be under way
    // when the project is closed.
    held.hold = true;
    answerComic("/drive-api/v1/comics/42/", held);
    Kesv::Comic comic(42);
    // Waiting here would never end well, as the reply is released only further down.
    window->openProject(&comic, false, true);
    EXPECT_FALSE(window->buttonClose->isEnabled());
    // A QPointer turns null when its object is destroyed, which tells the end of the fetch without
    // touching it.
    const QPointer<KesvApiProxy> fetch = window->findChild<KesvApiProxy*>();
    ASSERT_FALSE(fetch.isNull());
    // The request must have arrived first, or the close would interrupt a call that had not yet
    // started.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.requests.size() == 1; }, 5000));
    // The button is disabled during the fetch, but a direct call to close still goes through.
    EXPECT_TRUE(window->closeProject());
    // The answer goes out after all (unless the closed connection is gone already); once the fetch
    // itself is gone, nothing of it can reach the window any more.
    server.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&fetch] { return fetch.isNull(); }, 5000));
    EXPECT_FALSE(window->isProjectOpen());
    EXPECT_TRUE(boxes.boxes.empty());
    // The single entry comes from the close; a true would mean that the late reply had been taken.
    EXPECT_EQ(statuses, std::vector<bool>{false});
}

TEST_F(DialogProjectTest, AProjectAlreadyReadIsNotFetchedAgain)
{
    Kesv::DraftComic draft(7);
    // Reading the JSON is what marks this draft as loaded, unlike the drafts above that carry only
    // an id.
    draft.importFromJson(QJsonDocument::fromJson(R"({"id":7,"type":"draftcomic","title":"Sketches"})").object());
    window->openProject(&draft, false, false);
    // Only its pages are asked for.
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].path, QByteArray("/drive-api/v1/draftcomics/7/items/"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Manga Draft Project: \"Sketches\""));
    EXPECT_EQ(statuses, std::vector<bool>{true});
    EXPECT_TRUE(window->buttonReload->isEnabled());
}

// Escape asks the window to go: it stays until its close's next tick, and then reports itself hidden once.
TEST_F(DialogProjectTest, EscapeHidesTheWindowOnTheNextTick)
{
    // Time stands still under this clock until the test advances it, so the window cannot hide
    // before the first check.
    const SteppedClock clock{0};
    std::vector<bool> shown;
    window->visibilityChanged = [&shown](bool visible) { shown.push_back(visible); };
    window->show();
    window->reject();
    EXPECT_TRUE(window->isVisible());
    // One poll interval is just enough for the pending tick; the next call lets timers notice that
    // the clock has moved.
    SteppedClock::advance(DialogNetworkAccessBase::pollIntervalMsec);
    tolv::msecClockStepped();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }, 10000));
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

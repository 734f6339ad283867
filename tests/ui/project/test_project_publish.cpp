/*
 * Checks how DialogProject publishes a project: which projects it accepts, which boxes it shows,
 * what it posts and which address it opens. The fixture replaces the external URL opener and the
 * unsaved-canvas question, while PublishBoxAnswers takes the place of the message boxes and feeds
 * them scripted answers. A successful run posts to the project's _publish/ address, asks whether
 * to open the site, asks the server for a page address and hands that to the opener. The tests run
 * tables of cases through one window, closing the project before each case.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>

#include <deque>
#include <memory>
#include <vector>

#include "app/app_context.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/project/dialog_project.h"

namespace {

// The posted parameters sit inside a "body" object. A request that is not JSON, or lacks that
// object, gives an empty QJsonObject, so the comparison in the test fails instead of the parsing.
QJsonObject publishRequestBody(const FakeCloudServer::TRequest& request)
{
    return QJsonDocument::fromJson(request.body).object().value(QStringLiteral("body")).toObject();
}

// Records each box and answers it from a queue (Ok once the queue is empty).
class PublishBoxAnswers {
public:
    // The fields are copied out because the box is only lent to the runner for the call.
    struct TBox {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
    };

    // Installs a runner that returns at once, so a command that shows boxes runs to its end
    // without waiting for a click.
    PublishBoxAnswers()
    {
        previous_ = setCloudBoxRunner([this](QMessageBox& box) {
            // A box without a default button is recorded with NoButton.
            boxes.push_back({box.icon(), box.windowTitle(), box.text(), box.standardButtons(),
                             box.standardButton(box.defaultButton())});
            if (answers.empty())
                return int(QMessageBox::Ok);
            const QMessageBox::StandardButton answer = answers.front();
            answers.pop_front();
            return int(answer);
        });
    }
    // The installed lambda holds this, so the previous runner has to be back before the object is
    // gone.
    ~PublishBoxAnswers() { setCloudBoxRunner(previous_); }

    std::vector<TBox> boxes;
    std::deque<QMessageBox::StandardButton> answers;

private:
    TCloudBoxRunner previous_;
};

} // namespace

class ProjectPublishTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        // Returning true reports the address as opened, while no browser is started.
        previousOpener_ = setExternalUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        window = std::make_unique<DialogProject>();
        // Keeps the id it was asked about and answers with unsavedCanvas, which a test can change
        // between cases.
        window->hasUnsavedCanvasOfProject = [this](qint64 id) {
            askedProjects.push_back(id);
            return unsavedCanvas;
        };
    }
    void TearDown() override
    {
        window.reset();
        // The opener is set outside the fixture and its lambda writes to this object, so it must
        // not outlive the test.
        setExternalUrlOpener(previousOpener_);
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }

    // Opens a project whose fetch answers the given JSON.
    void openProject(Kesv::ImageContainerBase& project, const QByteArray& path, const QByteArray& json)
    {
        // Both replies have to be in place before openProject. The item list is empty because
        // publishing is tested without pages.
        server.answer(path, FakeCloudServer::envelopeReply("S000000", json));
        server.answer(path + "items/", FakeCloudServer::envelopeReply("S000000", R"({"totalItems":0,"items":[]})"));
        window->openProject(&project, false, false);
        ASSERT_TRUE(window->isProjectOpen());
        // Drops the requests of the opening, so that index 0 is the first request of the publish
        // command.
        server.requests.clear();
    }
    void answerPageAddress(const QByteArray& url)
    {
        // The address is pasted into the JSON as it is, so it must not contain quotes or
        // backslashes.
        server.answer("/auth-api/v1/open_web/",
                      FakeCloudServer::envelopeReply("S000000", R"({"url":")" + url + R"("})"));
    }

    std::unique_ptr<DialogProject> window;
    std::vector<QUrl> opened;
    std::vector<qint64> askedProjects;
    bool unsavedCanvas = false;

private:
    TExternalUrlOpener previousOpener_;
};

TEST_F(ProjectPublishTest, EachKindOfProjectIsPostedUnderItsCategoryAndTheOwnersPostsPageOpens)
{
    // Each kind is given with the categoryCode expected in the page request: "07" for a comic and
    // "10" for a draft comic.
    const struct {
        const char* name;
        bool draft;
        const char* category;
    } cases[] = {
        {"comic", false, "07"},
        {"draft comic", true, "10"},
    };
    for (const auto& c : cases) {
        window->closeProject();
        opened.clear();
        std::unique_ptr<Kesv::ImageContainerBase> project;
        if (c.draft)
            project = std::make_unique<Kesv::DraftComic>(7);
        else
            project = std::make_unique<Kesv::Comic>(7);
        const QByteArray base = c.draft ? "/drive-api/v1/draftcomics/7/" : "/drive-api/v1/comics/7/";
        openProject(*project, base,
                    QByteArray(R"({"id":7,"type":")") + (c.draft ? "draftcomic" : "comic")
                        + R"(","requesterPermission":"owner"})");
        // The owner role in the fetched JSON is what the button is expected to be enabled for.
        EXPECT_TRUE(window->buttonPublish->isEnabled()) << c.name;
        server.answer(base + "_publish/",
                      FakeCloudServer::envelopeReply("S000000", R"({"contentId":"w-31","url":"https://x/w"})"));
        answerPageAddress("https://site.example/mypage/posts");
        PublishBoxAnswers boxes;
        // Yes answers the one question expected. A further box would get Ok from the empty queue
        // and fail the count below.
        boxes.answers = {QMessageBox::Yes};
        window->buttonPublish->click();

        // There is no wait here: both requests must have been made by the time click() returns.
        ASSERT_EQ(server.requests.size(), 2) << c.name;
        EXPECT_EQ(server.requests[0].path, base + "_publish/") << c.name;
        const QJsonObject publish = publishRequestBody(server.requests[0]);
        // The whole object is compared, so an extra key fails as well as a missing one.
        EXPECT_EQ(publish,
                  (QJsonObject{{QStringLiteral("version"), QStringLiteral("v20191213")},
                               {QStringLiteral("withPublish"), false}}))
            << c.name;
        // The second request passes on the contentId from the publish reply, here w-31.
        const QJsonObject page = publishRequestBody(server.requests[1]);
        EXPECT_EQ(page.value(QStringLiteral("location")).toString(), QStringLiteral("mypage_posts")) << c.name;
        EXPECT_EQ(page.value(QStringLiteral("categoryCode")).toString(), QLatin1String(c.category)) << c.name;
        EXPECT_EQ(page.value(QStringLiteral("contentId")).toString(), QStringLiteral("w-31")) << c.name;
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes.boxes[0].text, AppContext::instance().messageText(10141)) << c.name;
        EXPECT_EQ(boxes.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No) << c.name;
        ASSERT_EQ(opened.size(), 1u) << c.name;
        EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://site.example/mypage/posts"))) << c.name;
        // The list is not cleared between cases, so only the latest entry is looked at.
        EXPECT_EQ(askedProjects.back(), 7) << c.name;
    }
}

TEST_F(ProjectPublishTest, RefusalsAndDeclinedQuestionsSendOrOpenNothingMore)
{
    const AppContext& context = AppContext::instance();
    const QString unsupported = context.cloudGalleryText(2002);
    const QString ownerOnly = context.cloudGalleryText(2003);
    const QString unsaved = context.cloudGalleryText(2005);
    const QString openSite = context.messageText(10141);
    // Each row gives the project type and role, the scripted answers, the number of requests after
    // opening and the box texts in order. The last row answers Ok to the unsaved question and No
    // to the site question, so the publish is sent but no page address is asked for: one request,
    // two boxes.
    const struct {
        const char* name;
        const char* type;
        const char* role;
        bool unsavedCanvas;
        std::deque<QMessageBox::StandardButton> answers;
        int requests;
        std::vector<QString> texts;
    } cases[] = {
        {"illustration", "illustration", "owner", false, {}, 0, {unsupported}},
        {"admin is not owner", "comic", "admin", false, {}, 0, {ownerOnly}},
        {"writer", "comic", "writer", false, {}, 0, {ownerOnly}},
        {"unsaved, cancelled", "comic", "owner", true, {QMessageBox::Cancel}, 0, {unsaved}},
        {"unsaved, confirmed, site declined",
         "comic",
         "owner",
         true,
         {QMessageBox::Ok, QMessageBox::No},
         1,
         {unsaved, openSite}},
    };
    for (const auto& c : cases) {
        window->closeProject();
        opened.clear();
        Kesv::Comic comic(42);
        openProject(comic, "/drive-api/v1/comics/42/",
                    QByteArray(R"({"id":42,"type":")") + c.type + R"(","requesterPermission":")" + c.role + R"("})");
        // The publish reply is good in every row, so only the type, the role or an answer can stop
        // the command.
        server.answer("/drive-api/v1/comics/42/_publish/",
                      FakeCloudServer::envelopeReply("S000000", R"({"contentId":"w"})"));
        unsavedCanvas = c.unsavedCanvas;
        PublishBoxAnswers boxes;
        // The refusal rows leave the queue empty and so answer Ok, yet still expect no request: a
        // refusal cannot be confirmed away.
        boxes.answers = c.answers;
        window->publishProject();
        EXPECT_EQ(server.requests.size(), c.requests) << c.name;
        // Fatal on a mismatch, because the lines below index the boxes by the expected texts.
        ASSERT_EQ(boxes.boxes.size(), c.texts.size()) << c.name;
        for (size_t i = 0; i < c.texts.size(); ++i)
            EXPECT_EQ(boxes.boxes[i].text, c.texts[i]) << c.name << i;
        EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Information) << c.name;
        if (c.unsavedCanvas) {
            EXPECT_EQ(boxes.boxes[0].title, context.cloudGalleryText(2004)) << c.name;
            // Cancel is the default, so pressing Enter does not publish without the unsaved
            // changes.
            EXPECT_EQ(boxes.boxes[0].defaultButton, QMessageBox::Cancel) << c.name;
        } else {
            // A refusal box has a title of its own.
            EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Publish")) << c.name;
        }
        EXPECT_TRUE(opened.empty()) << c.name;
    }
    // Without an open project the command does nothing.
    window->closeProject();
    PublishBoxAnswers boxes;
    window->publishProject();
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ProjectPublishTest, AFailedOrMalformedPublishEndsWithoutTheQuestionAndOnlyWebAddressesOpen)
{
    // A null sentContentId means that no page request may follow; an empty string means that it is
    // sent without a usable id. The "cut" reply announces 50 bytes but delivers only four, so it
    // ends early. The overlong id has 300 characters and is dropped, while the question is still
    // asked. In the last row the page request is sent with "w", but the file: address that comes
    // back is not opened.
    const struct {
        const char* name;
        FakeCloudServer::TReply publish;
        const char* pageUrl;
        int boxes;
        bool opens;
        const char* sentContentId;
    } cases[] = {
        {"refused", FakeCloudServer::envelopeReply("E000403", "{}"), "https://site.example/p", 1, false, nullptr},
        {"not json", {200, "application/json", "<html>", {}, false}, "https://site.example/p", 1, false, nullptr},
        {"cut",
         {200, "application/json", {}, "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n{\"co", false},
         "https://site.example/p",
         1,
         false,
         nullptr},
        // A reply without its id still offers the site; an id no page has is not sent on.
        {"no content id", FakeCloudServer::envelopeReply("S000000", R"({"url":7})"), "https://site.example/p", 1, true,
         ""},
        {"overlong content id",
         FakeCloudServer::envelopeReply("S000000", "{\"contentId\":\"" + QByteArray(300, 'c') + "\"}"),
         "https://site.example/p", 1, true, ""},
        {"page address of another scheme", FakeCloudServer::envelopeReply("S000000", R"({"contentId":"w"})"),
         "file:///etc/passwd", 1, false, "w"},
    };
    for (const auto& c : cases) {
        window->closeProject();
        opened.clear();
        Kesv::Comic comic(42);
        openProject(comic, "/drive-api/v1/comics/42/", R"({"id":42,"type":"comic","requesterPermission":"owner"})");
        server.answer("/drive-api/v1/comics/42/_publish/", c.publish);
        answerPageAddress(c.pageUrl);
        PublishBoxAnswers boxes;
        // Yes is queued even for the failing replies. Had the question been shown there, the
        // answer would have led to a second request.
        boxes.answers = {QMessageBox::Yes};
        window->publishProject();
        // The count is one in every row: the failure box when the publish fails, otherwise the
        // question.
        EXPECT_EQ(int(boxes.boxes.size()), c.boxes) << c.name;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.name;
        ASSERT_EQ(server.requests.size(), c.sentContentId ? 2 : 1) << c.name;
        if (c.sentContentId) {
            // toString() gives an empty string for an absent key too, so the "" rows accept a
            // request that leaves contentId out.
            EXPECT_EQ(publishRequestBody(server.requests[1]).value(QStringLiteral("contentId")).toString(),
                      QLatin1String(c.sentContentId))
                << c.name;
        }
    }
}

/*
 * Checks a canvas's annotation mode from the cloud request to the marks drawn on the view. The
 * fixture links a canvas to image 77, a fake server replies with three fixed pins, and the tests
 * compare the requests sent, the message boxes raised, the overlay's marks and the calls recorded
 * by the host. Message boxes and the save wait dialog are answered by installed handlers, so no
 * test waits for a user. A test links the canvas first, with a version and a role, because
 * starting the mode depends on both.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

#include "engine/document/manga_document.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_image.h"

namespace {

// Pin 1 active and read, 2 inactive since version 2 and unread, 3 active and unread: the image stands at
// version 3.
const QByteArray pins = R"({"totalItems":3,"items":[
    {"id":1,"x":0.5,"y":0.5,"createdVersionNumber":1,"requesterReadAt":"2026-01-01T00:00:00Z"},
    {"id":2,"x":0.1,"y":0.2,"createdVersionNumber":1,"inactivatedVersionNumber":2},
    {"id":3,"x":0.3,"y":0.4,"createdVersionNumber":3,"lastCommentedAt":"2026-02-03T04:05:06Z"}]})";

// The host is declared before the canvas, so it is destroyed after it and the canvas never
// outlives the host it was given.
class CanvasAnnotationsTest : public FakeCloudServiceTest<uiTestApplication> {
protected:
    void SetUp() override
    {
        // The base goes first: a widget needs the application object, and the replies registered
        // below go to the server the base provides.
        FakeCloudServiceTest<uiTestApplication>::SetUp();
        canvas = std::make_unique<WidgetChild>(&host);
        ASSERT_TRUE(canvas->initDocument(200, 100, 600, 2));
        host.current = canvas.get();
        // The handler captures the fixture and reads boxAnswer when a box is raised, so a test can
        // change the answer between two calls.
        setCanvasBox([this](const TCanvasBoxRequest& box) {
            boxes.push_back(box);
            return boxAnswer;
        });
        // The same pins answer whichever version is asked for, so a test tells the fetches apart
        // by the request body and not by the reply.
        server.answer("/drive-api/v1/annotations/77/",
                      {200, "application/json", FakeCloudServer::envelope("S000000", "ok", pins), {}, false});
        server.answer("/drive-api/v1/annotations/77/_mark_bulk/",
                      {200, "application/json", FakeCloudServer::envelope("S000000", "ok", pins), {}, false});
    }
    void TearDown() override
    {
        // Both handlers are set through free functions and hold references to the fixture or to a
        // test's locals, so they are emptied before those objects go.
        setCanvasBox({});
        setCloudSaveWaitDialog({});
        // The canvas is destroyed while the base's server and application are still set up.
        canvas.reset();
        FakeCloudServiceTest<uiTestApplication>::TearDown();
    }
    // Links the canvas to image 77 opened at the version, with the user's role on it.
    void link(int version, int role)
    {
        // The image is handed to the canvas's cloud side and not deleted here. In these tests role
        // 1 is refused and role 2 may annotate; version -1 means that no version exists yet.
        auto* image = new Kesv::Illustration(77);
        image->setTitle(QStringLiteral("Sky"));
        image->setRequesterPermission(role);
        canvas->cloud().setCloudImage(image, version, false);
    }
    // Ids in the overlay's own order, so comparing them with a list checks the order as well as
    // the choice of pins.
    std::vector<int64_t> marks() const
    {
        std::vector<int64_t> ids;
        for (const tolv::CMangaAnnotationData& record : canvasEngine(*canvas).view->overlay->annotations->list.items)
            ids.push_back(record.id);
        return ids;
    }
    // The version a fetch asked for; 0 when it asked for every version.
    static int askedVersion(const FakeCloudServer::TRequest& request)
    {
        // Missing or mistyped members turn into empty objects and end as 0, so a body of
        // {"versionNumber":3} gives 3 and one without that member gives 0.
        const QJsonObject body =
            QJsonDocument::fromJson(request.body).object().value(QStringLiteral("body")).toObject();
        return body.value(QStringLiteral("versionNumber")).toInt(0);
    }

    FakeCanvasHost host;
    std::unique_ptr<WidgetChild> canvas;
    std::vector<TCanvasBoxRequest> boxes;
    CloudBoxRecorder cloudBoxes;
    QMessageBox::StandardButton boxAnswer = QMessageBox::Ok;
};

TEST_F(CanvasAnnotationsTest, ACanvasNeverSavedToTheCloudAsksAndCancelLeavesTheModeOff)
{
    int waits = 0;
    bool saves = false;
    // Reached only once the user accepts the box. It answers false, as a save that did not go
    // through, and counts its calls.
    setCloudSaveWaitDialog([&](WidgetChild&, const QString& text) {
        EXPECT_EQ(text, QStringLiteral("Uploading your work."));
        ++waits;
        return saves;
    });
    struct TCase {
        const char* what;
        QMessageBox::StandardButton answer;
        int waits;
    };
    // Cancel must stop before the wait dialog (0 waits); Ok reaches it once, and its refusal still
    // leaves the mode off.
    const TCase cases[] = {{"cancelled", QMessageBox::Cancel, 0}, {"save refused", QMessageBox::Ok, 1}};
    for (const TCase& c : cases) {
        boxAnswer = c.answer;
        boxes.clear();
        waits = 0;
        EXPECT_FALSE(canvas->annotations().startAnnotationMode()) << c.what;
        EXPECT_FALSE(canvas->annotations().isAnnotationMode()) << c.what;
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_EQ(boxes[0].text, QStringLiteral("Cloud save is needed"));
        EXPECT_EQ(boxes[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
        EXPECT_EQ(waits, c.waits) << c.what;
    }
    // A linked canvas that has no version yet asks too.
    link(-1, 2);
    // Role 2 would be allowed to annotate, so the box raised here comes from the missing version
    // and not from the permission.
    boxAnswer = QMessageBox::Cancel;
    boxes.clear();
    EXPECT_FALSE(canvas->annotations().requireCloudSaveForAnnotation());
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(CanvasAnnotationsTest, AReaderIsRefusedAndNothingIsFetched)
{
    link(3, 1);
    EXPECT_FALSE(canvas->annotations().startAnnotationMode());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("This action cannot be continued"));
    EXPECT_EQ(boxes[0].informativeText, QStringLiteral("Permission denied"));
    EXPECT_FALSE(canvas->annotations().isAnnotationMode());
    // Reloading directly is refused as well, so the permission is not checked on the start path
    // alone.
    EXPECT_FALSE(canvas->annotations().reloadAnnotations());
    EXPECT_TRUE(server.requests.isEmpty());
}

// Filters 1 to 3 choose among the pins fetched for the version; 4 needs every version's pins and
// fetches them once.
TEST_F(CanvasAnnotationsTest, TheFilterRebuildsTheMarksAndFetchesEveryVersionOnlyForFour)
{
    link(3, 2);
    ASSERT_TRUE(canvas->annotations().startAnnotationMode());
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(askedVersion(server.requests[0]), 3);
    // The host's filter starts at 3, which leaves out pin 2: it was inactivated at version 2 and
    // the canvas stands at 3.
    EXPECT_EQ(marks(), (std::vector<int64_t>{1, 3}));
    struct TStep {
        int filter;
        int requests; // after the step
        std::vector<int64_t> marks;
    };
    // Requests are running totals. Filters 2, 1 and 3 reuse the first fetch, so the total stays 1;
    // the first 4 raises it to 2, and the second 4 and the return to 3 add nothing.
    const TStep steps[] = {
        {2, 1, {2, 3}}, {1, 1, {}}, {3, 1, {1, 3}}, {4, 2, {1, 2, 3}}, {4, 2, {1, 2, 3}}, {3, 2, {1, 3}},
    };
    for (const TStep& s : steps) {
        // The call below takes no filter, so the host's answer has to be changed before it.
        host.filter = s.filter;
        canvas->annotations().onAnnotationFilterChanged();
        EXPECT_EQ(server.requests.size(), s.requests) << s.filter;
        EXPECT_EQ(marks(), s.marks) << s.filter;
    }
    // The second fetch names no version, which is how it asks for the pins of all versions.
    EXPECT_EQ(askedVersion(server.requests[1]), 0);

    // Starting again keeps the pins and only rebuilds; ending clears the marks.
    canvas->annotations().clearAnnotationDrawing();
    EXPECT_FALSE(canvas->annotations().isAnnotationMode());
    EXPECT_TRUE(marks().empty());
    ASSERT_TRUE(canvas->annotations().startAnnotationMode());
    // Still two requests in total: clearing the drawing dropped the marks but not the fetched
    // pins.
    EXPECT_EQ(server.requests.size(), 2);
    EXPECT_EQ(marks(), (std::vector<int64_t>{1, 3}));
}

TEST_F(CanvasAnnotationsTest, MarkingAllReadSendsTheNewestCommentTimeAndTakesTheReply)
{
    link(3, 2);
    ASSERT_TRUE(canvas->annotations().startAnnotationMode());
    // Selects pin 3 directly, without a click, so the only detail panel call recorded below comes
    // from marking as read.
    canvasEngine(*canvas).view->overlay->annotations->focusId = 3;
    canvas->annotations().markAnnotationsRead();
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(server.requests[1].path, "/drive-api/v1/annotations/77/_mark_bulk/");
    const QJsonObject body =
        QJsonDocument::fromJson(server.requests[1].body).object().value(QStringLiteral("body")).toObject();
    // Pin 3 is the only one with a comment time, so its lastCommentedAt is the newest and goes out
    // unchanged.
    EXPECT_EQ(body.value(QStringLiteral("readAt")).toString(), QStringLiteral("2026-02-03T04:05:06Z"));
    EXPECT_EQ(body.value(QStringLiteral("versionNumber")).toInt(), 3);
    // The list holds all three pins of the reply, the inactive pin 2 included, though only two of
    // them are drawn.
    EXPECT_EQ(canvas->annotations().list()->size(), 3);
    // The selected pin shows again in the detail panel, for the canvas's version.
    ASSERT_EQ(host.detailsOpened.size(), 1u);
    EXPECT_EQ(host.detailsOpened[0].first->id(), 3);
    EXPECT_EQ(host.detailsOpened[0].second, 3);

    // A pin moved in the detail panel moves its mark; one the marks do not show changes nothing.
    Kesv::Annotation* moved = canvas->annotations().list()->findById(3);
    // Changes only the annotation; the mark keeps its own x, 0.3 until now, and takes the new one
    // when the change is announced.
    moved->setX(0.75);
    canvas->annotations().onAnnotationChanged(moved);
    const std::vector<tolv::CMangaAnnotationData>& records =
        canvasEngine(*canvas).view->overlay->annotations->list.items;
    // The reference reads the overlay's live list, so the later checks see each update. With marks
    // 1 and 3, index 1 is pin 3.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_DOUBLE_EQ(records[1].x, 0.75);
    // Never added to the list or the marks, so announcing it must neither add a mark nor disturb
    // pin 3.
    Kesv::Annotation stranger(77, 3);
    canvas->annotations().onAnnotationChanged(&stranger);
    EXPECT_EQ(marks(), (std::vector<int64_t>{1, 3}));
    EXPECT_DOUBLE_EQ(records[1].x, 0.75);

    // A deleted pin leaves both the marks and the list; unlinking ends the mode.
    canvas->annotations().onAnnotationDeleted(canvas->annotations().list()->findById(1));
    EXPECT_EQ(marks(), (std::vector<int64_t>{3}));
    EXPECT_EQ(canvas->annotations().list()->findById(1), nullptr);
    canvas->cloud().unlinkCloud();
    EXPECT_FALSE(canvas->annotations().isAnnotationMode());
    EXPECT_EQ(canvas->annotations().list(), nullptr);
    // The host is told once that the mode ended, by the unlinking; deleting a pin does not end it.
    EXPECT_EQ(host.annotationModeEnds, 1);
}

// A reply that fails or cannot be read starts nothing and shows no marks; one with odd members shows
// what it holds of the right type.
TEST_F(CanvasAnnotationsTest, BrokenRepliesLeaveTheModeOff)
{
    struct TCase {
        const char* what;
        FakeCloudServer::TReply reply;
        bool starts;
    };
    // The failures come at different depths: an error status, a 200 whose JSON breaks off, and a
    // raw response that promises 500 bytes and sends 7. The last case is a valid envelope whose
    // items is an object, so the mode starts with no marks.
    const TCase cases[] = {
        {"server error", {500, "application/json", "{}", {}, false}, false},
        {"not JSON", {200, "application/json", "{\"code\":", {}, false}, false},
        {"cut", {200, "application/json", {}, "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n{\"code\"", false}, false},
        {"items not a list",
         {200, "application/json", FakeCloudServer::envelope("S000000", "ok", R"({"items":{"id":1}})"), {}, false},
         true},
    };
    for (const TCase& c : cases) {
        // A new canvas for each case, so no pins or mode carry over. The assignment destroys the
        // previous canvas, which is why host.current is pointed at the new one and the link is
        // made again.
        canvas = std::make_unique<WidgetChild>(&host);
        ASSERT_TRUE(canvas->initDocument(200, 100, 600, 2));
        host.current = canvas.get();
        server.answer("/drive-api/v1/annotations/77/", c.reply);
        link(3, 2);
        boxes.clear();
        EXPECT_EQ(canvas->annotations().startAnnotationMode(), c.starts) << c.what;
        EXPECT_EQ(canvas->annotations().isAnnotationMode(), c.starts) << c.what;
        EXPECT_TRUE(marks().empty()) << c.what;
    }
}

// A click on a mark of the current canvas opens its annotation for every version; another canvas's
// marks do not answer.
TEST_F(CanvasAnnotationsTest, AClickedMarkOpensItsAnnotationOnlyOnTheCurrentCanvas)
{
    link(3, 2);
    ASSERT_TRUE(canvas->annotations().startAnnotationMode());
    Kesv::Annotation* pin = canvas->annotations().list()->findById(3);
    ASSERT_NE(pin, nullptr);
    // Built by hand as the view would report a hit, carrying the annotation itself, so the test
    // needs no real mouse position.
    const std::vector<tolv::CMangaAnnotationData> hit = {tolv::CMangaAnnotationData(3, 0.3, 0.4, 4, pin)};
    // With no current canvas, the clicked one is not current: the callback answers false and opens
    // nothing, although the mode is on and the hit is valid.
    host.current = nullptr;
    EXPECT_FALSE(CanvasAnnotationCommands::annotationMovedCallback(10.0, 10.0, hit, canvas.get()));
    EXPECT_TRUE(host.detailsOpened.empty());
    host.current = canvas.get();
    EXPECT_TRUE(CanvasAnnotationCommands::annotationMovedCallback(10.0, 10.0, hit, canvas.get()));
    ASSERT_EQ(host.detailsOpened.size(), 1u);
    EXPECT_EQ(host.detailsOpened[0].first, pin);
    // A click passes -1, for every version, where marking as read passed the canvas's own version
    // 3.
    EXPECT_EQ(host.detailsOpened[0].second, -1);
    EXPECT_EQ(canvasEngine(*canvas).view->overlay->annotations->focusId, 3);
    // The detail panel closed: nothing is selected.
    canvas->annotations().clearSelectedAnnotation();
    EXPECT_EQ(canvasEngine(*canvas).view->overlay->annotations->focusId, -1);
    // Unlinked, nothing opens.
    canvas->cloud().unlinkCloud();
    // The hit still carries the pin from the list the canvas has given up, so only the unlinked
    // state can make this answer false.
    EXPECT_FALSE(canvas->annotations().openAnnotationAt(10.0, 10.0, hit));
}

} // namespace

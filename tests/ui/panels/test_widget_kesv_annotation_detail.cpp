/*
 * Runs the annotation detail panel against a fake cloud server and checks its controls, comment
 * rows, signals and the requests it sends. A test gives the panel an artwork, an annotation and a
 * version, registers replies by path and calls a command or clicks. Replies arrive through the
 * event loop, so most tests wait for the controls to return before they look at the result.
 * Message boxes go to a recording runner that answers at once, which makes their texts part of
 * what is checked. The box runner and the signed-in user are shared beyond a test and are put back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <vector>

#include "app/service_endpoints.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/common/html_styled_item_delegate.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/panels/widget_kesv_annotation_detail.h"

namespace {

// The annotation 31 of image 9 as the service sends it: two comments, the first (last in the list)
// written by user 4, active from version 2, read before its newest comment.
const char* const detailAnnotationJson = R"({"id":31,"artworkId":9,"x":0.5,"y":0.5,"createdVersionNumber":2,
    "createdAt":"2026-01-02T10:00:00Z","lastCommentedAt":"2026-01-03T10:00:00Z",
    "requesterReadAt":"2026-01-02T12:00:00Z",
    "comments":[{"id":6,"comment":"a<b\nc","versionNumber":3,"authorId":7},
                {"id":5,"comment":"first comment of the pin","versionNumber":2,"authorId":4}]})";

// Malformed text gives an empty object and no error, so a slip in a sample shows up as missing
// fields in the test that uses it.
QJsonObject detailJson(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// A refusal also travels with status 200. The code inside the envelope decides: the tests use
// "S000000" for an accepted call and "E000001" for a refused one.
FakeCloudServer::TReply detailReply(const QByteArray& code, const QByteArray& body)
{
    return {200, "application/json", FakeCloudServer::envelope(code, "", body), {}, false};
}

} // namespace

// Keeps one active, unread annotation of artwork 9 and a fresh panel for each test, and collects
// box texts and signals in the order they come.
class AnnotationDetailTest : public FakeCloudServiceTest<uiTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<uiTestApplication>::SetUp();
        // A real modal box would block the test. The answer is read when a box is asked for, so a
        // test can change boxAnswer between two commands.
        previousBoxes = setCloudBoxRunner([this](QMessageBox& box) {
            boxes.push_back(box.text());
            return int(boxAnswer);
        });
        annotation.importFromJson(detailJson(detailAnnotationJson));
        artwork.setId(9);
        panel = std::make_unique<WidgetKesvAnnotationDetail>();
        // The signals carry the annotation's pointer, so a test can check that it is the very
        // object it handed over.
        QObject::connect(panel.get(), &WidgetKesvAnnotationDetail::annotationChanged,
                         [this](Kesv::Annotation* a) { changedSignals.push_back(a); });
        QObject::connect(panel.get(), &WidgetKesvAnnotationDetail::annotationDeleted,
                         [this](Kesv::Annotation* a) { deletedSignals.push_back(a); });
    }
    // The panel goes first, while the box runner and the fake service it may still use are in
    // place. The rest is undone in the reverse order of SetUp.
    void TearDown() override
    {
        panel.reset();
        setCloudBoxRunner(previousBoxes);
        FakeCloudServiceTest<uiTestApplication>::TearDown();
    }
    // Waits until the panel's call has ended: its controls come back.
    void waitForReply()
    {
        (void)QTest::qWaitFor([this] { return panel->buttonReload->isEnabled(); }, 5000);
    }
    // The arguments of a call sit under "body" in the JSON that is sent. The index counts requests
    // since the list was last cleared, so 1 is the second one.
    QJsonObject sentBody(int index) const
    {
        return QJsonDocument::fromJson(server.requests[index].body).object().value(QStringLiteral("body")).toObject();
    }

    TCloudBoxRunner previousBoxes;
    std::vector<QString> boxes;
    QMessageBox::StandardButton boxAnswer = QMessageBox::Ok;
    // The panel is given the addresses of these two objects, so they have to live as long as it
    // shows them.
    Kesv::Annotation annotation;
    Kesv::Artwork artwork;
    std::unique_ptr<WidgetKesvAnnotationDetail> panel;
    std::vector<Kesv::Annotation*> changedSignals;
    std::vector<Kesv::Annotation*> deletedSignals;
};

TEST_F(AnnotationDetailTest, ControlsFollowTheAnnotationsState)
{
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Annotation(Unselected)"));
    EXPECT_FALSE(panel->buttonReload->isEnabled());
    panel->setAnnotation(&artwork, &annotation, 3);
    // The title shows the annotation's first comment, cut after 15 characters.
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Annotationfirst comment o..."));
    // The expected states for the active annotation. It was read on 2 January at 12:00 and last
    // commented on 3 January at 10:00, so it counts as unread: marking is offered and unmarking is
    // not.
    struct {
        QToolButton* button;
        bool active;
    } const buttons[] = {
        {panel->buttonReload, true},      {panel->buttonInactivate, true}, {panel->buttonRemove, false},
        {panel->buttonReactivate, false}, {panel->buttonMark, true},       {panel->buttonUnmark, false},
    };
    for (const auto& b : buttons)
        EXPECT_EQ(b.button->isEnabled(), b.active) << b.button->objectName().toStdString();
    EXPECT_TRUE(panel->widgetNewComment->isEnabled());
    EXPECT_TRUE(panel->listView->isEnabled());

    // Here the read time equals the time of the last comment, which already counts as read. With
    // the inactivation this flips all the buttons except reload.
    Kesv::Annotation inactive;
    inactive.importFromJson(detailJson(R"({"id":32,"inactivatedVersionNumber":4,
        "lastCommentedAt":"2026-01-03T10:00:00Z","requesterReadAt":"2026-01-03T10:00:00Z"})"));
    panel->setAnnotation(&artwork, &inactive, 3);
    for (const auto& b : buttons)
        EXPECT_EQ(b.button->isEnabled(), b.button == panel->buttonReload || !b.active)
            << b.button->objectName().toStdString();
    EXPECT_FALSE(panel->widgetNewComment->isEnabled());
    // Without comments there is no text to append, so the title stays bare but is no longer
    // "Unselected".
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Annotation"));

    // Null pointers must empty the panel, rows included.
    panel->setAnnotation(nullptr, nullptr, -1);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Annotation(Unselected)"));
    EXPECT_FALSE(panel->buttonReload->isEnabled());
    EXPECT_EQ(panel->model->rowCount(), 0);
}

TEST_F(AnnotationDetailTest, WithoutAVersionOrACanvasNeitherACommentNorAnInactivationIsOffered)
{
    // Version -1 stands for the current canvas's, and there is no canvas.
    panel->setAnnotation(&artwork, &annotation, -1);
    EXPECT_TRUE(panel->buttonReload->isEnabled());
    EXPECT_FALSE(panel->buttonInactivate->isEnabled());
    EXPECT_FALSE(panel->widgetNewComment->isEnabled());
    // The text is filled in so that the missing version, and not an empty comment, is what stops
    // the call.
    panel->textNewComment->setPlainText(QStringLiteral("a note"));
    // Called directly, past the disabled controls, because the commands have to check the version
    // themselves.
    panel->addComment();
    panel->inactivate();
    // A call would have made its reply below the panel as it was sent.
    EXPECT_EQ(cloudRepliesAlive(*panel), 0);

    // With a version the same two commands each send their call, and the count sees it.
    server.answer("/drive-api/v1/annotations/9/31/comments/_create/", detailReply("S000000", detailAnnotationJson));
    server.answer("/drive-api/v1/annotations/9/31/_inactivate/", detailReply("S000000", detailAnnotationJson));
    // Both commands return nothing and take no arguments, so one loop can run them through member
    // pointers.
    for (void (WidgetKesvAnnotationDetail::*command)() :
         {&WidgetKesvAnnotationDetail::addComment, &WidgetKesvAnnotationDetail::inactivate}) {
        panel->setAnnotation(&artwork, &annotation, 3);
        panel->textNewComment->setPlainText(QStringLiteral("a note"));
        (panel.get()->*command)();
        EXPECT_EQ(cloudRepliesAlive(*panel), 1);
        // The first reply has to be gone before the next round, or the count of 1 there would be
        // 2.
        ASSERT_TRUE(QTest::qWaitFor([this] { return cloudRepliesAlive(*panel) == 0; }, 5000));
    }
    // Exactly two requests also confirms that the two attempts without a version never reached the
    // server.
    EXPECT_EQ(server.requests.size(), 2);
}

TEST_F(AnnotationDetailTest, RowsHoldTheCommentsNewestFirst)
{
    panel->setAnnotation(&artwork, &annotation, 3);
    ASSERT_EQ(panel->model->rowCount(), 2);
    // Row 0 is comment 6, the newest, in the order the service sends.
    const QModelIndex newest = panel->model->index(0, 0);
    EXPECT_EQ(newest.data().toString(), QStringLiteral("a<b\nc"));
    EXPECT_EQ(newest.data(Qt::UserRole + 1).toInt(), 0);
    EXPECT_EQ(newest.data(Qt::UserRole + 3).toInt(), 3);
    // In the HTML the "<" becomes "&lt;" and the line break "<br/>", while the display text above
    // keeps the raw comment. The date between the two checked ends is left out of the comparison.
    const QString html = newest.data(Qt::UserRole + 2).toString();
    EXPECT_TRUE(html.startsWith(QStringLiteral("<div><div>a&lt;b<br/>c</div><div style=\"color:gray\"><small>User: 7 "
                                               "Date: ")))
        << html.toStdString();
    EXPECT_TRUE(html.endsWith(QStringLiteral(" Version: 3</small></div></div>"))) << html.toStdString();
    // The list draws that HTML, so the comment's "<" shows as text.
    const auto* delegate = qobject_cast<const HtmlStyledItemDelegate*>(panel->listView->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(delegate->htmlRole, Qt::UserRole + 2);
    panel->setHighlightEnabled(true);
    // Row 1 holds the comment of version 2 and gets the colour. Row 0 belongs to version 3 and
    // must keep no brush at all.
    panel->highlightVersion(2);
    EXPECT_EQ(panel->model->item(1)->background().color(), QColor(9, 50, 79));
    EXPECT_EQ(panel->model->item(0)->background().style(), Qt::NoBrush);
}

TEST_F(AnnotationDetailTest, ACommentIsSentAndTheReplyRebuildsThePanel)
{
    const std::vector<Kesv::Annotation*>& changed = changedSignals;
    panel->setAnnotation(&artwork, &annotation, 3);
    server.answer("/drive-api/v1/annotations/9/31/comments/_create/", detailReply("E000001", "{}"));
    panel->textNewComment->setPlainText(QStringLiteral("third"));
    panel->buttonAddComment->click();
    // The input is locked as soon as the call starts, so the same comment cannot be sent twice
    // while the reply is under way.
    EXPECT_FALSE(panel->widgetNewComment->isEnabled());
    waitForReply();
    // A refusal is shown and the text comes back; nothing changed.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(int(changed.size()), 0);
    EXPECT_EQ(panel->textNewComment->toPlainText(), QStringLiteral("third"));

    // Answers the same path anew, this time accepting, with a list of three comments in place of
    // the two.
    server.answer("/drive-api/v1/annotations/9/31/comments/_create/",
                  detailReply("S000000", R"({"id":31,"artworkId":9,"createdVersionNumber":2,"comments":[
                      {"id":7,"comment":"third","versionNumber":3},{"id":6,"comment":"b","versionNumber":3},
                      {"id":5,"comment":"first","versionNumber":2}]})"));
    panel->buttonAddComment->click();
    waitForReply();
    ASSERT_EQ(int(changed.size()), 1);
    // The reply is read into the annotation the panel was given, so the pointer stays the same.
    EXPECT_EQ(changed[0], &annotation);
    EXPECT_EQ(panel->model->rowCount(), 3);
    EXPECT_TRUE(panel->textNewComment->toPlainText().isEmpty());
    ASSERT_EQ(server.requests.size(), 2);
    // Index 1 is the second attempt. Its version 3 is the one passed to setAnnotation, and its
    // text is the one that came back after the refusal.
    EXPECT_EQ(sentBody(1), detailJson(R"({"comment":"third","versionNumber":3})"));
}

// Typing in the new comment, Ctrl+Return sends it; the keypad's Ctrl+Enter and a plain Return do not.
TEST_F(AnnotationDetailTest, ControlReturnSendsTheNewCommentAndTheKeypadEnterDoesNot)
{
    panel->setAnnotation(&artwork, &annotation, 3);
    // A refusal is enough here, since the test looks at whether a call is made and not at what it
    // brings back.
    server.answer("/drive-api/v1/annotations/9/31/comments/_create/", detailReply("E000001", "{}"));
    panel->show();
    panel->textNewComment->setFocus();
    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        bool sent;
    } keys[] = {
        {"keypad Ctrl+Enter", Qt::ControlModifier | Qt::KeypadModifier, false},
        {"Return", Qt::NoModifier, false},
        {"Ctrl+Return", Qt::ControlModifier, true},
    };
    for (const auto& key : keys) {
        // Set again for each key, because a plain Return may edit the text and an empty comment
        // would not be sent anyway.
        panel->textNewComment->setPlainText(QStringLiteral("third"));
        const qsizetype before = server.requests.size();
        // The number of replies alive is taken before the key, so each check measures what that
        // key alone has started.
        const qsizetype alive = cloudRepliesAlive(*panel);
        // Qt tells the two keys apart by code as well as by modifier: the keypad sends Key_Enter,
        // the main block Key_Return.
        QTest::keyClick(panel->textNewComment, key.modifiers & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return,
                        key.modifiers);
        if (key.sent) {
            // The same count sees the call the moment it is sent.
            EXPECT_EQ(cloudRepliesAlive(*panel), alive + 1) << key.name;
            ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.size() == before + 1; }, 5000)) << key.name;
            waitForReply();
        } else {
            EXPECT_EQ(cloudRepliesAlive(*panel), alive) << key.name;
        }
    }
    // An empty comment is not sent.
    panel->textNewComment->clear();
    const qsizetype alive = cloudRepliesAlive(*panel);
    QTest::keyClick(panel->textNewComment, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(cloudRepliesAlive(*panel), alive);
    // Over the whole test one request has arrived, the one from Ctrl+Return.
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(AnnotationDetailTest, AnnotationCallsSendTheirPathsAndTimes)
{
    const std::vector<Kesv::Annotation*>& changed = changedSignals;
    const struct {
        void (WidgetKesvAnnotationDetail::*command)();
        const char* path;
        const char* body;
    } calls[] = {
        {&WidgetKesvAnnotationDetail::mark, "/drive-api/v1/annotations/9/31/_mark/",
         R"({"readAt":"2026-01-03T10:00:00Z"})"},
        {&WidgetKesvAnnotationDetail::unmark, "/drive-api/v1/annotations/9/31/_mark/",
         R"({"readAt":"2026-01-02T09:59:59Z"})"},
        {&WidgetKesvAnnotationDetail::inactivate, "/drive-api/v1/annotations/9/31/_inactivate/",
         R"({"versionNumber":5})"},
        {&WidgetKesvAnnotationDetail::reload, "/drive-api/v1/annotations/9/31/", "{}"},
    };
    for (const auto& call : calls) {
        // Cleared so that index 0 is this round's request.
        server.requests.clear();
        server.answer(call.path, detailReply("S000000", detailAnnotationJson));
        // Each reply is read into the annotation, so it is loaded afresh to give every call the
        // same times to work from.
        annotation.importFromJson(detailJson(detailAnnotationJson));
        // Version 5 differs from the annotation's own 2, which shows that inactivation sends the
        // version given here.
        panel->setAnnotation(&artwork, &annotation, 5);
        (panel.get()->*call.command)();
        waitForReply();
        ASSERT_EQ(server.requests.size(), 1) << call.path;
        EXPECT_EQ(server.requests[0].path, QByteArray(call.path));
        EXPECT_EQ(sentBody(0), detailJson(call.body)) << call.path;
    }
    // Each of the four calls, reload included, announces one change.
    EXPECT_EQ(int(changed.size()), 4);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AnnotationDetailTest, OnlyAnInactiveAnnotationIsDeletedAndOnlyWhenConfirmed)
{
    const std::vector<Kesv::Annotation*>& deleted = deletedSignals;
    server.answer("/drive-api/v1/annotations/9/32/_delete/", detailReply("S000000", "{}"));
    panel->setAnnotation(&artwork, &annotation, 3);
    // The annotation is still active, so the command ends before it asks anything.
    panel->removeThis();
    EXPECT_TRUE(boxes.empty());
    Kesv::Annotation inactive;
    inactive.importFromJson(detailJson(R"({"id":32,"artworkId":9,"inactivatedVersionNumber":4})"));
    panel->setAnnotation(&artwork, &inactive, 3);
    boxAnswer = QMessageBox::Cancel;
    panel->removeThis();
    // One entry in the list: the active annotation raised no box, the inactive one raised this.
    EXPECT_EQ(boxes, std::vector<QString>{QStringLiteral("Delete annotation")});
    EXPECT_TRUE(server.requests.isEmpty());
    boxAnswer = QMessageBox::Ok;
    // No wait follows, so the reply must already have been handled when removeThis() returns.
    panel->removeThis();
    ASSERT_EQ(int(deleted.size()), 1);
    EXPECT_EQ(deleted[0], &inactive);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].path, QByteArray("/drive-api/v1/annotations/9/32/_delete/"));
    // The panel has to let go of the deleted annotation. Here it is a local that ends before
    // TearDown destroys the panel.
    EXPECT_EQ(panel->annotation(), nullptr);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Annotation(Unselected)"));
}

TEST_F(AnnotationDetailTest, ACommentIsDeletedByItsAuthorOrTheOwnerButNeverTheFirst)
{
    // Row 0 was written by user 7 and row 1, the first comment, by user 4. The last case signs in
    // that author with the owner's role 5, so neither right is enough to delete the first comment.
    const struct {
        qint64 signedIn;
        int role;
        int row;
        bool asked;
    } cases[] = {
        {7, 0, 0, true},  // the author
        {8, 5, 0, true},  // the owner
        {8, 4, 0, false}, // an admin who did not write it
        {4, 5, 1, false}, // the annotation's first comment
    };
    for (const auto& c : cases) {
        QJsonObject user;
        user.insert(QStringLiteral("id"), c.signedIn);
        Kesv::authUser().importFromJson(user);
        artwork.setRequesterPermission(c.role);
        boxes.clear();
        // The box itself shows that deleting was allowed. Cancelling it keeps the comment, so each
        // case starts from the same two rows.
        boxAnswer = QMessageBox::Cancel;
        panel->setAnnotation(&artwork, &annotation, 3);
        panel->listView->setCurrentIndex(panel->model->index(c.row, 0));
        panel->removeComment();
        EXPECT_EQ(!boxes.empty(), c.asked) << c.signedIn << " " << c.role << " " << c.row;
    }
    // The signed-in user is shared by the whole program, so it is made null again for the tests
    // that follow.
    Kesv::authUser().setNull(true);
}

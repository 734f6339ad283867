/*
 * Drives the annotation picker, the form that creates an annotation and the form that saves to the
 * cloud, each through its widgets. The picker tests put a function in place of the dialog run, so
 * choosing a row or cancelling happens inside the call under test and no user is needed. The
 * creation tests press OK against the fake server and wait until the dialog is accepted or a
 * message box has been recorded. The save form needs no server: its fields are set directly and
 * its answers are read after accept().
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include "app/service_endpoints.h"
#include "engine/page/annotation_data.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_file_save_cloud.h"
#include "ui/cloud/dialog_kesv_annotation_create.h"
#include "ui/cloud/dialog_kesv_annotation_list.h"
#include "ui/kesvmodel/kesv_annotation.h"

namespace {

// Answers the cloud dialogs through a function while it lives.
class CloudDialogAnswer {
public:
    // Setting a runner hands back the one it replaces, which the destructor puts back. Two of
    // these alive together must therefore end in reverse order, as local variables do.
    explicit CloudDialogAnswer(TCloudDialogRunner runner) { previous_ = setCloudDialogRunner(std::move(runner)); }
    ~CloudDialogAnswer() { setCloudDialogRunner(previous_); }

private:
    TCloudDialogRunner previous_;
};

// Only a null string leaves the pin without a comment; an empty string that is not null would
// still be added as one.
Kesv::Annotation pinWithComment(qint64 id, const QString& comment)
{
    Kesv::Annotation annotation(9, id);
    if (!comment.isNull())
        annotation.addComment(1, comment);
    return annotation;
}

} // namespace

// The runner counts its calls in shown and reads pickRow by reference, so changing pickRow between
// two calls changes what the next dialog answers.
TEST(ChooseAnnotation, NoneOneOrThePickedOneOfSeveral)
{
    cloudTestApplication();
    Kesv::Annotation first = pinWithComment(1, QStringLiteral("first"));
    Kesv::Annotation second = pinWithComment(2, QStringLiteral("second"));
    // The data holds a pointer to the annotation, and chooseAnnotation returns that same pointer.
    // The annotations are declared first so that they outlive the data.
    tolv::CMangaAnnotationData a(1, 0.1, 0.1, 3, &first);
    tolv::CMangaAnnotationData b(2, 0.1, 0.1, 4, &second);
    int shown = 0;
    int pickRow = 1;
    CloudDialogAnswer answer([&](QDialog& dialog) {
        ++shown;
        // The cast is unchecked. It holds because chooseAnnotation is the only thing in this test
        // that runs a dialog.
        auto& list = static_cast<DialogKesvAnnotationList&>(dialog);
        if (pickRow < 0)
            return int(QDialog::Rejected);
        // ClearAndSelect replaces whatever was selected before, so exactly one row is chosen when
        // the runner returns Accepted.
        list.listView->selectionModel()->select(list.listView->model()->index(pickRow, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return int(QDialog::Accepted);
    });
    // No pin gives null and a single pin is returned directly; shown is still 0 after both calls.
    // Only two or more need the dialog, where row 1 is the second pin.
    EXPECT_EQ(DialogKesvAnnotationList::chooseAnnotation(5, 5, {}, nullptr), nullptr);
    EXPECT_EQ(DialogKesvAnnotationList::chooseAnnotation(5, 5, {&a}, nullptr), &first);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(DialogKesvAnnotationList::chooseAnnotation(5, 5, {&a, &b}, nullptr), &second);
    EXPECT_EQ(shown, 1);
    // With -1 the runner rejects, and a rejected choice gives null rather than falling back to one
    // of the pins.
    pickRow = -1;
    EXPECT_EQ(DialogKesvAnnotationList::chooseAnnotation(5, 5, {&a, &b}, nullptr), nullptr);
    EXPECT_EQ(shown, 2);
}

TEST(ChooseAnnotation, TheListOpensAtTheClickAndStaysInsideTheView)
{
    cloudTestApplication();
    Kesv::Annotation first = pinWithComment(1, QStringLiteral("a"));
    Kesv::Annotation second = pinWithComment(2, QStringLiteral("b"));
    tolv::CMangaAnnotationData a(1, 0, 0, 3, &first);
    tolv::CMangaAnnotationData b(2, 0, 0, 3, &second);
    QWidget view;
    view.setGeometry(100, 100, 400, 300);
    view.show();
    QPoint placed;
    CloudDialogAnswer answer([&](QDialog& dialog) {
        // The position has to be read here, while the dialog is being run; chooseAnnotation gives
        // the caller only the chosen annotation.
        placed = dialog.pos();
        return int(QDialog::Rejected);
    });
    const QPoint origin = view.mapToGlobal(QPoint(0, 0));
    // The fraction is dropped, not rounded: 10.7 becomes 10, where rounding would give 11.
    DialogKesvAnnotationList::chooseAnnotation(10.7, 20.2, {&a, &b}, &view);
    EXPECT_EQ(placed, origin + QPoint(10, 20));
    // Near the right and bottom edges the list moves left and up so that its corner meets the view's.
    DialogKesvAnnotationList::chooseAnnotation(390, 290, {&a, &b}, &view);
    // The last pixel of a 400 by 300 view is (399, 299), so the list lands at (131, 75) from the
    // view's origin instead of at the click (390, 290).
    EXPECT_EQ(placed, origin + QPoint(399 - 268, 299 - 224));
}

TEST(ChooseAnnotation, RowsShowTheStartOfTheLastComment)
{
    cloudTestApplication();
    // A label is cut at a line break or after 30 characters, whichever comes first, and gets dots
    // only when cut: 31 characters lose one, 30 stay whole. A line break at index 2 ends the
    // label, while one at index 0 or 1 does not, so neither a blank nor a single-letter label
    // comes out.
    const struct {
        QString comment;
        QString label;
    } cases[] = {
        {QStringLiteral("ab\ncd"), QStringLiteral("ab...")},
        {QString(31, QLatin1Char('x')), QString(30, QLatin1Char('x')) + QStringLiteral("...")},
        {QString(30, QLatin1Char('x')), QString(30, QLatin1Char('x'))},
        {QStringLiteral("a\n") + QString(18, QLatin1Char('y')), QStringLiteral("a\n") + QString(18, QLatin1Char('y'))},
        {QStringLiteral("\nabc"), QStringLiteral("\nabc")},
        {QString(40, QLatin1Char('z')) + QStringLiteral("\nq"), QString(30, QLatin1Char('z')) + QStringLiteral("...")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Kesv::commentShortForm(c.comment, 30), c.label) << c.comment.toStdString();

    DialogKesvAnnotationList dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Choose an annotation"));
    Kesv::Annotation silent = pinWithComment(3, QString());
    Kesv::Annotation talked(9, 4);
    // Comments are kept in the order they are added, newest first, so the row shows the first one
    // added and not the one with the higher id.
    talked.addComment(1, QStringLiteral("newest"));
    talked.addComment(2, QStringLiteral("oldest last"));
    // A null annotation adds no row, while one without comments adds a row with empty text: three
    // calls, two rows.
    dialog.addAnnotation(nullptr);
    dialog.addAnnotation(&silent);
    dialog.addAnnotation(&talked);
    QAbstractItemModel* model = dialog.listView->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_TRUE(model->index(0, 0).data().toString().isEmpty());
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("newest"));
    // OK follows the selection both ways, on with a chosen row and off again once it is cleared,
    // so accepting by OK always has an annotation behind it.
    QPushButton* ok = dialog.buttonBox->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(ok->isEnabled());
    dialog.listView->selectionModel()->select(model->index(1, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.chosen(), &talked);
    dialog.listView->selectionModel()->clearSelection();
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(dialog.chosen(), nullptr);
}

class AnnotationCreateTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override { FakeCloudServiceTest<cloudTestApplication>::SetUp(); }

    // Presses OK and waits for the request's end: the dialog closed, or the error shown.
    void pressOk(DialogKesvAnnotationCreate& dialog, const CloudBoxRecorder& boxes)
    {
        // Counted before the click, so that a box left by an earlier attempt does not end the
        // wait. The second attempt below starts with one box already recorded and waits for
        // acceptance or a second box.
        const size_t shown = boxes.boxes.size();
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        (void)QTest::qWaitFor([&] { return dialog.result() == QDialog::Accepted || boxes.boxes.size() != shown; },
                              5000);
    }
};

TEST_F(AnnotationCreateTest, TheCommentIsKeptWithinItsLimitAndOkNeedsText)
{
    Kesv::Annotation annotation(9, -1);
    DialogKesvAnnotationCreate dialog(&annotation, 3);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Annotation"));
    EXPECT_EQ(dialog.labelComment->text(), QStringLiteral("First comment:"));
    QPushButton* ok = dialog.buttonBox->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(ok->isEnabled());
    dialog.textComment->setPlainText(QString(4096, QLatin1Char('a')));
    EXPECT_EQ(dialog.textComment->toPlainText().size(), 4096);
    // Text over the limit is cut rather than refused: of 5000 characters the first 4096 stay and
    // the cursor is left at the end of them.
    dialog.textComment->setPlainText(QString(5000, QLatin1Char('b')));
    EXPECT_EQ(dialog.textComment->toPlainText(), QString(4096, QLatin1Char('b')));
    EXPECT_EQ(dialog.textComment->textCursor().position(), 4096);
    EXPECT_TRUE(ok->isEnabled());
    // A single blank is enough for OK; the text is not trimmed before the check.
    dialog.textComment->setPlainText(QStringLiteral(" "));
    EXPECT_TRUE(ok->isEnabled());
    dialog.textComment->clear();
    EXPECT_FALSE(ok->isEnabled());
}

TEST_F(AnnotationCreateTest, AcceptedOnlyAfterTheServiceStoredTheAnnotation)
{
    CloudBoxRecorder boxes;
    // The refusal arrives with HTTP status 200: the code in the envelope decides, not the status.
    server.answer("/drive-api/v1/annotations/9/_create/",
                  {200, "application/json", FakeCloudServer::envelope("E000001", "refused", "{}"), {}, false});
    Kesv::Annotation annotation(9, 77);
    annotation.setX(0.25);
    annotation.setY(0.75);
    DialogKesvAnnotationCreate dialog(&annotation, 3);
    dialog.textComment->setPlainText(QStringLiteral("hello"));
    pressOk(dialog, boxes);
    // A refusal is shown; the dialog stays open with its text.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.textComment->toPlainText(), QStringLiteral("hello"));
    EXPECT_TRUE(dialog.buttonBox->button(QDialogButtonBox::Ok)->isEnabled());

    // Answering the same path again replaces the refusal, so the second press of OK succeeds with
    // the dialog and text unchanged.
    server.answer("/drive-api/v1/annotations/9/_create/",
                  {200,
                   "application/json",
                   FakeCloudServer::envelope("S000000", "ok",
                                             R"({"id":31,"artworkId":9,"x":0.25,"y":0.75,"createdVersionNumber":3,
                                             "comments":[{"id":5,"comment":"hello","versionNumber":3}]})"),
                   {},
                   false});
    pressOk(dialog, boxes);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The reply is written into the caller's annotation: id 77 becomes 31 and the comment gets id
    // 5. One comment after two attempts shows that the refused attempt left none behind.
    EXPECT_EQ(annotation.id(), 31);
    ASSERT_EQ(annotation.comments().size(), 1);
    EXPECT_EQ(annotation.comments().first().id(), 5);
    // Each attempt sent the pin as new with exactly one comment.
    ASSERT_EQ(server.requests.size(), 2);
    // Compared as JSON objects, so the order of the keys does not matter.
    for (const FakeCloudServer::TRequest& request : server.requests)
        EXPECT_EQ(
            QJsonDocument::fromJson(request.body).object(),
            QJsonDocument::fromJson(R"({"body":{"x":0.25,"y":0.75,"versionNumber":3,"comment":"hello"}})").object());
}

TEST(FileSaveCloud, TheAnswersAreReadWhenAccepted)
{
    cloudTestApplication();
    DialogFileSaveCloud dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save to Cloud"));
    EXPECT_EQ(dialog.lineEditTitle->text(), QStringLiteral("UNTITLED"));
    ASSERT_EQ(dialog.comboColorMode->count(), 3);
    EXPECT_EQ(dialog.comboColorMode->itemText(2), QStringLiteral("Black and White (1bit)"));
    // Modes 1 to 3 match the three entries of the box; a value outside them, such as 0 or 9, falls
    // back to 1.
    const struct {
        int mode;
        int chosen;
    } modes[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}, {9, 1}};
    for (const auto& m : modes) {
        dialog.setColorMode(m.mode);
        // The getters give what the last accept() read from the widgets, so each mode is accepted
        // before it is checked.
        dialog.accept();
        EXPECT_EQ(dialog.colorMode(), m.chosen) << m.mode;
    }
    dialog.setTitle(QStringLiteral("Page"));
    dialog.setDescription(QString(5000, QLatin1Char('d')));
    EXPECT_EQ(dialog.textDescription->toPlainText().size(), 4096);
    dialog.accept();
    EXPECT_EQ(dialog.title(), QStringLiteral("Page"));
    EXPECT_EQ(dialog.description(), QString(4096, QLatin1Char('d')));
    // No team list has been fetched: no team is chosen.
    EXPECT_EQ(dialog.teamId(), 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(FileSaveCloud, ThePurposeChoosesWhatTheFormShows)
{
    cloudTestApplication();
    // Purpose 0 is the plain save; 1 hides the colour mode but leaves the texts editable; 2 locks
    // the texts as well, since a move only picks a team.
    const struct {
        int purpose;
        bool header;
        bool colorMode;
        bool editable;
        const char* headerText;
    } cases[] = {
        {0, false, true, true, ""},
        {1, true, false, true, "Please enter the copy destination information."},
        {2, true, false, false, "Please select the team to move to."},
    };
    for (const auto& c : cases) {
        DialogFileSaveCloud dialog;
        dialog.setPurpose(c.purpose);
        // A child widget reports isVisible() only once its window is shown, so without this each
        // visibility check would read false.
        dialog.show();
        EXPECT_EQ(dialog.widgetHeader->isVisible(), c.header) << c.purpose;
        EXPECT_EQ(dialog.comboColorMode->isVisible(), c.colorMode) << c.purpose;
        EXPECT_EQ(dialog.lineEditTitle->isEnabled(), c.editable) << c.purpose;
        EXPECT_EQ(dialog.textDescription->isEnabled(), c.editable) << c.purpose;
        if (c.header) {
            EXPECT_EQ(dialog.labelHeader->text(), QString::fromLatin1(c.headerText));
        }
    }
}

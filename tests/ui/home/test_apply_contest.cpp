/*
 * Takes the contest entry form from construction to closing, with contests built from JSON, a file
 * chooser answered by the fixture and a clock moved by hand. The form asks for its local file
 * while it is being constructed, so a test sets `choice` beforehand; the picture is measured when
 * the form is shown. The rules are checked when validateInputs() is called, when the terms are
 * confirmed and on a repeating timer. The fixture swaps the application's main window, canvas
 * host, signed-in user and file chooser for each test, so these must be undone afterwards. The
 * last test covers the dialog that asks where the entry comes from.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

#include "app/app_context.h"
#include "engine/base/msec_timer.h"
#include "engine/document/manga_document.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "tests/support/fifo_deadline.h"
#include "tests/support/stepped_clock.h"
#include "tests/ui/home/home_test_support.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/window_services.h"
#include "ui/home/dialog_apply_contest.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_contest.h"
#include "ui/kesvmodel/kesv_resources.h"

namespace {

// Expected texts are looked up by number in the application's own table, so the tests check which
// message is shown and with which values, not its wording.
QString messageText(int id)
{
    return AppContext::instance().messageText(id);
}

// A contest of one illustration category with the given "validation" member (none when null), whose
// deadline is the given text.
Kesv::Contest contestWithRules(const char* validation, const char* finishedAt = "2099-01-01T00:00:00+09:00",
                               bool withCategory = true)
{
    QJsonObject category{{QStringLiteral("categoryCode"), QStringLiteral("20")}};
    // With null the member is absent altogether, which is how a test gets the form's default
    // bounds of 20 to 100 characters.
    if (validation != nullptr)
        category.insert(QStringLiteral("validation"), QJsonDocument::fromJson(validation).object());
    // The markup in the title serves the check that the label shows plain text. The default
    // deadline lies far ahead, so the deadline rule stays quiet unless a test passes a date that
    // is over.
    QJsonObject json{{QStringLiteral("contestMasterCode"), QStringLiteral("C1")},
                     {QStringLiteral("title"), QStringLiteral("Summer <b>Sky</b>")},
                     {QStringLiteral("finishedAt"), QString::fromLatin1(finishedAt)}};
    if (withCategory)
        json.insert(QStringLiteral("categories"), QJsonArray{category});
    Kesv::Contest contest;
    contest.importFromJson(json);
    return contest;
}

} // namespace

// The file chooser answers `choice` and records what it was asked.
class ApplyContestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cloudTestApplication();
        ASSERT_TRUE(data.isValid());
        ASSERT_TRUE(files.isValid());
        // The window is built here and not with the fixture, because a widget may only be created
        // once the application object exists.
        window.emplace();
        window->dataPath = data.path() + QLatin1Char('/');
        // One object serves as both main window and canvas host, since HomeTestWindow derives from
        // both. The earlier pointers are kept for TearDown().
        previousWindow_ = std::exchange(AppContext::instance().mainWindow, &*window);
        previousHost_ = std::exchange(AppContext::instance().canvasHost, &*window);
        setWindowServices({&*window, &*window});
        // The confirmed address matters: without it the form asks for no file and closes by
        // itself.
        Kesv::authUser().importFromJson(QJsonDocument::fromJson(R"({"id":5,"emailStatus":"active"})").object());
        previousChooser_ =
            setOpenFileDialog([this](QWidget*, const QString& caption, const QString& folder, const QString& filter) {
                chooserCalls.push_back({caption, folder, filter});
                return choice;
            });
    }
    // The globals are put back before the window is destroyed, so none of them is left pointing at
    // a dead object. The user is cleared by importing an empty object, so that the next test does
    // not inherit it.
    void TearDown() override
    {
        setOpenFileDialog(previousChooser_);
        AppContext::instance().mainWindow = previousWindow_;
        AppContext::instance().canvasHost = previousHost_;
        setWindowServices({previousWindow_, previousHost_});
        window.reset();
        Kesv::authUser().importFromJson(QJsonObject());
    }

    // Lies below the window's dataPath. The form keeps default.json here and makes its temporary
    // work folders here.
    QString settingsFolder() const { return data.filePath(QStringLiteral("dialogSettings/DialogApplyContest")); }
    QString writePicture(const QString& name, int width, int height) const
    {
        return writePngPicture(files, name, width, height);
    }
    // Writes any bytes under any name, so that content and extension can disagree, such as plain
    // text in a .png. The file is closed when the function returns.
    QString writeBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile file(files.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // Steps the clock past the rule check's period and lets the timer fire.
    static void stepValidation()
    {
        // No real time passes; the clock moves by one whole period of the check.
        SteppedClock::advance(DialogApplyContest::validationIntervalMsec);
        tolv::msecClockStepped();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    struct TChooserCall {
        QString caption;
        QString folder;
        QString filter;
    };
    // The form's own data and the files offered to it are kept apart, so the search for leftover
    // work folders sees only what the form made.
    QTemporaryDir data;
    QTemporaryDir files;
    std::optional<HomeTestWindow> window;
    // A null string stands for a chooser that was cancelled.
    QString choice;
    std::vector<TChooserCall> chooserCalls;
    SteppedClock clock;

private:
    QWidget* previousWindow_ = nullptr;
    ICanvasHost* previousHost_ = nullptr;
    TFileDialogHook previousChooser_;
};

TEST_F(ApplyContestTest, ThePlaceholdersFollowTheCategorysRules)
{
    // A maximum of 2147483647, the largest 32-bit int, and a negative minimum both mean no bound.
    // With neither bound the description is optional and gets a text of its own; with one, the
    // other's place in the text stays blank, so -5 and 400 give "" and "400". requireTitle changes
    // only the title's placeholder.
    const struct {
        const char* validation;
        QString description;
        QString title;
    } cases[] = {
        // No rules from the service: 20 to 100 characters.
        {nullptr, messageText(10140).arg(QStringLiteral("20"), QStringLiteral("100")), messageText(10037)},
        {R"({"descriptionLengthMax":2147483647,"descriptionLengthMin":-1})", messageText(10038), messageText(10037)},
        {R"({"descriptionLengthMax":2147483647,"descriptionLengthMin":10,"requireTitle":true})",
         messageText(10140).arg(QStringLiteral("10"), QString()), messageText(10122)},
        {R"({"descriptionLengthMax":400,"descriptionLengthMin":-5})",
         messageText(10140).arg(QString(), QStringLiteral("400")), messageText(10037)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.validation ? c.validation : "no validation");
        const Kesv::Contest contest = contestWithRules(c.validation);
        choice = writePicture(QStringLiteral("a.png"), 4, 4);
        // The form is given the contest's address. As the contest is declared first, it is
        // destroyed after the form.
        DialogApplyContest form(&contest);
        EXPECT_EQ(form.plainTextEdit_description->placeholderText(), c.description);
        EXPECT_EQ(form.lineEdit_title->placeholderText(), c.title);
        EXPECT_EQ(form.windowTitle(), messageText(10125));
        EXPECT_EQ(form.button_submit->text(), messageText(10121));
        // The service's title is shown as it is written, never as markup.
        EXPECT_EQ(form.label_contestTitle->text(), QStringLiteral("Summer <b>Sky</b>"));
        EXPECT_EQ(form.label_contestTitle->textFormat(), Qt::PlainText);
        // The terms are not confirmed yet, so applying is not possible.
        EXPECT_FALSE(form.button_submit->isEnabled());
    }
}

TEST_F(ApplyContestTest, TheDefaultDescriptionBoundsBlockShorterAndLongerTexts)
{
    const Kesv::Contest contest = contestWithRules(nullptr);
    choice = writePicture(QStringLiteral("a.png"), 4, 4);
    DialogApplyContest form(&contest);
    // With the terms confirmed and no title required, the description is the only rule left to
    // break.
    form.check_contestTerms->setChecked(true);
    // Both bounds are inclusive: 20 and 100 pass, while 19 and 101 each miss by one and name the
    // bound they broke.
    const struct {
        int length;
        QString broken;
    } cases[] = {
        {19, messageText(10138).arg(20)},
        {20, QString()},
        {100, QString()},
        {101, messageText(10137).arg(100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        form.plainTextEdit_description->setPlainText(QString(c.length, QLatin1Char('x')));
        EXPECT_EQ(form.validateInputs(), c.broken.isEmpty());
        EXPECT_EQ(form.label_validationResult->text(), c.broken);
        EXPECT_EQ(form.label_validationResult->isVisibleTo(&form), !c.broken.isEmpty());
    }
    // The length counts UTF-16 code units: ten characters outside the basic plane are twenty units.
    form.plainTextEdit_description->setPlainText(QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀"));
    // Twenty is exactly the minimum, so counting visible characters would give 10 and fail here.
    EXPECT_TRUE(form.validateInputs());
}

TEST_F(ApplyContestTest, AnOptionalDescriptionPassesAtAnyLength)
{
    const Kesv::Contest contest = contestWithRules(R"({"descriptionLengthMax":2147483647,"descriptionLengthMin":-1})");
    choice = writePicture(QStringLiteral("a.png"), 4, 4);
    DialogApplyContest form(&contest);
    form.check_contestTerms->setChecked(true);
    // An empty text passes too, and 5000 lies far beyond the default maximum of 100, so the
    // defaults do not creep in when the service sends its own rules.
    for (int length : {0, 1, 5000}) {
        form.plainTextEdit_description->setPlainText(QString(length, QLatin1Char('x')));
        EXPECT_TRUE(form.validateInputs()) << length;
    }
}

TEST_F(ApplyContestTest, ARequiredTitleEnablesApplyOnTheNextCheckOnceTypedWithTheTermsConfirmed)
{
    const Kesv::Contest contest =
        contestWithRules(R"({"requireTitle":true,"descriptionLengthMax":2147483647,"descriptionLengthMin":-1})");
    // The chooser is cancelled so that no file name fills in the title, which has to start out
    // empty here.
    choice = QString();
    DialogApplyContest form(&contest);
    ASSERT_TRUE(form.submitFilePath().isNull());
    form.check_contestTerms->setChecked(true);
    // Confirming the terms runs the check at once; the clock has not moved yet.
    EXPECT_EQ(form.label_validationResult->text(), messageText(10131));
    EXPECT_FALSE(form.button_submit->isEnabled());

    form.lineEdit_title->setText(QStringLiteral("Dawn"));
    // Typing alone changes nothing until the check runs.
    EXPECT_FALSE(form.button_submit->isEnabled());
    // Only the timer brings the typed title to the check, so one period has to pass before the
    // button follows.
    stepValidation();
    EXPECT_TRUE(form.button_submit->isEnabled());
    EXPECT_FALSE(form.label_validationResult->isVisibleTo(&form));

    // Unchecking the terms disables at once, without a message.
    form.check_contestTerms->setChecked(false);
    EXPECT_FALSE(form.button_submit->isEnabled());
    EXPECT_TRUE(form.label_validationResult->text().isEmpty());
}

TEST_F(ApplyContestTest, BrokenRulesAreListedOneALineInRuleOrder)
{
    // A 500 x 500 picture against a 400 x 400 maximum, a required title left empty, a short description
    // and a deadline passed: every broken rule, each once, in the order of the rules.
    const Kesv::Contest contest = contestWithRules(
        R"({"contentWidthPxMax":400,"contentHeightPxMax":400,"requireTitle":true,"descriptionLengthMin":20})",
        "2020-01-01T00:00:00Z");
    // The name before the first dot is empty, so the file gives no title and the rule for a
    // required title stays broken.
    choice = writePicture(QStringLiteral(".png"), 500, 500);
    DialogApplyContest form(&contest);
    ASSERT_EQ(form.lineEdit_title->text(), QString());
    // Before the form is shown its picture counts as 0 x 0, which would keep within the maximum
    // and hide the first two messages.
    form.show();
    ASSERT_EQ(form.imageSize(), QSize(500, 500));
    form.check_contestTerms->setChecked(true);
    EXPECT_FALSE(form.validateInputs());
    // The order is width, height, title, description, deadline. No description was typed, so its
    // length of 0 is under the minimum of 20.
    const QStringList expected{messageText(10126).arg(400), messageText(10127).arg(400), messageText(10131),
                               messageText(10138).arg(20), messageText(10132)};
    EXPECT_EQ(form.label_validationResult->text(), expected.join(QLatin1Char('\n')));
    form.reject();
}

TEST_F(ApplyContestTest, TheSizeOfALocalPictureIsMeasuredOnShowAndAnUnreadableOneIsZero)
{
    const Kesv::Contest contest = contestWithRules(
        R"({"contentWidthPxMin":10,"contentHeightPxMin":8,"descriptionLengthMax":2147483647,"descriptionLengthMin":-1})");
    // A picture is fitted into 320 x 240 (30 x 12 grows by 320 / 30 to 320 x 128); without one the
    // preview is an empty 320 x 240.
    const struct {
        QString path;
        QSize size;
        QSize preview;
    } cases[] = {
        {writePicture(QStringLiteral("wide.png"), 30, 12), QSize(30, 12), QSize(320, 128)},
        {writeBytes(QStringLiteral("text.png"), "not a picture"), QSize(0, 0), QSize(320, 240)},
        {writeBytes(QStringLiteral("empty.jpg"), QByteArray()), QSize(0, 0), QSize(320, 240)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        choice = c.path;
        DialogApplyContest form(&contest);
        // Constructing the form only picks the file; the size stays zero until it is shown.
        EXPECT_EQ(form.imageSize(), QSize(0, 0));
        form.show();
        EXPECT_EQ(form.imageSize(), c.size);
        form.check_contestTerms->setChecked(true);
        // The minimum is 10 x 8. The 30 x 12 picture passes, while a file that cannot be read
        // counts as 0 x 0 and fails.
        EXPECT_EQ(form.validateInputs(), c.size.width() >= 10);
        // The smaller factor decides: the width allows 320 / 30, about 10.7, and the height 240 /
        // 12 = 20, so the picture grows by 10.7 and is 128 high.
        EXPECT_EQ(form.previewPixmap().size(), c.preview);
        form.reject();
    }
}

// A local file picked as a FIFO is measured and shown at once as one that does not read, where opening it
// would wait for a writer for ever: a picture's size is zero, and a document keeps the size it starts at.
TEST_F(ApplyContestTest, ALocalFilePickedAsAFifoIsPassedOverAtOnce)
{
    const Kesv::Contest contest = contestWithRules(
        R"({"contentWidthPxMin":10,"contentHeightPxMin":8,"descriptionLengthMax":2147483647,"descriptionLengthMin":-1})");
    const struct {
        const char* name;
        QSize size;
    } cases[] = {{"picked.png", QSize(0, 0)}, {"picked.jpg", QSize(0, 0)}, {"picked.kzp", QSize(1, 1)}};
    QList<QByteArray> fifos;
    for (const auto& c : cases) {
        // An empty result means the FIFO could not be made. The test stops then, as an ordinary
        // missing file would prove nothing about waiting.
        fifos.append(makeFifo(files.filePath(QLatin1String(c.name))));
        ASSERT_FALSE(fifos.last().isEmpty()) << c.name;
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        choice = files.filePath(QLatin1String(c.name));
        DialogApplyContest form(&contest);
        QSize preview;
        // Both showing the form and fetching the preview run under the deadline, since either
        // could be the step that opens the file. The preview's size is carried out and compared
        // afterwards.
        EXPECT_TRUE(endsBeforeDeadline(fifos, [&form, &preview] {
            form.show();
            preview = form.previewPixmap().size();
        }));
        EXPECT_EQ(form.imageSize(), c.size);
        EXPECT_EQ(preview, QSize(320, 240));
        form.reject();
    }
}

TEST_F(ApplyContestTest, ANativeDocumentGivesItsCanvasSizeThroughAWorkFolderThatIsRemoved)
{
    tolv::CMangaSnap snap;
    // The document is given pointers to the snap and the settings, so both are declared before it
    // and outlive it.
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document(&snap, &settings);
    ASSERT_TRUE(document.setCanvasSize(40, 30));
    int32_t index = -1;
    ASSERT_NE(document.addLayer32(index, false, false), nullptr);
    // The name has two dots and an extension in capitals: the form must still take it for a
    // document, and its title is only what comes before the first dot.
    const QString path = files.filePath(QStringLiteral("Page.Final.KZP"));
    ASSERT_TRUE(tolv::saveKzpFile(document, path.toStdU16String(), tolv::TSaveOption()));

    const Kesv::Contest contest = contestWithRules(R"({"descriptionLengthMin":-1})");
    const struct {
        QString path;
        QSize size;
    } cases[] = {
        {path, QSize(40, 30)},
        // A document that does not read counts as 1 x 1.
        {writeBytes(QStringLiteral("broken.kzp"), "not a document"), QSize(1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        choice = c.path;
        DialogApplyContest form(&contest);
        form.show();
        EXPECT_EQ(form.imageSize(), c.size);
        form.reject();
        // Nothing but files may stay in the form's folder: every work folder went.
        QDirIterator left(settingsFolder(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        // The form still exists at this point, so the work folder must be gone after reject() and
        // not merely once the form is destroyed. next() is evaluated only if the expectation
        // fails, when there is a folder to name.
        EXPECT_FALSE(left.hasNext()) << left.next().toStdString();
    }
    choice = path;
    DialogApplyContest form(&contest);
    EXPECT_EQ(form.lineEdit_title->text(), QStringLiteral("Page"));
    form.show();
    // The stored thumbnail is the preview, fitted into 320 x 240.
    const QPixmap preview = form.previewPixmap();
    // A side that reaches its limit shows that the thumbnail was scaled to fit. The other side
    // depends on the thumbnail's own proportions, so it is not fixed here.
    EXPECT_TRUE(preview.width() == 320 || preview.height() == 240);
    form.reject();
}

TEST_F(ApplyContestTest, TheLocalFileIsAskedForInTheLastFolderAndItsNameBeforeTheFirstDotIsTheTitle)
{
    const Kesv::Contest contest = contestWithRules(nullptr);
    choice = writePicture(QStringLiteral("My.Work.png"), 4, 4);
    {
        DialogApplyContest form(&contest);
        ASSERT_EQ(chooserCalls.size(), 1u);
        EXPECT_EQ(chooserCalls[0].caption, messageText(10039));
        // Nothing has been saved yet, so the question starts at the desktop. value(0) gives an
        // empty string on a system that names no such folder.
        EXPECT_EQ(chooserCalls[0].folder, QStandardPaths::standardLocations(QStandardPaths::DesktopLocation).value(0));
        EXPECT_EQ(chooserCalls[0].filter,
                  AppContext::instance().uiText(56) + QStringLiteral(" (*.kzp *.png *.jpg *.jpeg)"));
        EXPECT_EQ(form.lineEdit_title->text(), QStringLiteral("My"));
        EXPECT_EQ(form.submitFilePath(), choice);
        form.accept();
    }
    // Read after the first form is destroyed. The whole object is compared, so the folder must be
    // the only thing saved.
    QFile saved(settingsFolder() + QStringLiteral("/default.json"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(saved.readAll()).object(),
              (QJsonObject{{QStringLiteral("lastDir"), files.path()}}));

    // The next form asks in that folder; a cancelled choice leaves the path null and saves nothing new.
    choice = QString();
    DialogApplyContest cancelled(&contest);
    ASSERT_EQ(chooserCalls.size(), 2u);
    EXPECT_EQ(chooserCalls[1].folder, files.path());
    // The chooser's null string must arrive as null: that is how a form without a file is told
    // apart.
    EXPECT_TRUE(cancelled.submitFilePath().isNull());
}

TEST_F(ApplyContestTest, TheAgeChoicesMapToTheServicesValuesAndStartAtTheMiddleOne)
{
    const Kesv::Contest contest = contestWithRules(nullptr);
    choice = writePicture(QStringLiteral("a.png"), 4, 4);
    DialogApplyContest form(&contest);
    EXPECT_TRUE(form.radio_forThePublic->isChecked());
    EXPECT_EQ(form.ageRestriction(), 3);
    // The values sent do not run on: 0, 1 and 3 are used, and no button stands for 2.
    const struct {
        QRadioButton* choice;
        int sent;
    } cases[] = {{form.radio_allAges, 0}, {form.radio_R18, 1}, {form.radio_forThePublic, 3}};
    // The button checked at the start comes last, so each click really changes the choice; clicked
    // first, it would show nothing.
    for (const auto& c : cases) {
        c.choice->click();
        EXPECT_EQ(form.ageRestriction(), c.sent);
    }
}

TEST_F(ApplyContestTest, WithoutAConfirmedAddressNoFileIsAskedForAndTheFormClosesCancelled)
{
    // Replaces the user from SetUp() with one whose address is not confirmed.
    Kesv::authUser().importFromJson(QJsonDocument::fromJson(R"({"id":5,"emailStatus":"initial"})").object());
    const Kesv::Contest contest = contestWithRules(R"({"descriptionLengthMin":-1})");
    // Must exist before the form, because the box appears while the form is being constructed.
    CloudBoxRecorder boxes;
    choice = writePicture(QStringLiteral("a.png"), 4, 4);
    DialogApplyContest local(&contest);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, messageText(10045));
    EXPECT_EQ(boxes.boxes[0].informativeText, messageText(10046));
    // The chooser had a picture ready, so the empty list shows that the form never asked.
    EXPECT_TRUE(chooserCalls.empty());
    EXPECT_TRUE(local.submitFilePath().isNull());

    // Even when shown and everything else holds, the form only closes.
    local.check_contestTerms->setChecked(true);
    // The description is optional and the terms are confirmed, so only the address can make this
    // fail.
    EXPECT_FALSE(local.validateInputs());
    local.accept();
    // accept() must not get round the missing address: the form does not end as accepted.
    EXPECT_NE(local.result(), QDialog::Accepted);
    local.show();
    // The form may close only after show() has returned, so the test lets events run until it is
    // hidden.
    EXPECT_TRUE(QTest::qWaitFor([&local] { return !local.isVisible(); }));
    EXPECT_EQ(local.result(), QDialog::Rejected);
}

TEST_F(ApplyContestTest, TheArtworkChoiceAnswersWhereTheEntryComesFrom)
{
    Kesv::Contest contest = contestWithRules(nullptr);
    const struct {
        // A pointer to a member names the button, so that each case can press it on a dialog of
        // its own; a click ends the dialog.
        QPushButton* DialogApplyContestArtworkSelect::*button;
        int result;
        // Cloud and cancel both leave 0, so fromLocalFile says something only when the dialog was
        // accepted.
        int fromLocalFile;
    } cases[] = {
        {&DialogApplyContestArtworkSelect::button_from_localfile, QDialog::Accepted, 1},
        {&DialogApplyContestArtworkSelect::button_from_cloud, QDialog::Accepted, 0},
        {&DialogApplyContestArtworkSelect::button_cancel, QDialog::Rejected, 0},
    };
    for (const auto& c : cases) {
        DialogApplyContestArtworkSelect choose(&contest);
        EXPECT_EQ(choose.windowTitle(), messageText(10130));
        EXPECT_EQ(choose.label_contest_title->text(), contest.title());
        // The tag picture was never downloaded: no picture.
        EXPECT_TRUE(choose.label_tag_image->pixmap().isNull());
        (choose.*c.button)->click();
        EXPECT_EQ(choose.result(), c.result);
        EXPECT_EQ(choose.fromLocalFile, c.fromLocalFile);
    }
}

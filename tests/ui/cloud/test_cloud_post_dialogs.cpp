/*
 * Tests the dialogs that post a local picture file, from reading the picture and filling in the
 * form to the upload and the opening of the new post's page. A fake server records the requests in
 * order, and the tests compare their number, their bodies and the dialog's result. The fixture
 * points the shared data folder and signed-in user at test values, and puts the folder back
 * afterwards. Dialogs run against a stepped clock, so a deferred close happens when a test moves
 * time on, not when real time passes. Replies have to be set up before a dialog starts, because it
 * sends its requests while it runs.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/support/hostile_image_files.h"
#include "tests/support/peak_resident.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_submit_local_file.h"
#include "ui/cloud/dialog_submit_local_file_progress.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_web_publish.h"

namespace {

// Unwraps requests whose payload sits under a "body" key. A body that isn't JSON or lacks the key
// gives an empty object, so a later value check fails instead of crashing. The final post request
// has no such wrapper and the tests parse it directly.
QJsonObject postWrappedBody(const FakeCloudServer::TRequest& request)
{
    return QJsonDocument::fromJson(request.body).object().value(QStringLiteral("body")).toObject();
}

// Shows the dialog and waits until it closes, time standing still but for the steps that carry out its
// deferred close; its result.
int runPostDialogUntilClosed(QDialog& dialog)
{
    SteppedClock clock{0};
    dialog.show();
    // EXPECT rather than ASSERT, since gtest's ASSERT macros can't be used in a function that
    // returns a value. If the wait fails, the caller still gets a result to compare.
    EXPECT_TRUE(waitSteppingIdleTime(
        dialog, [&dialog] { return !dialog.isVisible(); }, DialogNetworkAccessBase::pollIntervalMsec));
    return dialog.result();
}

// The bytes of the form's file part; empty when it has none.
QByteArray uploadedBytes(const FakeCloudServer::TRequest& form)
{
    const FakeCloudServer::TPart* file = form.part("file");
    return file ? file->body : QByteArray();
}

} // namespace

class CloudPostDialogsTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        ASSERT_TRUE(data.isValid());
        // std::exchange sets the new folder and keeps the old one for TearDown in one step.
        // QTemporaryDir gives its path without a closing slash, so one is added.
        previousData_ = std::exchange(cloudDataFolder(), data.path() + QLatin1Char('/'));
        // An "active" emailStatus lets the form submit. The test of an unconfirmed address loads
        // another user over this one.
        Kesv::authUser().importFromJson(QJsonDocument::fromJson(R"({"id":5,"emailStatus":"active"})").object());
    }
    void TearDown() override
    {
        cloudDataFolder() = previousData_;
        Kesv::authUser().importFromJson(QJsonObject());
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }

    // The whole road of a post on the fake service: the upload lands at the server's bucket.
    void answerPost(const QByteArray& postCode = "S000000") { answerLocalFilePost(server, postCode); }

    // Writes a file into the user's folder and returns its full path. The QFile closes as it
    // leaves scope, so the bytes are on disk before the caller uses the path. The content needn't
    // suit the extension: several tests use "x" as a PNG.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(files.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Two folders keep the program's own data apart from the files that play the user's. Both are
    // deleted with the fixture.
    QTemporaryDir data;
    QTemporaryDir files;

private:
    QString previousData_;
};

// A picture to post of 6000 x 6000, over what Qt allows a picture by default, is decoded for its preview
// and described for its upload; a few hundred bytes declaring 12000 x 12000, within the post's sides,
// are refused before a pixel is decoded.
TEST_F(CloudPostDialogsTest, ALargePictureIsReadWithinItsBoundsAndAFewBytesDeclaringOneAreNot)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString large = folder.filePath(QStringLiteral("large.jpg"));
    ASSERT_TRUE(hostileWrite(large, hostileFlatJpeg(6000, 6000)));
    const QImage picture = readLocalPostPicture(large);
    // At four bytes a pixel this picture takes 6000 x 6000 x 4 = 144,000,000 bytes once decoded.
    EXPECT_EQ(picture.size(), QSize(6000, 6000));
    Kesv::ImageFile upload;
    upload.importFromFileName(large);
    EXPECT_EQ(upload.width(), 6000);
    // Qt gives a JPEG without a density its default of 96 dots an inch.
    EXPECT_EQ(upload.dpi(), 96);

    QByteArray jpeg = hostileFlatJpeg(8, 8);
    // FF C0 marks the JPEG frame header. After the marker come two length bytes and one of
    // precision, so the height is at offsets 5 and 6 and the width at 7 and 8, high byte first.
    // 12000 is 0x2EE0, so 0x2E goes into 5 and 7 and 0xE0 into 6 and 8.
    const qsizetype sof = jpeg.indexOf("\xff\xc0");
    jpeg[sof + 5] = jpeg[sof + 7] = char(12000 >> 8);
    jpeg[sof + 6] = jpeg[sof + 8] = char(12000 & 0xff);
    const QString hostile = folder.filePath(QStringLiteral("hostile.jpg"));
    ASSERT_TRUE(hostileWrite(hostile, jpeg));
    // The large picture above has already raised the peak, so it is reset before the baseline is
    // taken. Both reads of the small file fall under the one limit of 64 << 20 = 67,108,864 bytes,
    // while decoding 12000 x 12000 would need 144,000,000 even at one byte a pixel.
    resetPeakResident();
    const uint64_t before = peakResidentBytes();
    EXPECT_TRUE(readLocalPostPicture(hostile).isNull());
    Kesv::ImageFile refused;
    refused.importFromFileName(hostile);
    // A dpi of 0 tells a refused file from an accepted one, which would have at least the default
    // seen above.
    EXPECT_EQ(refused.dpi(), 0);
    EXPECT_LT(peakResidentRiseSince(before), uint64_t(64) << 20);
}

TEST_F(CloudPostDialogsTest, TheFormMapsItsAgeChoicesAndStartsAtTheMiddleOne)
{
    DialogSubmitLocalFile form(writeFile(QStringLiteral("post.png"), "x"));
    EXPECT_EQ(form.windowTitle(), AppContext::instance().messageText(10030));
    EXPECT_EQ(form.ageRestriction(), 3);
    // The numbers sent are not a running index: 2 is never expected. The last case returns to 3,
    // the value the form started with, after the other two have moved it away.
    const struct {
        QRadioButton* choice;
        int sent;
    } cases[] = {{form.radio_allAges, 0}, {form.radio_R18, 1}, {form.radio_forThePublic, 3}};
    for (const auto& c : cases) {
        c.choice->click();
        EXPECT_EQ(form.ageRestriction(), c.sent);
    }
    // Title and description go as typed, blanks included.
    QTest::keyClicks(form.lineEdit_title, QStringLiteral(" Sky "));
    form.plainTextEdit_description->setPlainText(QStringLiteral("a\nb"));
    form.button_submit->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.title(), QStringLiteral(" Sky "));
    EXPECT_EQ(form.description(), QStringLiteral("a\nb"));
}

TEST_F(CloudPostDialogsTest, WithoutAConfirmedAddressTheFormOffersTheMailAndCannotSubmit)
{
    // The user has to change before the form is built, because the question is already recorded
    // when the constructor returns.
    Kesv::authUser().importFromJson(QJsonDocument::fromJson(R"({"id":5,"emailStatus":"initial"})").object());
    CloudBoxRecorder boxes;
    DialogSubmitLocalFile form(writeFile(QStringLiteral("post.png"), "x"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, AppContext::instance().messageText(10045));
    EXPECT_EQ(boxes.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
    // The form is shown first so that its still being visible after the click proves it stayed
    // open. A form never shown would be invisible either way.
    form.show();
    form.button_submit->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(form.result(), QDialog::Accepted);
    form.reject();
}

TEST_F(CloudPostDialogsTest, APictureIsUploadedAndPosted)
{
    answerPost();
    // The name has an inner dot and an upper-case extension, yet the type sent must be image/jpeg.
    // The bytes are no real JPEG, so they must go up unchanged, and the 800 x 600 reported later
    // can only come from the size passed here.
    DialogSubmitLocalFileProgress progress(writeFile(QStringLiteral("My.Picture.JPG"), "JPEGBYTES"),
                                           QStringLiteral("Sky"), QString(), 1, QSize(800, 600));
    ASSERT_EQ(runPostDialogUntilClosed(progress), QDialog::Accepted);
    // The order is fixed: 0 announces the content type, 1 carries the bytes, 2 confirms the upload
    // by its UUID and 3 makes the post. ASSERT stops the test before a missing entry is indexed.
    ASSERT_EQ(server.requests.size(), 4);
    EXPECT_EQ(postWrappedBody(server.requests[0]).value(QStringLiteral("contentType")).toString(),
              QStringLiteral("image/jpeg"));
    EXPECT_EQ(uploadedBytes(server.requests[1]), "JPEGBYTES");
    EXPECT_EQ(postWrappedBody(server.requests[2]).value(QStringLiteral("fileUploadUUID")).toString(),
              QStringLiteral("0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11"));
    const QJsonObject post = QJsonDocument::fromJson(server.requests[3].body).object();
    EXPECT_EQ(post.value(QStringLiteral("fileId")).toInt(), 42);
    EXPECT_EQ(post.value(QStringLiteral("title")).toString(), QStringLiteral("Sky"));
    // An empty description leaves its key out altogether instead of sending an empty string.
    EXPECT_FALSE(post.contains(QStringLiteral("description")));
    EXPECT_EQ(post.value(QStringLiteral("forAdults")).toInt(), 1);
    EXPECT_EQ(post.value(QStringLiteral("imageWidth")).toInt(), 800);
    EXPECT_EQ(post.value(QStringLiteral("imageHeight")).toInt(), 600);
    ASSERT_NE(progress.illustration(), nullptr);
    EXPECT_EQ(progress.illustration()->contentsId(), QStringLiteral("c-9"));
    EXPECT_EQ(progress.progressBar->value(), 3);
}

TEST_F(CloudPostDialogsTest, ANativeDocumentGoesUpAsThePngOfItsPicture)
{
    answerPost();
    tolv::CMangaSnap snap;
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document(&snap, &settings);
    ASSERT_TRUE(document.setCanvasSize(40, 30));
    int32_t index = -1;
    ASSERT_NE(document.addLayer32(index, false, false), nullptr);
    const QString path = files.filePath(QStringLiteral("page.kzp"));
    ASSERT_TRUE(tolv::saveKzpFile(document, path.toStdU16String(), tolv::TSaveOption()));

    // QSize(-1, -1) is an invalid size. The post then carries no width, although the document
    // itself is 40 x 30.
    DialogSubmitLocalFileProgress progress(path, QString(), QString(), 0, QSize(-1, -1));
    ASSERT_EQ(runPostDialogUntilClosed(progress), QDialog::Accepted);
    ASSERT_EQ(server.requests.size(), 4);
    EXPECT_EQ(postWrappedBody(server.requests[0]).value(QStringLiteral("contentType")).toString(),
              QStringLiteral("image/png"));
    // A PNG file begins with the byte 0x89 and the letters PNG, so this shows the document was
    // converted and not sent as it is on disk.
    EXPECT_TRUE(uploadedBytes(server.requests[1]).startsWith("\x89PNG"));
    // An unknown size is left out.
    const QJsonObject post = QJsonDocument::fromJson(server.requests[3].body).object();
    EXPECT_FALSE(post.contains(QStringLiteral("imageWidth")));
    // The default of -1 tells a missing key from a real 0, which plain toInt() would not.
    EXPECT_EQ(post.value(QStringLiteral("forAdults")).toInt(-1), 0);
}

TEST_F(CloudPostDialogsTest, ABrokenDocumentOrAFailedCallEndsThePostWithItsMessage)
{
    {
        CloudBoxRecorder boxes;
        // The document fails before anything is sent, so the request list stays empty and the
        // count of 4 further down belongs to the second dialog alone.
        DialogSubmitLocalFileProgress progress(writeFile(QStringLiteral("broken.kzp"), "not a document"), QString(),
                                               QString(), 3, QSize());
        EXPECT_EQ(runPostDialogUntilClosed(progress), QDialog::Rejected);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(boxes.boxes[0].text, AppContext::instance().messageText(9706));
        EXPECT_TRUE(server.requests.isEmpty());
    }
    // With this code all four requests still go out, but the dialog ends as rejected and shows one
    // message.
    answerPost("E000001");
    QString uploaded;
    {
        CloudBoxRecorder boxes;
        DialogSubmitLocalFileProgress progress(writeFile(QStringLiteral("post.png"), "x"), QString(), QString(), 3,
                                               QSize());
        EXPECT_EQ(runPostDialogUntilClosed(progress), QDialog::Rejected);
        EXPECT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(server.requests.size(), 4);
        // The path is copied out because the dialog is gone after this block. Checking the file
        // both before and after shows that it is the dialog's end that removes it.
        uploaded = progress.filePath();
        EXPECT_TRUE(QFile::exists(uploaded));
    }
    // The private copy goes with the dialog, the user's file stays.
    EXPECT_FALSE(QFile::exists(uploaded));
    EXPECT_TRUE(QFile::exists(files.filePath(QStringLiteral("post.png"))));
}

// Cancel while the bytes go up drops the upload at once: nothing is confirmed or posted, no message shows,
// the window goes on the next tick and the private copy with the dialog.
TEST_F(CloudPostDialogsTest, CancelDuringTheUploadPostsNothing)
{
    answerPost();
    FakeCloudServer::TReply held;
    held.hold = true;
    // Set after answerPost so that the bucket holds its reply. The upload then stays open and
    // Cancel meets it in progress.
    server.answer("/bucket/", held);
    SteppedClock clock{0};
    CloudBoxRecorder boxes;
    QString uploaded;
    {
        DialogSubmitLocalFileProgress progress(writeFile(QStringLiteral("post.png"), "x"), QString(), QString(), 1,
                                               QSize());
        progress.show();
        // The second request is the upload itself, so cancelling starts only once the server has
        // received it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return server.requests.size() == 2; }, 10000));
        uploaded = progress.filePath();
        progress.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        // The click alone doesn't hide the window. The clock must first move on by one poll
        // interval and then be announced through msecClockStepped. The wait that follows also
        // covers the replies, so none is left alive when the requests are counted.
        EXPECT_TRUE(progress.isVisible());
        SteppedClock::advance(DialogNetworkAccessBase::pollIntervalMsec);
        tolv::msecClockStepped();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !progress.isVisible() && cloudRepliesAlive(progress) == 0; }, 10000));
        EXPECT_EQ(progress.result(), QDialog::Rejected);
        EXPECT_EQ(progress.illustration(), nullptr);
    }
    EXPECT_EQ(server.requests.size(), 2);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_FALSE(QFile::exists(uploaded));
}

TEST_F(CloudPostDialogsTest, TheInstalledPostAsksPostsAndOpensTheNewPostsPage)
{
    answerPost();
    server.answer("/auth-api/v1/open_web/",
                  FakeCloudServer::envelopeReply("S000000", R"({"url":"https://site.example/posts/c-9"})"));
    installCloudDialogs();
    std::vector<QUrl> opened;
    const TExternalUrlOpener previousOpener = setExternalUrlOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    // One runner serves both dialogs of the post. The form is filled in and submitted on the spot,
    // without being shown; any other dialog is run until it closes by itself.
    const TCloudDialogRunner previousRunner = setCloudDialogRunner([](QDialog& dialog) {
        if (auto* form = qobject_cast<DialogSubmitLocalFile*>(&dialog)) {
            form->lineEdit_title->setText(QStringLiteral("Sky"));
            form->button_submit->click();
            return form->result();
        }
        return runPostDialogUntilClosed(dialog);
    });
    EXPECT_TRUE(
        cloudArtworkDialogs().submitLocalFile(nullptr, writeFile(QStringLiteral("post.png"), "x"), QSize(4, 3)));
    // Four requests make the post and the fifth asks for the address of its page. The contentId
    // sent there is the id of the new post, and the url in the reply is what the opener receives.
    ASSERT_EQ(server.requests.size(), 5);
    const QJsonObject page = postWrappedBody(server.requests[4]);
    EXPECT_EQ(page.value(QStringLiteral("location")).toString(), QStringLiteral("mypage_posts"));
    EXPECT_EQ(page.value(QStringLiteral("categoryCode")).toString(), QStringLiteral("20"));
    EXPECT_EQ(page.value(QStringLiteral("contentId")).toString(), QStringLiteral("c-9"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://site.example/posts/c-9")));

    // A form closed without submitting posts nothing.
    setCloudDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(cloudArtworkDialogs().submitLocalFile(nullptr, files.filePath(QStringLiteral("post.png")), QSize()));
    EXPECT_EQ(server.requests.size(), 5);
    setCloudDialogRunner(previousRunner);
    setExternalUrlOpener(previousOpener);
    // Empties the table of dialogs that this test had installed, so later tests don't find it
    // filled.
    cloudArtworkDialogs() = {};
}

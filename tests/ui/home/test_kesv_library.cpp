/*
 * Checks how the library's settings, page detail, page list and book list dialogs pass results to
 * one another, and how the home window starts them. JSON literals become model objects, a dialog
 * is built over their addresses, and its slots or row signals are called directly. The test then
 * reads what the fixture's hooks recorded: opened paths, class names of run dialogs, browsed
 * addresses and box texts. The hooks sit in shared state, so SetUp installs them before a dialog
 * exists and TearDown takes them out again. Records pile up within a test, so a test with several
 * phases clears them or counts from a remembered size.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include "app/service_endpoints.h"
#include "engine/base/msec_timer.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/support/png_bytes.h"
#include "tests/support/stepped_clock.h"
#include "tests/ui/home/home_test_support.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/common/clickable_widget.h"
#include "ui/common/file_dialogs.h"
#include "ui/home/dialog_kesv_library_lists.h"
#include "ui/home/dialog_kesv_library_page_detail.h"
#include "ui/home/dialog_kesv_library_settings.h"
#include "ui/home/dialog_network.h"
#include "ui/home/widget_kesv_library_items.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_library.h"
#include "ui/kesvmodel/kesv_user.h"

namespace {

constexpr char libraryPath[] = "/pub-api/v1/redud_libraries/";
// The ids match the page JSON of the download tests, page 12 with model file 7. A page with other
// ids needs an answer under its own path.
constexpr char modelFilePath[] = "/pub-api/v1/redud_libraries/pages/12/model_files/7/";

QByteArray pngOf(int width, int height)
{
    return pngBytesOf(QSize(width, height), Qt::red);
}

// Text that does not parse becomes an empty object instead of an error, so a typo in a literal
// shows up as missing fields. Dialogs are given the page's address, so keep the result in a
// variable that outlives them.
Kesv::KesvLibraryPage pageFrom(const QByteArray& json)
{
    Kesv::KesvLibraryPage page;
    page.importFromJson(QJsonDocument::fromJson(json).object());
    return page;
}

Kesv::KesvLibraryBook bookFrom(const QByteArray& json)
{
    Kesv::KesvLibraryBook book;
    book.importFromJson(QJsonDocument::fromJson(json).object());
    return book;
}

// Only the millisecond varies: stampTime(100) is 2024-01-02 03:04:05.100, which appears in a file
// name as 20240102030405100.
QDateTime stampTime(int msec)
{
    return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, msec));
}

} // namespace

// The tutorial library's dialogs over the fake publishing service, which also hosts the pictures and the
// model documents. The library folder lives in the test's own Config.ini; modal runs, boxes, the browser
// and the document opener are the test's.
class KesvLibraryTest : public ::testing::Test {
protected:
    // Runs once before the first test, because Qt widgets cannot be built without an application
    // object.
    static void SetUpTestSuite() { cloudTestApplication(); }
    void SetUp() override
    {
        resetNetworkIni();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without a
        // folder of its own.
        ASSERT_TRUE(folder.isValid());
        pointServiceAt(server, folder.filePath(QStringLiteral("Network.ini")));
        loadNetworkIni(folder.filePath(QStringLiteral("Network.ini")));
        // The next line assigns through the returned reference, so the old value has to be copied
        // first for TearDown to put back.
        previousTemp = networkTempDir();
        networkTempDir() = folder.filePath(QStringLiteral("network_temp/"));
        config = std::make_unique<QSettings>(folder.filePath(QStringLiteral("Config.ini")), QSettings::IniFormat);
        TKesvLibraryHost& host = kesvLibraryHost();
        // The host gets a plain pointer; the fixture keeps ownership of the settings.
        host.config = config.get();
        // The path is recorded whatever the answer. Reporting failure for .dat lets a test see
        // what a dialog does when the document does not open.
        host.openDocument = [this](const QString& path) {
            opened.append(path);
            return !path.endsWith(QLatin1String(".dat"));
        };
        // No modal loop runs. The class name is recorded, then answerDialog plays the user; while
        // it is empty, the dialog counts as rejected, as if it had been closed.
        host.runDialog = [this](QDialog& dialog) {
            ran.append(dialog.metaObject()->className());
            return answerDialog ? answerDialog(dialog) : int(QDialog::Rejected);
        };
        host.openFolder = [this](const QUrl& url) {
            openedFolders.append(url);
            return true;
        };
        previousOpener = setExternalUrlOpener([this](const QUrl& url) {
            browsed.append(url);
            return true;
        });
        previousBoxes = setCloudBoxRunner([this](QMessageBox& box) {
            boxes.append(box.text());
            boxIcons.append(box.icon());
            return int(boxAnswer);
        });
        // Each test starts signed out, so a login made by an earlier one cannot enable buttons
        // here.
        Kesv::authUser().setNull(true);
    }
    void TearDown() override
    {
        // A default host drops the lambdas that capture this fixture and the pointer to config
        // before either is destroyed.
        kesvLibraryHost() = TKesvLibraryHost();
        setExternalUrlOpener(previousOpener);
        setCloudBoxRunner(previousBoxes);
        networkTempDir() = previousTemp;
        resetNetworkIni();
    }
    // Only builds a path inside the temporary folder; nothing is created on disk.
    QString libraryFolder(const char* name = "library") const { return folder.filePath(QLatin1String(name)); }
    // Creates an empty file along with its parent folders, which is enough where only names are
    // looked at. The ASSERT leaves just this helper, so the calling test carries on after a
    // failure.
    void touch(const QString& path) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Lets the dialogs' start tick run: their downloads begin.
    static void startTick(SteppedClock&)
    {
        // The clock moves first, then its listeners are told, then queued events run; told before
        // the move, they would find no time passed. Since advance is static, the unnamed parameter
        // carries no value, but a call needs a SteppedClock at hand.
        SteppedClock::advance(20);
        tolv::msecClockStepped();
        QCoreApplication::processEvents();
    }
    // A download takes two requests: the first answer is JSON naming an address on this same
    // server, the second delivers the document from there. With "m.kzp" that address ends in
    // /files/m.kzp.
    void serveModelFile(const QByteArray& contentType, const QByteArray& fileName)
    {
        server.answer(modelFilePath,
                      FakeCloudServer::envelopeReply("S000000",
                                                     QStringLiteral(R"({"url":"%1/files/%2"})")
                                                         .arg(server.baseUrl(), QString::fromLatin1(fileName))
                                                         .toUtf8()));
        server.answer("/files/" + fileName, FakeCloudServer::statusReply(200, contentType, "MODEL-DOCUMENT"));
    }

    // Declared before config so that it is destroyed after it: QSettings writes pending changes in
    // its destructor and still needs the folder then.
    QTemporaryDir folder;
    FakeCloudServer server;
    std::unique_ptr<QSettings> config;
    QString previousTemp;
    TExternalUrlOpener previousOpener;
    TCloudBoxRunner previousBoxes;
    QStringList opened;
    QStringList ran;
    QList<QUrl> openedFolders;
    QList<QUrl> browsed;
    QStringList boxes;
    // Runs parallel to boxes: the same index means the same box.
    QList<QMessageBox::Icon> boxIcons;
    QMessageBox::StandardButton boxAnswer = QMessageBox::Yes;
    std::function<int(QDialog&)> answerDialog;
};

TEST_F(KesvLibraryTest, TheSettingsStoreOnlyAConfirmedFolderExactlyAsChosen)
{
    const QString withFile = libraryFolder("with_file");
    touch(withFile + QStringLiteral("/earlier.kzp"));
    const QString onlyFolders = libraryFolder("only_folders");
    ASSERT_TRUE(QDir().mkpath(onlyFolders + QStringLiteral("/sub")));
    const QString missing = libraryFolder("missing/deeper");
    struct TCase {
        const char* what;
        QString path;
        QMessageBox::StandardButton answer;
        int boxes;
        bool accepted;
        QString stored;
    };
    // Two situations ask first: an empty path and a folder that already holds files. Yes on an
    // empty path closes the dialog but leaves the stored folder at "before". Subfolders alone do
    // not count as files, and a missing folder is taken without a question, so the No in those
    // rows is never used.
    const TCase cases[] = {
        {"empty, No", QString(), QMessageBox::No, 1, false, QStringLiteral("before")},
        {"empty, Yes", QString(), QMessageBox::Yes, 1, true, QStringLiteral("before")},
        {"files, No", withFile, QMessageBox::No, 1, false, QStringLiteral("before")},
        {"files, Yes", withFile, QMessageBox::Yes, 1, true, withFile},
        {"only subfolders", onlyFolders, QMessageBox::No, 0, true, onlyFolders},
        {"missing", missing, QMessageBox::No, 0, true, missing},
    };
    for (const TCase& c : cases) {
        // A known earlier value in each round shows whether accept stored something or left the
        // setting alone.
        DialogKesvLibrarySettings::setModelFileDir(QStringLiteral("before"));
        // The list grows over all cases, so each one counts only the boxes added after this point.
        const qsizetype shown = boxes.size();
        boxAnswer = c.answer;
        DialogKesvLibrarySettings dialog;
        EXPECT_EQ(dialog.lineEdit_path->text(), QStringLiteral("before")) << c.what;
        dialog.path = c.path;
        dialog.accept();
        EXPECT_EQ(boxes.size() - shown, c.boxes) << c.what;
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.what;
        EXPECT_EQ(DialogKesvLibrarySettings::modelFileDir(), c.stored) << c.what;
    }
    // Accepting created the folder together with its missing parent.
    EXPECT_TRUE(QDir(missing).exists());
    // The first four cases show one box each, so index 0 belongs to "empty, No" and index 2 to
    // "files, No".
    EXPECT_EQ(boxes.value(0), QStringLiteral("The data folder settings are not complete. Can I close it now?"));
    EXPECT_EQ(boxes.value(2),
              QStringLiteral("There is already a file in %1.\nDo you want to use this folder?").arg(withFile));
}

TEST_F(KesvLibraryTest, BrowsingChangesOnlyTheDialogsPathAndACancelKeepsIt)
{
    // Handed out one per browse: first a folder, then the empty string that stands for a cancelled
    // chooser.
    QStringList answers = {libraryFolder("chosen"), QString()};
    const TFileDialogHook previous = setChooseFolderDialog(
        [&](QWidget*, const QString&, const QString&, const QString&) { return answers.takeFirst(); });
    DialogKesvLibrarySettings dialog;
    dialog.onBrowseClicked();
    EXPECT_EQ(dialog.lineEdit_path->text(), libraryFolder("chosen"));
    dialog.onBrowseClicked();
    EXPECT_EQ(dialog.path, libraryFolder("chosen"));
    // Browsing alone stores nothing; the setting is still empty because accept was not called.
    EXPECT_EQ(DialogKesvLibrarySettings::modelFileDir(), QString());
    // The hook refers to the local answers list, so it must be gone before that list is.
    setChooseFolderDialog(previous);
    // Without a settings file there is no folder, and none is stored.
    kesvLibraryHost().config = nullptr;
    DialogKesvLibrarySettings::setModelFileDir(libraryFolder());
    EXPECT_EQ(DialogKesvLibrarySettings::modelFileDir(), QString());
}

TEST_F(KesvLibraryTest, TheRecentButtonOpensTheNewestDownloadOfThatPageOnly)
{
    DialogKesvLibrarySettings::setModelFileDir(libraryFolder());
    // The first two names differ only in milliseconds, 006 against 100, so the later stamp has to
    // win within one second. The third is newer still but belongs to page 112; its name contains
    // "12_7_", so matching anywhere but at the start would pick it.
    for (const char* name : {"12_7_20240102030405006.kzp", "12_7_20240102030405100.kzp", "112_7_20250101000000000.kzp"})
        touch(libraryFolder() + QLatin1Char('/') + QLatin1String(name));
    const Kesv::KesvLibraryPage page = pageFrom(R"({"id":12,"modelFileId":7,"title":"Lines"})");
    DialogKesvLibraryPageDetail detail(&page);
    // The dialog is never shown, so isVisible would be false for every button; isHidden reports
    // only an explicit hide.
    EXPECT_FALSE(detail.button_recent->isHidden());
    detail.onRecentButtonClick();
    EXPECT_EQ(opened,
              QStringList{QDir(libraryFolder()).absoluteFilePath(QStringLiteral("12_7_20240102030405100.kzp"))});
    EXPECT_EQ(detail.result(), QDialog::Accepted);

    // "2_7_" is the tail of the prefixes of pages 12 and 112, yet page 2 has no download of its
    // own and gets no button.
    const Kesv::KesvLibraryPage other = pageFrom(R"({"id":2,"modelFileId":7})");
    DialogKesvLibraryPageDetail none(&other);
    EXPECT_TRUE(none.button_recent->isHidden());
}

TEST_F(KesvLibraryTest, ButtonsFollowThePagesLinksAndItsLoginRule)
{
    struct TCase {
        const char* json;
        bool loggedIn;
        bool web;
        bool video;
        bool download;
    };
    // The web and video buttons depend only on their links. The login rule governs downloading:
    // the third page, signed out, keeps its web button but cannot download, while the fourth,
    // signed in, can.
    const TCase cases[] = {
        {R"({"id":1,"modelFileId":2})", false, false, false, true},
        {R"({"id":1,"modelFileId":2,"documentPublicUrl":"https://site.example/d","videoPublicUrl":"https://v.example/v"})",
         false, true, true, true},
        {R"({"id":1,"modelFileId":2,"requireLoggedIn":true,"documentPublicUrl":"https://site.example/d"})", false, true,
         false, false},
        {R"({"id":1,"modelFileId":2,"requireLoggedIn":true})", true, false, false, true},
    };
    for (const TCase& c : cases) {
        // Importing an id is what signs the user in. The other branch has to sign out explicitly,
        // since the user is shared between rounds.
        if (c.loggedIn)
            Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), 5}});
        else
            Kesv::authUser().setNull(true);
        const Kesv::KesvLibraryPage page = pageFrom(c.json);
        DialogKesvLibraryPageDetail detail(&page);
        EXPECT_EQ(!detail.button_open_web_site->isHidden(), c.web) << c.json;
        EXPECT_EQ(!detail.button_watch_video->isHidden(), c.video) << c.json;
        // A page that needs a login keeps its download button in view and merely disables it.
        EXPECT_FALSE(detail.button_download->isHidden()) << c.json;
        EXPECT_EQ(detail.button_download->isEnabled(), c.download) << c.json;
        EXPECT_EQ(detail.button_recent->isEnabled(), c.download) << c.json;
        EXPECT_TRUE(detail.button_open_web_site->isEnabled()) << c.json;
    }
    Kesv::authUser().setNull(true);
    // Only web addresses reach the browser.
    const Kesv::KesvLibraryPage links = pageFrom(
        R"({"id":1,"modelFileId":2,"documentPublicUrl":"https://site.example/d","videoPublicUrl":"file:///etc/passwd"})");
    DialogKesvLibraryPageDetail detail(&links);
    detail.onOpenWebSiteButtonClick();
    detail.onWatchVideoButtonClick();
    // Both handlers ran, but the file address of the video was dropped, so one entry is left.
    EXPECT_EQ(browsed, QList<QUrl>{QUrl(QStringLiteral("https://site.example/d"))});
    EXPECT_NE(detail.result(), QDialog::Accepted);
}

TEST_F(KesvLibraryTest, ADownloadLandsInTheFolderUnderItsStampAndOpens)
{
    serveModelFile("image/vnd.emberlyn", "m.kzp");
    // A folder that is not there yet is made, parents and all, before anything is fetched.
    const QString library = libraryFolder("made/on/download");
    DialogKesvLibrarySettings::setModelFileDir(library);
    const Kesv::KesvLibraryPage page = pageFrom(R"({"id":12,"modelFileId":7,"title":"Lines"})");
    const std::vector<std::pair<int, const char*>> downloads = {
        {100, "12_7_20240102030405100.kzp"},
        {350, "12_7_20240102030405350.kzp"},
        // The same stamp again: the next free millisecond, never a replaced file.
        {100, "12_7_20240102030405101.kzp"},
    };
    for (const auto& [msec, name] : downloads) {
        opened.clear();
        DialogKesvLibraryPageDetail detail(&page);
        // Replacing the dialog's clock makes the file name predictable. The capture is written
        // msec = msec because C++17 does not let a lambda capture a structured binding by its
        // plain name.
        detail.currentTime = [msec = msec] { return stampTime(msec); };
        detail.onDownloadButtonClick();
        const QString target = QDir(library).absoluteFilePath(QLatin1String(name));
        // Checked straight after the click without waiting, so the slot must have fetched, stored
        // and opened the file before it returns.
        EXPECT_EQ(opened, QStringList{target}) << name;
        EXPECT_EQ(detail.result(), QDialog::Accepted) << name;
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(file.readAll(), "MODEL-DOCUMENT");
    }
    // Three downloads, two of them with the same stamp, leave three files.
    EXPECT_EQ(QDir(library).entryList(QDir::Files).size(), 3);
    // Nothing is left behind in the network folder.
    EXPECT_TRUE(QDir(networkTempDir()).entryList(QDir::Files).isEmpty());
}

TEST_F(KesvLibraryTest, AnUnknownTypeIsStoredAsDatAndTheDialogStillAccepts)
{
    // Neither the type nor the name "model" yields a known extension. The fixture reports failure
    // when opening a .dat, so acceptance here depends on the file being stored and not on it being
    // opened.
    serveModelFile("application/x-unknown", "model");
    DialogKesvLibrarySettings::setModelFileDir(libraryFolder());
    const Kesv::KesvLibraryPage page = pageFrom(R"({"id":12,"modelFileId":7})");
    DialogKesvLibraryPageDetail detail(&page);
    detail.currentTime = [] { return stampTime(0); };
    detail.onDownloadButtonClick();
    EXPECT_EQ(opened,
              QStringList{QDir(libraryFolder()).absoluteFilePath(QStringLiteral("12_7_20240102030405000.dat"))});
    EXPECT_EQ(detail.result(), QDialog::Accepted);
}

TEST_F(KesvLibraryTest, ADownloadThatCannotStartOrFailsWritesNothing)
{
    const Kesv::KesvLibraryPage page = pageFrom(R"({"id":12,"modelFileId":7})");
    // No folder set, and none chosen in the settings the click offers.
    {
        DialogKesvLibraryPageDetail detail(&page);
        detail.onDownloadButtonClick();
        // The settings dialog is rejected by default, so the folder is still unset and the click
        // ends before a request is made.
        EXPECT_EQ(ran, QStringList{QStringLiteral("DialogKesvLibrarySettings")});
        EXPECT_TRUE(server.requests.isEmpty());
    }
    // A folder that cannot be made: the critical box names it.
    touch(libraryFolder("plain_file"));
    // No folder can be created below a plain file, which makes this path fail on every platform.
    const QString impossible = libraryFolder("plain_file") + QStringLiteral("/sub");
    DialogKesvLibrarySettings::setModelFileDir(impossible);
    {
        DialogKesvLibraryPageDetail detail(&page);
        detail.onDownloadButtonClick();
        // The count covers the whole test so far, so the earlier click without a folder showed no
        // box.
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0],
                  QStringLiteral("Failed to save file. Check if the file can be saved in %1.").arg(impossible));
        EXPECT_EQ(boxIcons[0], QMessageBox::Critical);
        EXPECT_TRUE(server.requests.isEmpty());
    }
    // The file's download fails: the dialog stays, and the folder stays empty.
    DialogKesvLibrarySettings::setModelFileDir(libraryFolder());
    // The first request succeeds and names an address that answers 404, so the failure comes only
    // in the second step.
    server.answer(modelFilePath,
                  FakeCloudServer::envelopeReply(
                      "S000000", QStringLiteral(R"({"url":"%1/files/gone"})").arg(server.baseUrl()).toUtf8()));
    server.answer("/files/gone", FakeCloudServer::statusReply(404, "text/plain", "no"));
    DialogKesvLibraryPageDetail detail(&page);
    detail.onDownloadButtonClick();
    EXPECT_NE(detail.result(), QDialog::Accepted);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(QDir(libraryFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(KesvLibraryTest, ThePageListMarksDownloadedPagesByTheirWholeIdInBookOrder)
{
    DialogKesvLibrarySettings::setModelFileDir(libraryFolder());
    // Page 42 is marked by its "42_" prefix, which must not mark page 420 as well. "43.kzp" lacks
    // the underscore after the id, and "44_x" is a folder, so neither marks its page.
    touch(libraryFolder() + QStringLiteral("/42_7_20240101000000000.kzp"));
    touch(libraryFolder() + QStringLiteral("/43.kzp"));
    ASSERT_TRUE(QDir().mkpath(libraryFolder() + QStringLiteral("/44_x")));
    const Kesv::KesvLibraryBook book = bookFrom(R"({"id":3,"title":"Basics","pages":[
        {"id":420,"title":"Four twenty"},{"id":42,"title":"Forty-two"},{"id":43,"title":"Three"},
        {"id":44,"title":"Four"}]})");
    DialogKesvLibraryPageList list(&book);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Basics"));
    EXPECT_TRUE(list.label_title->isHidden());
    EXPECT_TRUE(list.label_headerImage->isHidden());
    ASSERT_EQ(list.items().size(), 4);
    // The rows keep the order of the JSON, 420 before 42, and are not sorted by id.
    const char* titles[] = {"Four twenty", "Forty-two", "Three", "Four"};
    const bool marked[] = {false, true, false, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list.items()[i]->label_title->text(), QLatin1String(titles[i]));
        EXPECT_EQ(!list.items()[i]->label_downloaded->isHidden(), marked[i]) << titles[i];
    }
    // A click anywhere on a row, its title included, picks that row's page once.
    list.show();
    QSignalSpy picked(list.items()[1], &WidgetKesvLibraryPageItem::pageSelected);
    QTest::mouseClick(list.items()[1]->label_title, Qt::LeftButton);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked[0][0].value<Kesv::KesvLibraryPage*>()->id(), 42);
    // Picking a row also runs the detail dialog through the host, where it is rejected by default.
    EXPECT_EQ(ran, QStringList{QStringLiteral("DialogKesvLibraryPageDetail")});
}

TEST_F(KesvLibraryTest, AnAcceptedDetailClosesThePageListAndAnAcceptedPageListTheBookList)
{
    Kesv::KesvLibraries libraries;
    libraries.importFromJson(QJsonDocument::fromJson(R"({"requestPageUrl":"https://site.example/request","books":[
        {"id":3,"title":"Basics","markAsBeginner":true,"markAsNew":true,"pages":[{"id":12,"modelFileId":7,"title":"Lines"}]},
        {"id":4,"title":"Colour","markAsPopular":true}]})")
                                 .object());
    DialogKesvLibraryBookList books(&libraries);
    ASSERT_EQ(books.items().size(), 2);
    EXPECT_EQ(books.items()[0]->label_title->text(), QStringLiteral("Basics"));
    EXPECT_EQ(books.items()[1]->label_title->text(), QStringLiteral("Colour"));
    // Badges in the order beginner, popular, new, each only when its flag is set.
    const WidgetKesvLibraryBookItem& first = *books.items()[0];
    // The badge row holds all three labels whatever the flags. This book is not popular, so the
    // middle one is hidden but still occupies index 1.
    EXPECT_EQ(!first.label_beginner->isHidden(), true);
    EXPECT_EQ(!first.label_popular->isHidden(), false);
    EXPECT_EQ(!first.label_new->isHidden(), true);
    QLayout* badgeRow = first.label_beginner->parentWidget()->layout();
    EXPECT_EQ(badgeRow->indexOf(first.label_beginner), 0);
    EXPECT_EQ(badgeRow->indexOf(first.label_popular), 1);
    EXPECT_EQ(badgeRow->indexOf(first.label_new), 2);

    // A page list closed with its close button leaves the book list open.
    QSignalSpy picked(books.items()[0], &WidgetKesvLibraryBookItem::itemClick);
    // Qt signals are public, so the test can emit the row's inner click itself without showing the
    // list.
    emit books.items()[0]->widget->clicked();
    EXPECT_EQ(picked.size(), 1);
    EXPECT_EQ(ran, QStringList{QStringLiteral("DialogKesvLibraryPageList")});
    EXPECT_NE(books.result(), QDialog::Accepted);

    // The page list runs its detail; the detail's accept goes up the chain.
    ran.clear();
    // This hook is entered twice, one call inside the other. The book list runs the page list,
    // whose row click runs the detail from within the emit; the detail accepts, the page list
    // accepts in turn, and only then is its result read and returned to the book list.
    answerDialog = [this](QDialog& dialog) {
        if (auto* list = qobject_cast<DialogKesvLibraryPageList*>(&dialog)) {
            EXPECT_EQ(list->items().size(), 1);
            emit list->items()[0]->widget->clicked();
            return list->result();
        }
        EXPECT_NE(qobject_cast<DialogKesvLibraryPageDetail*>(&dialog), nullptr);
        dialog.accept();
        return dialog.result();
    };
    emit books.items()[0]->widget->clicked();
    EXPECT_EQ(
        ran, (QStringList{QStringLiteral("DialogKesvLibraryPageList"), QStringLiteral("DialogKesvLibraryPageDetail")}));
    EXPECT_EQ(books.result(), QDialog::Accepted);

    books.onRequestButtonClicked();
    EXPECT_EQ(browsed, QList<QUrl>{QUrl(QStringLiteral("https://site.example/request"))});
}

TEST_F(KesvLibraryTest, TheDataFolderOpensOnlyOnceItIsSet)
{
    Kesv::KesvLibraries libraries;
    DialogKesvLibraryBookList books(&libraries);
    EXPECT_TRUE(books.items().isEmpty());
    answerDialog = [this](QDialog& dialog) {
        // Casting to a reference throws if another kind of dialog is run, so a wrong dialog cannot
        // pass unnoticed.
        auto& settings = dynamic_cast<DialogKesvLibrarySettings&>(dialog);
        settings.path = libraryFolder();
        settings.accept();
        return settings.result();
    };
    // The first click asks for a folder and opens nothing, even once one was chosen.
    books.onOpenDataDirButtonClicked();
    EXPECT_EQ(ran, QStringList{QStringLiteral("DialogKesvLibrarySettings")});
    EXPECT_TRUE(openedFolders.isEmpty());
    EXPECT_EQ(DialogKesvLibrarySettings::modelFileDir(), libraryFolder());
    books.onOpenDataDirButtonClicked();
    EXPECT_EQ(openedFolders, QList<QUrl>{QUrl::fromLocalFile(libraryFolder())});
    // The second click found the stored folder and did not run the settings again.
    EXPECT_EQ(ran.size(), 1);
}

TEST_F(KesvLibraryTest, PicturesArriveAfterTheStartTickFittedIntoTheirBoxes)
{
    // Created before the dialog, whose start tick waits on this clock; no download begins until
    // startTick moves it.
    SteppedClock clock{0};
    // Banners are fitted into 480 x 100 and thumbnails to a width of 128, keeping proportions: 960
    // x 200 halves to 480 x 100, and 256 x 64 halves to 128 x 32.
    server.answer("/img/banner.png", FakeCloudServer::statusReply(200, "image/png", pngOf(960, 200)));
    server.answer("/img/thumb.png", FakeCloudServer::statusReply(200, "image/png", pngOf(256, 64)));
    server.answer("/img/broken.png", FakeCloudServer::statusReply(200, "image/png", "not a picture"));
    const QString base = server.baseUrl();
    // A single arg call fills every %1 in the text, so one base address serves all three pictures.
    const Kesv::KesvLibraryBook book = bookFrom(QStringLiteral(R"({"id":3,"title":"Basics",
        "bannerImage":{"url":"%1/img/banner.png"},"pages":[
        {"id":1,"thumbnailImage":{"url":"%1/img/thumb.png"}},{"id":2,"thumbnailImage":{"url":"%1/img/broken.png"}},
        {"id":3}]})")
                                                    .arg(base)
                                                    .toUtf8());
    DialogKesvLibraryPageList list(&book);
    // Nothing is asked while the dialog is being built.
    EXPECT_TRUE(server.requests.isEmpty());
    // Taken before any download starts. A copied pixmap keeps its cache key until it is changed,
    // so equal keys later mean the label was never given another picture.
    const QPixmap placeholder = list.items()[1]->label_thumbnail->pixmap();
    startTick(clock);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.label_headerImage->isHidden(); }, 10000));
    EXPECT_EQ(list.label_headerImage->pixmap().size(), QSize(480, 100));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return list.items()[0]->label_thumbnail->pixmap().size() == QSize(128, 32); }, 10000));
    // Three requests are the banner and two thumbnails. Waiting until no reply is alive makes sure
    // the broken body has been handled before the placeholder is compared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.size() == 3 && cloudRepliesAlive(list) == 0; }, 10000));
    // A body that is no picture keeps the placeholder; a page without a thumbnail asks for none.
    EXPECT_EQ(list.items()[1]->label_thumbnail->pixmap().cacheKey(), placeholder.cacheKey());
}

TEST_F(KesvLibraryTest, ClosingWhileDownloadsRunAbortsThemWithoutAReplyReachingTheDialog)
{
    SteppedClock clock{0};
    FakeCloudServer::TReply held = FakeCloudServer::statusReply(200, "image/png", pngOf(8, 8));
    // The server keeps such requests open instead of answering, so the downloads are certain to be
    // running when the dialogs go.
    held.hold = true;
    server.answer("/img/slow.png", held);
    const QString base = server.baseUrl();
    const Kesv::KesvLibraryBook book = bookFrom(QStringLiteral(R"({"id":3,"bannerImage":{"url":"%1/img/slow.png"},
        "pages":[{"id":1,"thumbnailImage":{"url":"%1/img/slow.png"}}]})")
                                                    .arg(base)
                                                    .toUtf8());
    // Held by pointers so that the test can destroy both dialogs at a chosen moment, in the middle
    // of their downloads.
    auto list = std::make_unique<DialogKesvLibraryPageList>(&book);
    const Kesv::KesvLibraryPage page =
        pageFrom(QStringLiteral(R"({"id":5,"thumbnailImage":{"url":"%1/img/slow.png"}})").arg(base).toUtf8());
    auto detail = std::make_unique<DialogKesvLibraryPageDetail>(&page);
    startTick(clock);
    // One for the list's banner, one for its row's thumbnail and one for the detail's thumbnail.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldCount() == 3; }, 10000));
    // Restarting a row's download drops the running one first.
    list->items()[0]->downloadThumbnail();
    // At least three, because the dropped connection may still be counted when its replacement
    // arrives.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldCount() >= 3; }, 10000));
    list.reset();
    detail.reset();
    // The downloads went with their dialogs: its connection is closed, so no answer can reach anything.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 0; }, 10000));
    EXPECT_EQ(server.releaseHeld(), 0);
    // Runs pending deleteLater calls now, so a deletion that still touched a destroyed dialog
    // would show up within this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(KesvLibraryTest, TheHomeLibraryButtonOpensTheBookListOnAFreshIndexAndHidesOnAccept)
{
    answerNoContests(server);
    server.answer(libraryPath, FakeCloudServer::envelopeReply("S000000", R"({"books":[{"id":3,"title":"Basics"}]})"));
    DialogNetwork home(folder.path() + QLatin1Char('/'));
    kesvLibraryHost().config = config.get();
    home.show();
    // Stays at -1 if no dialog was run, which sets that apart from a list with no rows.
    int rows = -1;
    answerDialog = [&rows](QDialog& dialog) {
        rows = int(dynamic_cast<DialogKesvLibraryBookList&>(dialog).items().size());
        return int(QDialog::Rejected);
    };
    home.onButtonKesvLibraryClicked();
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(home.isVisible());
    answerDialog = [](QDialog&) { return int(QDialog::Accepted); };
    home.onButtonKesvLibraryClicked();
    EXPECT_FALSE(home.isVisible());
    // A failed index opens no list; the wait dialog has shown the error.
    ran.clear();
    // The index is requested anew on each click: after two good answers this failure alone keeps
    // the list from opening.
    server.answer(libraryPath, FakeCloudServer::statusReply(500, "text/plain", "down"));
    home.onButtonKesvLibraryClicked();
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(KesvLibraryTest, TheUserMenuOpensTheSignedInPagesOfTheService)
{
    answerNoContests(server);
    server.answer("/auth-api/v1/open_web/",
                  FakeCloudServer::envelopeReply("S000000", R"({"url":"https://site.example/signed-in"})"));
    DialogNetwork home(folder.path() + QLatin1Char('/'));
    const std::pair<QAction*, const char*> actions[] = {
        {home.actMyPage, "profile_view"}, {home.actProfileEdit, "profile_edit"}, {home.actPreferences, "preferences"}};
    for (const auto& [action, location] : actions) {
        // Requests and addresses pile up over the actions, so both are cleared for the checks to
        // concern this one alone.
        server.requests.clear();
        browsed.clear();
        action->trigger();
        ASSERT_EQ(server.requests.size(), 1) << location;
        // The payload sits in an envelope, so the location is read from the "body" object inside
        // the request's JSON.
        EXPECT_EQ(QJsonDocument::fromJson(server.requests[0].body)
                      .object()
                      .value(QStringLiteral("body"))
                      .toObject()
                      .value(QStringLiteral("location"))
                      .toString(),
                  QLatin1String(location));
        EXPECT_EQ(browsed, QList<QUrl>{QUrl(QStringLiteral("https://site.example/signed-in"))}) << location;
    }
    // A signed-in address is opened only over an encrypted connection.
    server.answer("/auth-api/v1/open_web/",
                  FakeCloudServer::envelopeReply("S000000", R"({"url":"http://site.example/signed-in"})"));
    browsed.clear();
    home.actMyPage->trigger();
    EXPECT_TRUE(browsed.isEmpty());
}

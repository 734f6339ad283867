/*
 * Runs the update banner against a local fake server and checks how replies, refused addresses and
 * clicks change what the user sees. Each test starts with a new hidden banner and an ini file
 * whose address leads to that server. A test sets the server's answer first, then calls check(),
 * which blocks until the network manager reports the request finished. Tests that expect no
 * request call checkVersion() directly instead.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include "app/app_context.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/support/ui_test_application.h"
#include "ui/update/widget_update_notification.h"

namespace {

constexpr char updateReplyPath[] = "/download/carevision.json";

// The revision is pasted in unquoted, so the caller chooses its JSON type: "\"106\"" yields a
// string and "106" a number. Without withMacUrl the key is left out altogether, not sent empty.
QByteArray updateReplyBody(const QByteArray& revision, bool withMacUrl = true)
{
    return "{\"carevision\": " + revision
        + ", \"version\": \"33.0\", \"win_64_url\": \"https://a/64\", \"win_32_url\": \"https://a/32\""
        + (withMacUrl ? QByteArray(", \"mac_url\": \"https://a/mac\"") : QByteArray()) + "}";
}

// A 200 reply carrying the given update-check body.
FakeCloudServer::TReply updateReply(const QByteArray& revision, bool withMacUrl = true)
{
    FakeCloudServer::TReply reply;
    reply.body = updateReplyBody(revision, withMacUrl);
    return reply;
}

// Records the pages the banner asks the desktop to open in place of a browser.
class UpdatePageCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // QDesktopServices finds this slot by its name at run time, so renaming it breaks the handler
    // without a compile error.
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

// A banner over the local fake server, with Network.ini in the private data folder naming its address.
class UpdateNoticeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        banner = new WidgetUpdateNotification;
        const QString folder = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation).first()
            + QStringLiteral("/Kestrova/CloudLamora");
        QDir().mkpath(folder);
        iniPath = folder + QStringLiteral("/Network.ini");
        setAddress(server.baseUrl() + QLatin1String(updateReplyPath));
    }
    void TearDown() override
    {
        delete banner;
        QFile::remove(iniPath);
    }
    void setAddress(const QString& address)
    {
        // The settings object writes to disk when it is destroyed at the end of this function, so
        // the new address is in the file before the next check begins.
        QSettings file(iniPath, QSettings::IniFormat);
        file.setValue(QStringLiteral("endpoints/versionCheckUrl"), address);
    }
    // Runs one check and waits for its reply.
    void check()
    {
        // The spy must exist before the check starts, or a quick finish could be missed. A timeout
        // fails the test but returns only from this helper, not from the test body.
        QSignalSpy finished(banner->networkManager, &QNetworkAccessManager::finished);
        banner->checkVersion();
        ASSERT_TRUE(finished.wait(5000));
    }

    // Declared ahead of the server so that the application exists before that member is
    // constructed.
    QApplication& application = uiTestApplication();
    FakeCloudServer server;
    WidgetUpdateNotification* banner = nullptr;
    QString iniPath;
};

TEST_F(UpdateNoticeTest, StartsHiddenAndLoudWithTheTwoMessageLines)
{
    EXPECT_TRUE(banner->isHidden());
    EXPECT_FALSE(banner->isClosable());
    EXPECT_TRUE(banner->button_close->isHidden());
    const AppContext& context = AppContext::instance();
    EXPECT_EQ(banner->buttonOpenUploadPage->text(),
              context.messageText(9722) + QLatin1Char('\n') + context.messageText(9723));
    // Without this, two missing texts would still satisfy the comparison above.
    EXPECT_FALSE(context.messageText(9722).isEmpty());
}

TEST_F(UpdateNoticeTest, TheReplyDecidesWhetherTheBannerShows)
{
    struct Case {
        const char* name;
        FakeCloudServer::TReply reply;
        bool shown;
    };
    FakeCloudServer::TReply notFound;
    notFound.status = 404;
    // The same body with status 200 shows the banner, so only the status can make this case hide
    // it.
    notFound.body = updateReplyBody("\"107\"");
    FakeCloudServer::TReply outward;
    outward.raw = "HTTP/1.1 302 Found\r\nLocation: http://example.com/carevision.json\r\nContent-Length: 0\r\n\r\n";
    FakeCloudServer::TReply oversized;
    // Trailing spaces are legal JSON, so the 71680 bytes of padding leave the body valid and only
    // its size can get it rejected.
    oversized.body = updateReplyBody("\"107\"") + QByteArray(70 * 1024, ' ');
    FakeCloudServer::TReply html;
    html.contentType = "text/html";
    html.body = "<html>busy</html>";
    // Any revision text other than "106" counts as an update, older ones included. The number 106
    // also shows the banner, because it is not the text "106".
    const Case cases[] = {
        {"own revision", updateReply("\"106\""), false}, {"newer", updateReply("\"107\""), true},
        {"older", updateReply("\"105\""), true},         {"no mac_url", updateReply("\"107\"", false), false},
        {"number, not text", updateReply("106"), true},  {"not JSON", html, false},
        {"HTTP error with a body", notFound, false},     {"redirect away from this machine", outward, false},
        {"body past the cap", oversized, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start from the loud, visible look so that both ways are seen.
        banner->setClosable(false);
        banner->show();
        server.answer(updateReplyPath, c.reply);
        check();
        EXPECT_EQ(banner->isVisible(), c.shown);
        EXPECT_EQ(banner->isClosable(), c.shown);
        // isVisibleTo() ignores whether the banner itself is hidden, so a false here means the
        // cross was hidden in its own right.
        EXPECT_EQ(banner->button_close->isVisibleTo(banner), c.shown);
    }
}

TEST_F(UpdateNoticeTest, RefusedAddressesSendNothingAndLeaveTheBanner)
{
    server.answer(updateReplyPath, updateReply("\"107\""));
    banner->show();
    const QString refused[] = {
        QString(), QStringLiteral("::not a url"), QStringLiteral("ftp://127.0.0.1/carevision.json"),
        QStringLiteral("http://example.com/carevision.json"), QStringLiteral("file:///etc/passwd")};
    for (const QString& address : refused) {
        setAddress(address);
        // check() would not do here: with no request there is no finished signal, and it would
        // time out.
        banner->checkVersion();
        // A request would have been made at once: none was.
        EXPECT_TRUE(banner->findChildren<QNetworkReply*>().isEmpty()) << address.toStdString();
        EXPECT_TRUE(banner->isVisible()) << address.toStdString();
        EXPECT_FALSE(banner->isClosable());
    }
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(UpdateNoticeTest, AnUnreachableServerHidesTheBanner)
{
    // A new banner is already hidden, so it is shown first to make the hiding observable.
    banner->show();
    setAddress(QStringLiteral("http://127.0.0.1:1/carevision.json"));
    check();
    EXPECT_TRUE(banner->isHidden());
}

TEST_F(UpdateNoticeTest, ASecondCheckHandlesEachReplyOnce)
{
    server.answer(updateReplyPath, updateReply("\"107\""));
    check();
    check();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(server.requests.size(), 2);
}

TEST_F(UpdateNoticeTest, TheMessageOpensTheDownloadPageAndTheCrossHidesTheBanner)
{
    server.answer(updateReplyPath, updateReply("\"107\""));
    check();
    ASSERT_TRUE(banner->isVisible());
    UpdatePageCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QTest::mouseClick(banner->buttonOpenUploadPage, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // Asserted only after the handler is unset, since a failed assertion returns at once and would
    // leave the global handler registered for a destroyed catcher.
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first().scheme(), QStringLiteral("https"));
    EXPECT_EQ(catcher.opened.first().path(), QStringLiteral("/app-download/"));
    EXPECT_TRUE(banner->isVisible());
    QTest::mouseClick(banner->button_close, Qt::LeftButton);
    EXPECT_TRUE(banner->isHidden());
}

#include "test_widget_update_notification.moc"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/support/log_capture.h"
#include "tests/ui/home/home_test_support.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/home/dialog_network.h"
#include "ui/home/dialog_network_popular_works.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/login_manager.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/update/widget_update_notification.h"
#include "ui/versionupload/version_upload_manager.h"

TEST(DialogNetwork, ShowsTheLoggedOutStateAndReportsItsFirstHideOnce)
{
    cloudTestApplication();
    resetNetworkIni();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString data = folder.path() + QLatin1Char('/');
    FakeCloudServer server;
    pointServiceAt(server, folder.filePath(QStringLiteral("Network.ini")));
    answerNoContests(server);
    currentVisitorId() = QStringLiteral("visitor");
    LoginManager login;
    // A pending folder left open to others by an earlier run is made private too.
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("network_temp")));
    QFile::setPermissions(data + QStringLiteral("network_temp"), QFile::Permissions(0x7755));
    DialogNetwork dialog(data);
    dialog.setLoginManager(&login);
    EXPECT_TRUE(QDir(data + QStringLiteral("network_cache")).exists());
    EXPECT_TRUE(QDir(data + QStringLiteral("network_temp")).exists());
    // The pending uploads are the user's unpublished work.
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(data + QStringLiteral("network_temp")) & others, QFile::Permissions());
    EXPECT_EQ(networkTempDir(), data + QStringLiteral("network_temp/"));

    QSignalSpy recover(&dialog, &DialogNetwork::recoverAutoSaveRequested);
    QSignalSpy hidden(&dialog, &DialogNetwork::firstHiddenDialog);
    dialog.show();
    // No key: no check is sent, the login entries show and recovery may run at once, logged out.
    ASSERT_EQ(recover.count(), 1);
    EXPECT_FALSE(recover[0][0].toBool());
    login.profile(true);
    dialog.networkStatusToUi();
    EXPECT_TRUE(dialog.widgetLogin->isVisible());
    EXPECT_FALSE(dialog.widgetUserInfo->isVisible());
    EXPECT_TRUE(dialog.widgetUserArea->isVisible());
    EXPECT_EQ(dialog.labelUserName->text(), QStringLiteral("(Not logged in)"));
    EXPECT_TRUE(dialog.labelLoginStatus->text().isEmpty());
    EXPECT_FALSE(dialog.actLogout->isEnabled());

    dialog.networkStatus = DialogNetwork::LoggedOut;
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(hidden.count(), 1);
    EXPECT_EQ(hidden[0][0].value<DialogNetwork::NetworkStatus>(), DialogNetwork::LoggedOut);
    dialog.show();
    EXPECT_EQ(recover.count(), 1);
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(hidden.count(), 1);

    // A service that cannot be reached shows its own line, with the login entries hidden.
    login.loginState = LoginManager::Offline;
    dialog.networkStatusToUi();
    EXPECT_EQ(dialog.labelLoginStatus->text(), QStringLiteral("Services are stopped. Please try later."));
    EXPECT_FALSE(dialog.widgetLogin->isVisibleTo(&dialog));
    login.loginState = LoginManager::Rejected;
    dialog.networkStatusToUi();
    EXPECT_EQ(dialog.labelLoginStatus->text(), QStringLiteral("Login incorrect."));
    EXPECT_TRUE(dialog.widgetLogin->isVisibleTo(&dialog));
    // Nothing but the product site's feed was asked for.
    for (const FakeCloudServer::TRequest& request : server.requests)
        EXPECT_TRUE(request.path.endsWith("/feed/")) << request.path.constData();
    resetNetworkIni();
}

TEST(DialogNetwork, WithoutTheServiceItSaysSoAtAUsableSizeAndSendsNothing)
{
    cloudTestApplication();
    resetNetworkIni();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A fresh data folder: no Network.ini, the placeholder hosts; a stored key is kept and not checked.
    loadNetworkIni(folder.filePath(QStringLiteral("Network.ini")));
    currentApiKey() = QStringLiteral("stored-key");
    CloudBoxRecorder boxes;
    LoginManager login;
    DialogNetwork dialog(folder.path() + QLatin1Char('/'));
    dialog.setLoginManager(&login);
    dialog.show();
    login.profile(false);
    dialog.networkStatusToUi();
    EXPECT_EQ(login.loginState, LoginManager::Offline);
    EXPECT_EQ(currentApiKey(), QStringLiteral("stored-key"));
    EXPECT_TRUE(currentVisitorId().isEmpty());
    EXPECT_EQ(dialog.labelLoginStatus->text(),
              QStringLiteral("The cloud service is not configured. Cloud commands are not available."));
    EXPECT_FALSE(dialog.widgetLogin->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.widgetUserInfo->isVisibleTo(&dialog));
    EXPECT_GE(dialog.width(), 320);
    EXPECT_GE(dialog.height(), 100);
    EXPECT_TRUE(boxes.boxes.empty());
    dialog.reject();
    resetNetworkIni();
}

// The service is configured at a port nobody listens on. Opening the window fails both its requests (the
// contests and the popular works) with "Connection refused": the second fails while the first one's box
// is up, and adds no box of its own. The window is at least as wide as designed where the screen allows
// (its height then fits the empty contest area), in two columns, with every start action at least as
// large as its text needs.
TEST(DialogNetwork, AnUnreachableServiceGivesOneBoxAndEveryButtonKeepsItsSize)
{
    cloudTestApplication();
    resetNetworkIni();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        auto closed = std::make_unique<FakeCloudServer>();
        pointServiceAt(*closed, folder.filePath(QStringLiteral("Network.ini")));
    }
    QSettings config(folder.filePath(QStringLiteral("Config.ini")), QSettings::IniFormat);
    LogCapture log;
    std::vector<QString> boxes;
    const TCloudBoxRunner previous = setCloudBoxRunner([&boxes, &log](QMessageBox& box) {
        boxes.push_back(box.windowTitle() + QLatin1Char('|') + box.text());
        // The other request ends while this box is up: in a box of its own, or in the log.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return boxes.size() > 1 || log.contains(QStringLiteral("Cloud error already on screen")); }, 10000));
        return int(QMessageBox::Ok);
    });
    LoginManager login;
    {
        DialogNetwork dialog(folder.path() + QLatin1Char('/'));
        dialog.setLoginManager(&login);
        dialog.configSettings = &config;
        dialog.show();
        EXPECT_TRUE(QTest::qWaitFor([&boxes] { return !boxes.empty(); }, 10000));
        EXPECT_EQ(boxes, std::vector<QString>{QStringLiteral("HTTP-000001|Connection refused")});

        const QSize room = dialog.screen()->availableSize();
        EXPECT_GE(dialog.width(), std::min(1150, room.width()));
        const auto* left = dialog.findChild<QWidget*>(QStringLiteral("widget_leftContainer"));
        const auto* right = dialog.findChild<QWidget*>(QStringLiteral("widget_rightContainer"));
        ASSERT_TRUE(left && right);
        EXPECT_GE(left->width(), 200);
        EXPECT_LE(left->geometry().right(), right->geometry().left());
        const QList<QToolButton*> buttons =
            dialog.findChild<QWidget*>(QStringLiteral("widget_startActions"))->findChildren<QToolButton*>();
        ASSERT_FALSE(buttons.isEmpty());
        for (const QToolButton* button : buttons) {
            if (!button->isVisible())
                continue;
            EXPECT_GE(button->height(), button->sizeHint().height()) << button->objectName().toStdString();
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
        }
        dialog.reject();
    }
    setCloudBoxRunner(previous);
    resetNetworkIni();
}

TEST(CloudHelpers, TheTemporaryFolderIsPrivateAndNoEventIsSentUnconfigured)
{
    cloudTestApplication();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    cloudDataFolder().clear();
    EXPECT_TRUE(tempFolderPath().isEmpty());
    cloudDataFolder() = folder.path() + QLatin1Char('/');
    const QString temp = tempFolderPath();
    EXPECT_EQ(temp, folder.path() + QStringLiteral("/tmp/"));
    EXPECT_TRUE(QDir(temp).exists());
    EXPECT_EQ(QFile::permissions(temp) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    cloudDataFolder().clear();
    // Without a collector nothing is posted (the manager is not even asked).
    EXPECT_TRUE(analyticsCollectorUrl().isEmpty());
    postAnalyticsEvent(QStringLiteral("Application"), QStringLiteral("Launch"), QString());
}

TEST(DialogNetwork, OpensOnlyWebPagesAndMarksThemWhenAsked)
{
    cloudTestApplication();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    DialogNetwork dialog(folder.path() + QLatin1Char('/'));
    QStringList opened;
    const TExternalUrlOpener previous = setExternalUrlOpener([&opened](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    const struct {
        const char* url;
        bool marker;
        const char* result;
    } cases[] = {
        {"https://service.kestrova.invalid/page?a=1", true, "https://service.kestrova.invalid/page?a=1&kzp_PC"},
        // An item the address has keeps its value; a new marker is a bare key, also as the only item.
        {"https://service.kestrova.invalid/page?kzp_PC=7", true, "https://service.kestrova.invalid/page?kzp_PC=7"},
        {"https://service.kestrova.invalid/page", true, "https://service.kestrova.invalid/page?kzp_PC"},
        {"https://service.kestrova.invalid/page?q=a%26b", true, "https://service.kestrova.invalid/page?q=a%26b&kzp_PC"},
        {"https://service.kestrova.invalid/page?kzp_PC", false, "https://service.kestrova.invalid/page?kzp_PC"},
        {"http://www.kestrova.invalid/", false, "http://www.kestrova.invalid/"},
        {"HTTPS://www.kestrova.invalid/x", false, "https://www.kestrova.invalid/x"},
        {"file:///etc/passwd", false, nullptr},
        {"kestrovapaint://v1/local/artworks/_new/", true, nullptr},
        {"javascript:alert(1)", false, nullptr},
        {"", false, nullptr},
        {"", true, nullptr},
    };
    for (const auto& entry : cases) {
        opened.clear();
        const bool result = dialog.openUrl(QUrl(QString::fromLatin1(entry.url)), entry.marker);
        EXPECT_EQ(result, entry.result != nullptr) << entry.url;
        if (entry.result) {
            ASSERT_EQ(opened.size(), 1) << entry.url;
            EXPECT_EQ(opened[0], QString::fromLatin1(entry.result));
        } else {
            EXPECT_TRUE(opened.isEmpty()) << entry.url;
        }
    }
    // The user's page opens from the name or the picture only for a signed-in user with a page.
    opened.clear();
    Kesv::authUser() = Kesv::AuthUser();
    dialog.labelUserName->click();
    Kesv::authUser().importFromJson(QJsonObject{
        {QStringLiteral("id"), 4}, {QStringLiteral("url"), QStringLiteral("https://service.kestrova.invalid/u/4")}});
    dialog.labelUserIcon->click();
    Kesv::authUser().importFromJson(
        QJsonObject{{QStringLiteral("id"), 4}, {QStringLiteral("url"), QStringLiteral("file:///etc/passwd")}});
    dialog.labelUserName->click();
    Kesv::authUser() = Kesv::AuthUser();
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://service.kestrova.invalid/u/4")});
    setExternalUrlOpener(previous);
}

// The form as the user first sees it: two columns side by side in a window of the form's size, the narrow
// one of start actions on the left, the news on the right with the update notice at its top.
TEST(DialogNetwork, TheFormStandsInTwoColumnsAtItsSize)
{
    cloudTestApplication();
    resetNetworkIni();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FakeCloudServer server;
    pointServiceAt(server, folder.filePath(QStringLiteral("Network.ini")));
    answerNoContests(server);
    currentVisitorId() = QStringLiteral("visitor");
    LoginManager login;
    DialogNetwork dialog(folder.path() + QLatin1Char('/'));
    dialog.setLoginManager(&login);
    EXPECT_FALSE(dialog.isModal());
    // The form asks 1150 x 887; its fixed pictures (two how-to columns of 315 beside the 360 panel) need more
    // width, which the layout's minimum gives.
    const QSize size = dialog.size();
    EXPECT_EQ(size.height(), 887);
    EXPECT_EQ(size.width(), std::max(1150, dialog.minimumSizeHint().width()));
    dialog.show();
    EXPECT_EQ(dialog.size(), size);

    auto* left = dialog.findChild<QWidget*>(QStringLiteral("widget_leftContainer"));
    auto* right = dialog.findChild<QWidget*>(QStringLiteral("widget_rightContainer"));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const auto inDialog = [&dialog](const QWidget* widget) {
        return QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
    };
    const QRect leftBox = inDialog(left);
    const QRect rightBox = inDialog(right);
    EXPECT_LT(leftBox.right(), rightBox.left());
    EXPECT_GE(leftBox.width(), 200);
    EXPECT_GT(rightBox.width(), 2 * leftBox.width());
    // Side by side from the top: both columns start on the same line.
    EXPECT_EQ(leftBox.top(), rightBox.top());

    const struct {
        const char* name;
        const QWidget* column;
    } placed[] = {
        {"widget_userArea", left},   {"button_actNewIllustration", left},  {"button_applyContest", left},
        {"comboBox_language", left}, {"widget_updateNotification", right}, {"button_tips", right},
        {"button_howTo1", right},    {"button_popularWorks", right},       {"button_contest1", right},
    };
    for (const auto& entry : placed) {
        SCOPED_TRACE(entry.name);
        auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(entry.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(entry.column->isAncestorOf(widget));
    }
    // No update check is started: the notice stays hidden until one says otherwise.
    EXPECT_FALSE(dialog.widgetUpdateNotification->isVisible());
    // The how-to grid beside the popular works, the contest banner under them.
    const QRect howTo = inDialog(dialog.howToUseButtons.first());
    const QRect works = inDialog(dialog.buttonPopularWorks);
    EXPECT_LT(inDialog(dialog.howToUseButtons[1]).right(), works.left());
    EXPECT_EQ(howTo.size(), QSize(315, 177));
    EXPECT_EQ(works.size(), QSize(360, 360));
    EXPECT_GT(inDialog(dialog.contestButtons.first()).top(), works.bottom());
    // Every start action shows its picture.
    for (const char* name : {"button_actNewIllustration", "button_actOpenRecent", "button_envSetting"})
        EXPECT_FALSE(dialog.findChild<QToolButton*>(QString::fromLatin1(name))->icon().isNull()) << name;

    // Narrowing the window keeps the left column at its minimum and the status line within it.
    dialog.resize(400, 600);
    EXPECT_GE(left->width(), 200);
    EXPECT_LE(dialog.labelLoginStatus->width(), 200);
    EXPECT_EQ(dialog.buttonPopularWorks->size(), QSize(360, 360));
    currentVisitorId().clear();
}

TEST(DialogNetwork, TitleIsTheCloudServiceNameInTheUserLanguage)
{
    // The title names the service, not the command that opens the network panel; the two read alike in
    // English only.
    cloudTestApplication();
    resetNetworkIni();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    AppContext& context = AppContext::instance();
    const LanguageKind previous = context.language();
    const bool translated = context.isTranslationEnabled();
    context.setTranslationEnabled(true);
    for (auto [code, title] : {std::pair{"de", "Kestrova-Clouddienst"}, std::pair{"en", "Kestrova Cloud Service"}}) {
        SCOPED_TRACE(code);
        context.applyLanguage(languageKindOfCode(code));
        DialogNetwork dialog(folder.path() + QLatin1Char('/'));
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(title));
    }
    context.applyLanguage(previous);
    context.setTranslationEnabled(translated);
}

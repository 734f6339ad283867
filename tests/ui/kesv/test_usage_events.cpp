/*
 * Posts analytics events to a fake collector and checks the form they carry, the ids and language
 * in it, and the conditions under which none is sent. The collector's address goes through a
 * Network.ini written to the test's folder and loaded from there, so the settings code runs as
 * well. Visitor id, on switch and language outlive a test, so they are put back: the id in
 * TearDown, the others by the tests that change them.
 */
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QUrlQuery>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/cloud_helpers.h"

namespace {

// Trad. Chinese in the language table.
constexpr LanguageKind traditionalChinese = 3;

// Qt makes a reply a child of its manager as soon as the request starts, so a post shows up here
// at once, without waiting for the network.
qsizetype eventsUnderWay()
{
    return analyticsNetworkManager()->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly).size();
}

} // namespace

class UsageEventsTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        server.answer("/collect", FakeCloudServer::statusReply(200, "image/gif", "GIF89a"));
        pointCollectorAt(server.baseUrl() + QStringLiteral("/collect"));
    }
    void TearDown() override
    {
        currentVisitorId().clear();
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }
    void pointCollectorAt(const QString& url)
    {
        const QString ini = folder.filePath(QStringLiteral("Network.ini"));
        {
            // The inner block matters: QSettings writes its file at the latest when destroyed, and
            // that must happen before loadNetworkIni reads it.
            QSettings file(ini, QSettings::IniFormat);
            file.setValue(QStringLiteral("endpoints/analyticsCollector"), url);
        }
        loadNetworkIni(ini);
    }
    // The hits the collector received, waiting until count came.
    QList<QList<QPair<QString, QString>>> hits(int count)
    {
        // The caller compares the hits with what it expected, so a short count fails there.
        static_cast<void>(QTest::qWaitFor([this, count] { return server.requests.size() >= count; }, 5000));
        QList<QList<QPair<QString, QString>>> result;
        for (const FakeCloudServer::TRequest& request : server.requests) {
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(request.headers.value("content-type"), "application/x-www-form-urlencoded");
            result.append(QUrlQuery(QString::fromUtf8(request.body)).queryItems(QUrl::FullyDecoded));
        }
        return result;
    }
};

TEST_F(UsageEventsTest, AHitCarriesItsItemsInOrderWithNotSetForMissingNames)
{
    postAnalyticsEvent(QString(), QString(), QString());
    postAnalyticsEvent(QStringLiteral("DialogHome"), QStringLiteral("onButtonClicked"),
                       QStringLiteral("https://site.example/a b"));
    const auto received = hits(2);
    ASSERT_EQ(received.size(), 2);
    // Without a visitor id, cid is a UUID in braces with lower-case hex digits, made anew for each
    // hit, while uid stays empty.
    const QRegularExpression braced(
        QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
    QStringList clients;
    for (const auto& items : received) {
        QStringList keys;
        for (const auto& item : items)
            keys << item.first;
        // The order is checked before the values go into a hash, which loses it. It also fixes
        // places 5, 6 and 7 as ec, ea and el for the checks further down.
        EXPECT_EQ(keys,
                  QStringList(
                      {"v", "tid", "cid", "uid", "t", "ec", "ea", "el", "ul", "an", "av", "cd1", "cd2", "cd3", "cd4"}));
        QHash<QString, QString> values;
        for (const auto& item : items)
            values.insert(item.first, item.second);
        EXPECT_EQ(values["v"], "1");
        EXPECT_TRUE(braced.match(values["cid"]).hasMatch()) << values["cid"].toStdString();
        EXPECT_EQ(values["uid"], "");
        EXPECT_EQ(values["t"], "event");
        EXPECT_EQ(values["an"], "Kestrova Redud");
        EXPECT_EQ(values["av"], "32.4");
        EXPECT_EQ(values["cd1"], "Not logged in");
        EXPECT_EQ(values["cd2"], userAgent());
        EXPECT_EQ(values["cd3"], "1137");
        EXPECT_EQ(values["cd4"], "2025.07");
        clients << values["cid"];
    }
    EXPECT_NE(clients[0], clients[1]);
    // ec and ea left empty are sent as "not set", but an empty el stays empty.
    EXPECT_EQ(received[0][5].second, "not set");
    EXPECT_EQ(received[0][6].second, "not set");
    EXPECT_EQ(received[0][7].second, "");
    EXPECT_EQ(received[1][5].second, "DialogHome");
    EXPECT_EQ(received[1][7].second, "https://site.example/a b");
    // Spaces travel as %20, never as "+".
    EXPECT_FALSE(server.requests[1].body.contains('+'));
}

TEST_F(UsageEventsTest, TheVisitorIdIsBothClientAndUserAndTheLanguageFollowsTheUi)
{
    const LanguageKind kept = AppContext::instance().language();
    currentVisitorId() = QStringLiteral("visitor-7");
    AppContext::instance().applyLanguage(traditionalChinese);
    // The form is built without posting it. It takes the language at this moment, so the old one
    // can be put back before the checks.
    const QUrlQuery form = analyticsEventForm(QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("l"));
    AppContext::instance().applyLanguage(kept);
    EXPECT_EQ(form.queryItemValue(QStringLiteral("cid")), "visitor-7");
    EXPECT_EQ(form.queryItemValue(QStringLiteral("uid")), "visitor-7");
    EXPECT_EQ(form.queryItemValue(QStringLiteral("ul")), "zh_Hant");
}

TEST_F(UsageEventsTest, NothingIsSentWhenTurnedOffOrWithoutASafeCollector)
{
    const struct {
        const char* name;
        QString collector;
        bool enabled;
    } cases[] = {
        {"turned off", server.baseUrl() + QStringLiteral("/collect"), false},
        {"placeholder", QStringLiteral("https://analytics.kestrova.invalid/collect"), true},
        {"plain http elsewhere", QStringLiteral("http://collector.example/collect"), true},
        {"not a web address", QStringLiteral("file:///tmp/collect"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading the settings can also set the on switch, so the row's own value must be written
        // after this line.
        pointCollectorAt(c.collector);
        usageEventsEnabled() = c.enabled;
        const qsizetype before = eventsUnderWay();
        postAnalyticsEvent(QStringLiteral("c"), QStringLiteral("a"), QString());
        EXPECT_EQ(eventsUnderWay(), before);
    }
    usageEventsEnabled() = true;
    // Tells something about the first row alone, the one whose address is the fake server; the
    // other rows rest on the count of replies under way.
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(UsageEventsTest, TheOffSwitchIsReadFromAndWrittenToTheNetworkSettings)
{
    const QString ini = folder.filePath(QStringLiteral("Network.ini"));
    usageEventsEnabled() = false;
    ASSERT_TRUE(saveNetworkIni(ini));
    // Turned on again in memory, so that the false found after loading can only have come from the
    // file.
    usageEventsEnabled() = true;
    loadNetworkIni(ini);
    EXPECT_FALSE(usageEventsEnabled());
    // A reset turns events back on, which also leaves the switch on for the tests that follow.
    resetNetworkIni();
    EXPECT_TRUE(usageEventsEnabled());
}

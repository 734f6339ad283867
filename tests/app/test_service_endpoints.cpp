#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>

#include "app/service_endpoints.h"

namespace {

class NetworkSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetNetworkIni();
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("Network.ini"));
    }
    void TearDown() override { resetNetworkIni(); }

    QTemporaryDir folder;
    QString path;
};

TEST_F(NetworkSettingsTest, NothingIsSetBeforeTheFileIsRead)
{
    for (const TServiceEndpoint& endpoint : urlEndpoints())
        EXPECT_TRUE(endpointUrl(QString::fromLatin1(endpoint.key)).isEmpty()) << endpoint.key;
    EXPECT_TRUE(apiBaseUrl(ApiFamily::drive).isEmpty());
    EXPECT_TRUE(currentApiKey().isEmpty());
}

TEST_F(NetworkSettingsTest, AnEmptyPathSetsOnlyTheUrlEndpoints)
{
    currentApiKey() = QStringLiteral("kept");
    loadNetworkIni(QString());
    for (const TServiceEndpoint& endpoint : urlEndpoints())
        EXPECT_EQ(endpointUrl(QString::fromLatin1(endpoint.key)), defaultEndpointUrl(endpoint)) << endpoint.key;
    EXPECT_TRUE(apiBaseUrl(ApiFamily::auth).isEmpty());
    EXPECT_EQ(currentApiKey(), QStringLiteral("kept"));
}

TEST_F(NetworkSettingsTest, AMissingFileGivesTheDefaultsAndSavingWritesNoEndpoint)
{
    loadNetworkIni(path);
    EXPECT_EQ(urlEndpoints().size(), 12u);
    EXPECT_EQ(apiEndpoints().size(), 8u);
    for (const TServiceEndpoint& endpoint : urlEndpoints())
        EXPECT_EQ(endpointUrl(QString::fromLatin1(endpoint.key)), defaultEndpointUrl(endpoint)) << endpoint.key;
    EXPECT_TRUE(apiBaseUrl(ApiFamily::auth).toString().endsWith(QStringLiteral("/auth-api/v1/")));
    EXPECT_TRUE(apiBaseUrl(ApiFamily::account).toString().endsWith(QStringLiteral("/account-api/v1/")));
    EXPECT_TRUE(endpointUrl(QStringLiteral("endpoints/splash")).endsWith(QStringLiteral("/appsplash/cloudlamora/")));

    currentApiKey() = QStringLiteral("secret-token");
    currentVisitorId() = QStringLiteral("visitor-7");
    ASSERT_TRUE(saveNetworkIni(path));
    const QSettings written(path, QSettings::IniFormat);
    QStringList keys = written.allKeys();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("network/api_token"), QStringLiteral("network/visitor_id")}));
    // It holds the API key: the user's eyes only.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".new")));

    resetNetworkIni();
    loadNetworkIni(path);
    EXPECT_EQ(currentApiKey(), QStringLiteral("secret-token"));
    EXPECT_EQ(currentVisitorId(), QStringLiteral("visitor-7"));
}

TEST_F(NetworkSettingsTest, ChangedEndpointsAreKeptUnlessTheyAreUnsafe)
{
    {
        QSettings file(path, QSettings::IniFormat);
        file.setValue(QStringLiteral("endpoints/splash"), QStringLiteral("https://other.example/splash/"));
        file.setValue(QStringLiteral("endpoints/drive_api"), QStringLiteral("http://127.0.0.1:8123/drive/"));
        file.setValue(QStringLiteral("endpoints/auth_api"), QStringLiteral("http://evil.example/auth/"));
        file.setValue(QStringLiteral("endpoints/kesvUrl"), QStringLiteral("file:///etc/passwd"));
        file.setValue(QStringLiteral("endpoints/ads"), QStringLiteral("not a url"));
    }
    loadNetworkIni(path);
    EXPECT_EQ(endpointUrl(QStringLiteral("endpoints/splash")), QStringLiteral("https://other.example/splash/"));
    EXPECT_EQ(apiBaseUrl(ApiFamily::drive), QUrl(QStringLiteral("http://127.0.0.1:8123/drive/")));
    EXPECT_EQ(apiBaseUrl(ApiFamily::auth).scheme(), QStringLiteral("https"));
    EXPECT_EQ(endpointUrl(QStringLiteral("endpoints/kesvUrl")), defaultEndpointUrl(urlEndpoints()[6]));
    EXPECT_EQ(endpointUrl(QStringLiteral("endpoints/ads")), defaultEndpointUrl(urlEndpoints()[1]));

    ASSERT_TRUE(saveNetworkIni(path));
    const QSettings written(path, QSettings::IniFormat);
    EXPECT_EQ(written.value(QStringLiteral("endpoints/splash")).toString(), QStringLiteral("https://other.example/splash/"));
    EXPECT_EQ(written.value(QStringLiteral("endpoints/drive_api")).toString(),
              QStringLiteral("http://127.0.0.1:8123/drive/"));
    EXPECT_FALSE(written.contains(QStringLiteral("endpoints/auth_api")));
    EXPECT_FALSE(written.contains(QStringLiteral("endpoints/kesvUrl")));
}

TEST(ServiceUrls, OnlyHttpsOrPlainHttpToThisMachine)
{
    struct TCase {
        const char* url;
        bool accepted;
    };
    const TCase cases[] = {
        {"https://service.example/api/", true}, {"HTTPS://service.example/", true},
        {"http://localhost:8080/", true},       {"http://127.0.0.1/", true},
        {"http://127.10.0.5:99/x", true},        {"http://[::1]:8080/", true},
        {"http://service.example/", false},     {"http://128.0.0.1/", false},
        {"http://127.0.0.1.example/", false},   {"ftp://service.example/", false},
        {"file:///tmp/x", false},                {"", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(isAcceptedServiceUrl(QUrl(QString::fromLatin1(c.url))), c.accepted) << c.url;
}

TEST(ServiceIdentity, UserAgentNamesProgramVersionAndSystem)
{
    const QString expected = QStringLiteral("KestrovaRedudPro(64bit)/32.4r106 (") + QSysInfo::prettyProductName() +
                             QStringLiteral(")");
    EXPECT_EQ(userAgent(), expected);
    EXPECT_EQ(userAgentHeader(), QStringLiteral("Mozilla/5.0/") + expected);
}

TEST_F(NetworkSettingsTest, TheApplicationKeyIsASettingWithTheAccountDefault)
{
    // Before and without the setting the account's key is in force; it has the service's form.
    EXPECT_EQ(appKey(), defaultAppKey());
    EXPECT_EQ(defaultAppKey().size(), 29);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$")).match(defaultAppKey()).hasMatch());
    loadNetworkIni(path);
    EXPECT_EQ(appKey(), defaultAppKey());
    ASSERT_TRUE(saveNetworkIni(path));
    EXPECT_FALSE(QSettings(path, QSettings::IniFormat).contains(QStringLiteral("network/app_key")));

    const struct {
        const char* stored;
        bool taken;
    } cases[] = {{"Another_Key_42", true}, {"with space", false}, {"semi;colon", false}, {"", false}};
    for (const auto& entry : cases) {
        {
            QSettings file(path, QSettings::IniFormat);
            file.setValue(QStringLiteral("network/app_key"), QString::fromLatin1(entry.stored));
        }
        loadNetworkIni(path);
        EXPECT_EQ(appKey(), entry.taken ? QString::fromLatin1(entry.stored) : defaultAppKey()) << entry.stored;
    }
    // A configured key survives a save and load; the default is never written.
    QSettings(path, QSettings::IniFormat).setValue(QStringLiteral("network/app_key"), QStringLiteral("Own_Key"));
    loadNetworkIni(path);
    ASSERT_TRUE(saveNetworkIni(path));
    resetNetworkIni();
    loadNetworkIni(path);
    EXPECT_EQ(appKey(), QStringLiteral("Own_Key"));
}

TEST_F(NetworkSettingsTest, TheServiceIsConfiguredOnlyWhenTheFileNamesARealHost)
{
    const struct {
        const char* url;
        bool placeholder;
    } cases[] = {
        {"", true},
        {"https://service.kestrova.invalid/auth-api/v1/", true},
        {"https://SERVICE.Kestrova.INVALID/", true},
        {"https://invalid/", true},
        {"https://invalid.example.com/", false},
        {"https://service.example.com/auth-api/v1/", false},
        {"http://127.0.0.1:8080/auth-api/v1/", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isPlaceholderServiceUrl(QUrl(QString::fromLatin1(c.url))), c.placeholder) << c.url;

    // Nothing read, and a fresh data folder's missing file: the placeholders.
    EXPECT_FALSE(isServiceConfigured());
    loadNetworkIni(path);
    EXPECT_FALSE(isServiceConfigured());
    {
        QSettings file(path, QSettings::IniFormat);
        file.setValue(QStringLiteral("endpoints/auth_api"), QStringLiteral("https://service.example.com/auth-api/v1/"));
    }
    loadNetworkIni(path);
    EXPECT_TRUE(isServiceConfigured());
}

} // namespace

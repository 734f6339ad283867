/*
 * Tests the network settings: service addresses, API key, visitor id and application key, which
 * live in process-wide state and are exchanged with an INI file. The usual path is reset, load,
 * query through the accessors, save, then reset and load again to prove that the values came from
 * the file. Addresses are kept as the user wrote them and judged separately, by
 * isAcceptedServiceUrl, isPlaceholderServiceUrl and isServiceConfigured. Further tests cover
 * malformed files and the user agent text.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>

#include "app/service_endpoints.h"

namespace {

// Gives each test a temporary folder and a path for the INI file. The file does not exist until a
// test writes or saves it.
class NetworkSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings outlive a test because they are global, so they are cleared before and
        // after it; otherwise the key of one test would be visible in the next.
        resetNetworkIni();
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("Network.ini"));
    }
    void TearDown() override { resetNetworkIni(); }

    QTemporaryDir folder;
    QString path;
};

// Before any load, even the defaults are absent: an accessor returns an empty value, not the
// default address.
TEST_F(NetworkSettingsTest, NothingIsSetBeforeTheFileIsRead)
{
    for (const TServiceEndpoint& endpoint : urlEndpoints())
        EXPECT_TRUE(endpointUrl(QString::fromLatin1(endpoint.key)).isEmpty()) << endpoint.key;
    EXPECT_TRUE(apiBaseUrl(ApiFamily::drive).isEmpty());
    EXPECT_TRUE(currentApiKey().isEmpty());
}

TEST_F(NetworkSettingsTest, AnEmptyPathSetsOnlyTheUrlEndpoints)
{
    // The accessor returns a reference, so a value can be assigned through it. The marker text
    // shows below that loading with an empty path leaves the key alone.
    currentApiKey() = QStringLiteral("kept");
    loadNetworkIni(QString());
    for (const TServiceEndpoint& endpoint : urlEndpoints())
        EXPECT_EQ(endpointUrl(QString::fromLatin1(endpoint.key)), defaultEndpointUrl(endpoint)) << endpoint.key;
    // The API bases are not filled by an empty path, unlike the URL endpoints; compare the next
    // test, where a path to a missing file fills both.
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
    // Only the path part is compared, so the default host can change without touching this test.
    EXPECT_TRUE(apiBaseUrl(ApiFamily::auth).toString().endsWith(QStringLiteral("/auth-api/v1/")));
    EXPECT_TRUE(apiBaseUrl(ApiFamily::account).toString().endsWith(QStringLiteral("/account-api/v1/")));
    EXPECT_TRUE(endpointUrl(QStringLiteral("endpoints/splash")).endsWith(QStringLiteral("/appsplash/cloudlamora/")));

    currentApiKey() = QStringLiteral("secret-token");
    currentVisitorId() = QStringLiteral("visitor-7");
    ASSERT_TRUE(saveNetworkIni(path));
    const QSettings written(path, QSettings::IniFormat);
    // Sorted before comparing, so that the check does not depend on the order in which QSettings
    // lists the keys.
    QStringList keys = written.allKeys();
    keys.sort();
    // Endpoints that hold their defaults are left out of the file, so a later change of a default
    // reaches users who never set an address.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("network/api_token"), QStringLiteral("network/visitor_id")}));
    // It holds the API key: the user's eyes only.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // No file with the added ".new" may remain next to the settings once saving has succeeded.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".new")));

    // Clears the memory first, so the two values below can only come from the file.
    resetNetworkIni();
    loadNetworkIni(path);
    EXPECT_EQ(currentApiKey(), QStringLiteral("secret-token"));
    EXPECT_EQ(currentVisitorId(), QStringLiteral("visitor-7"));
}

// The user's text stays as written, an unsafe, empty or non-URL one included, and is written back; the
// address is refused where it is used, so an unsafe API base leaves the service unconfigured.
TEST_F(NetworkSettingsTest, TheUsersEndpointTextsAreKeptAndRefusedOnlyWhereUsed)
{
    // A mix of usable, refused, malformed and empty texts. All of them have to survive loading and
    // saving unchanged.
    const struct {
        const char* key;
        const char* text;
    } written[] = {
        {"endpoints/splash", "https://other.example/splash/"},
        {"endpoints/drive_api", "http://127.0.0.1:8123/drive/"},
        {"endpoints/auth_api", "http://evil.example/auth/"},
        {"endpoints/kesvUrl", "file:///etc/passwd"},
        {"endpoints/ads", "not a url"},
        {"endpoints/loginForm", ""},
        {"endpoints/text_api", ""},
    };
    {
        // The block matters: the destructor of QSettings writes pending changes, so the file is
        // complete before it is loaded below.
        QSettings file(path, QSettings::IniFormat);
        for (const auto& entry : written)
            file.setValue(QString::fromLatin1(entry.key), QString::fromLatin1(entry.text));
    }
    // Each save is the input of the next load, so a text that is altered or escaped once more per
    // cycle would show by the second round.
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        resetNetworkIni();
        loadNetworkIni(path);
        EXPECT_EQ(endpointUrl(QStringLiteral("endpoints/splash")), QStringLiteral("https://other.example/splash/"));
        EXPECT_EQ(endpointUrl(QStringLiteral("endpoints/kesvUrl")), QStringLiteral("file:///etc/passwd"));
        EXPECT_EQ(endpointUrl(QStringLiteral("endpoints/ads")), QStringLiteral("not a url"));
        // An empty text in the file counts as set and does not bring back the default; the same
        // holds for the text API base below.
        EXPECT_EQ(endpointUrl(QStringLiteral("endpoints/loginForm")), QString());
        EXPECT_EQ(apiBaseUrl(ApiFamily::drive), QUrl(QStringLiteral("http://127.0.0.1:8123/drive/")));
        // The base is returned although it is plain http to another host; the refusal shows only
        // in isServiceConfigured.
        EXPECT_EQ(apiBaseUrl(ApiFamily::auth), QUrl(QStringLiteral("http://evil.example/auth/")));
        EXPECT_TRUE(apiBaseUrl(ApiFamily::text).isEmpty());
        // Plain http to another host is no service to use.
        EXPECT_FALSE(isServiceConfigured());
        ASSERT_TRUE(saveNetworkIni(path));
        const QSettings file(path, QSettings::IniFormat);
        for (const auto& entry : written) {
            ASSERT_TRUE(file.contains(QString::fromLatin1(entry.key))) << entry.key;
            EXPECT_EQ(file.value(QString::fromLatin1(entry.key)).toString(), QString::fromLatin1(entry.text))
                << entry.key;
        }
        // Endpoints the user never wrote stay out of the file even after they were loaded with
        // defaults.
        EXPECT_FALSE(file.contains(QStringLiteral("endpoints/material_api")));
        EXPECT_FALSE(file.contains(QStringLiteral("endpoints/versionCheckUrl")));
    }
    // Asking for a base that was never loaded writes nothing for it.
    resetNetworkIni();
    // Merely reading a base must not create an entry that the following save would write out.
    EXPECT_TRUE(apiBaseUrl(ApiFamily::auth).isEmpty());
    EXPECT_FALSE(isServiceConfigured());
    ASSERT_TRUE(saveNetworkIni(path));
    QStringList keys = QSettings(path, QSettings::IniFormat).allKeys();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("network/api_token"), QStringLiteral("network/visitor_id")}));
}

// Whatever the file holds, loading gives texts and saving writes a file that loads to the same values.
TEST_F(NetworkSettingsTest, MalformedFilesLoadWithoutLossAndSurviveARoundTrip)
{
    QByteArray binary;
    // 131 is odd, so each run of 256 bytes contains every byte value once, NUL and line breaks
    // included: 7, 138, 13 and so on. The pattern repeats 16 times.
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 131 + 7) & 0xff));
    // 10 << 20 is 10,485,760, so the address is a little longer than 10 MB.
    const QByteArray longValue = "[endpoints]\nsplash=https://other.example/" + QByteArray(10 << 20, 'a') + "\n";
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"binary", binary},
        {"cut inside a group name", "[network]\napi_token=key-1\n[endpo"},
        {"cut inside a value", "[network]\nvisitor_id=visitor-2\n[endpoints]\nsplash=https://x.example/sp"},
        {"a 10 MB value", longValue},
        {"a list where a text belongs", "[endpoints]\nads=a, b, c\nauth_api=https://a.example/, x\n"},
        {"a non-URL endpoint", "[endpoints]\nkesvUrl=::: not a url :::\ndrive_api=%zz\n"},
    };
    for (const auto& entry : files) {
        SCOPED_TRACE(entry.name);
        {
            QFile file(path);
            // Truncating removes what the previous round saved; a shorter entry would otherwise
            // keep the tail of the old file.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(entry.bytes);
        }
        resetNetworkIni();
        loadNetworkIni(path);
        // Collects what the first load made of the file. The test does not say which texts a
        // damaged file should give, only that they are stable.
        QStringList first;
        for (const TServiceEndpoint& endpoint : urlEndpoints())
            first << endpointUrl(QString::fromLatin1(endpoint.key));
        // The families are numbered from 1, so the loop runs up to and including the size, 1 to 8.
        for (std::size_t family = 1; family <= apiEndpoints().size(); ++family)
            first << apiBaseUrl(ApiFamily(family)).toString();
        first << currentApiKey() << currentVisitorId();
        ASSERT_TRUE(saveNetworkIni(path));
        resetNetworkIni();
        loadNetworkIni(path);
        QStringList second;
        for (const TServiceEndpoint& endpoint : urlEndpoints())
            second << endpointUrl(QString::fromLatin1(endpoint.key));
        for (std::size_t family = 1; family <= apiEndpoints().size(); ++family)
            second << apiBaseUrl(ApiFamily(family)).toString();
        second << currentApiKey() << currentVisitorId();
        // Both lists are filled in the same order, so a difference points to the value that saving
        // or loading has changed.
        EXPECT_EQ(first, second);
    }
    // The list the INI reader makes of unquoted commas comes back as its text.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // QSettings reads an unquoted comma as a list separator and yields two items here; the
        // loader has to join them again with the comma and the blank.
        file.write("[endpoints]\nads=https://a.example/?x=1, 2\n");
    }
    loadNetworkIni(path);
    EXPECT_EQ(endpointUrl(QStringLiteral("endpoints/ads")), QStringLiteral("https://a.example/?x=1, 2"));
}

TEST(ServiceUrls, OnlyHttpsOrPlainHttpToThisMachine)
{
    struct TCase {
        const char* url;
        bool accepted;
    };
    const TCase cases[] = {
        {"https://service.example/api/", true},
        {"HTTPS://service.example/", true},
        {"http://localhost:8080/", true},
        {"http://127.0.0.1/", true},
        {"http://127.10.0.5:99/x", true},
        {"http://[::1]:8080/", true},
        {"http://service.example/", false},
        {"http://128.0.0.1/", false},
        {"http://127.0.0.1.example/", false},
        {"ftp://service.example/", false},
        {"file:///tmp/x", false},
        {"", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(isAcceptedServiceUrl(QUrl(QString::fromLatin1(c.url))), c.accepted) << c.url;
}

TEST(ServiceIdentity, UserAgentNamesProgramVersionAndSystem)
{
    // The system name differs between machines, so it is taken from QSysInfo at run time and not
    // written as a literal.
    const QString expected =
        QStringLiteral("KestrovaRedudPro(64bit)/32.4r106 (") + QSysInfo::prettyProductName() + QStringLiteral(")");
    EXPECT_EQ(userAgent(), expected);
    // The header value is the user agent with a fixed prefix, so the two have to change together.
    EXPECT_EQ(userAgentHeader(), QStringLiteral("Mozilla/5.0/") + expected);
}

TEST_F(NetworkSettingsTest, TheApplicationKeyIsASettingWithTheAccountDefault)
{
    // Before and without the setting the account's key is in force; it has the service's form.
    EXPECT_EQ(appKey(), defaultAppKey());
    EXPECT_EQ(defaultAppKey().size(), 29);
    // The anchors make the pattern cover the whole key, so a single blank or punctuation mark
    // anywhere would fail.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$")).match(defaultAppKey()).hasMatch());
    loadNetworkIni(path);
    EXPECT_EQ(appKey(), defaultAppKey());
    ASSERT_TRUE(saveNetworkIni(path));
    EXPECT_FALSE(QSettings(path, QSettings::IniFormat).contains(QStringLiteral("network/app_key")));

    // A stored key is taken only if its form is valid; otherwise the default applies, also for an
    // empty entry.
    const struct {
        const char* stored;
        bool taken;
    } cases[] = {{"Another_Key_42", true}, {"with space", false}, {"semi;colon", false}, {"", false}};
    for (const auto& entry : cases) {
        {
            QSettings file(path, QSettings::IniFormat);
            file.setValue(QStringLiteral("network/app_key"), QString::fromLatin1(entry.stored));
        }
        // There is no reset between the rounds, so a refused key has to replace the one accepted
        // before: after "Another_Key_42", the entry "with space" must give the default and not the
        // earlier key.
        loadNetworkIni(path);
        EXPECT_EQ(appKey(), entry.taken ? QString::fromLatin1(entry.stored) : defaultAppKey()) << entry.stored;
    }
    // A configured key survives a save and load; the default is never written.
    QSettings(path, QSettings::IniFormat).setValue(QStringLiteral("network/app_key"), QStringLiteral("Own_Key"));
    // The temporary QSettings above is destroyed at the end of its statement, so the key is
    // already in the file when it is loaded here.
    loadNetworkIni(path);
    ASSERT_TRUE(saveNetworkIni(path));
    resetNetworkIni();
    loadNetworkIni(path);
    EXPECT_EQ(appKey(), QStringLiteral("Own_Key"));
}

TEST_F(NetworkSettingsTest, TheServiceIsConfiguredOnlyWhenTheFileNamesARealHost)
{
    // What counts is the last label of the host, in any case of letters:
    // "SERVICE.Kestrova.INVALID" and the bare "invalid" are placeholders, "invalid.example.com" is
    // not. An empty address counts as a placeholder too, while a loopback address is a real host.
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
        // Closing the block flushes the entry to disk before the next load.
        QSettings file(path, QSettings::IniFormat);
        file.setValue(QStringLiteral("endpoints/auth_api"), QStringLiteral("https://service.example.com/auth-api/v1/"));
    }
    loadNetworkIni(path);
    // Naming a real host for the auth API is enough, though the other endpoints still hold their
    // defaults.
    EXPECT_TRUE(isServiceConfigured());
}

} // namespace

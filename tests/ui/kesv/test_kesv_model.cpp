/*
 * Checks the conversions between service words, numbers and engine depths, and the small objects
 * that rely on such values: artworks, permissions and the account. The conversion tests run rows
 * of expected pairs through free functions; the object tests import JSON literals and read the
 * getters. Unknown input has no common fallback: it gives 0, -1 or an empty text depending on the
 * conversion, and callers have to know which. An import also overwrites what an earlier one left,
 * which the permission and account tests show by importing repeatedly into one object.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_enum_texts.h"
#include "ui/kesvmodel/kesv_enums.h"
#include "ui/kesvmodel/kesv_resources.h"

namespace {

// Text that does not parse gives an empty object, which an import then sees as a reply without
// keys.
QJsonObject kesvObject(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

TEST(KesvEnums, WordsReadAndWriteByTheirTables)
{
    // Function pointers let one loop drive unrelated tables. A row names a writer and the reader
    // that matches it, so a pair mixed up between tables fails in at least one direction. For the
    // e-mail and upload status 0 is a real value, so it cannot also mean unknown there.
    const struct {
        QString (*write)(int);
        int (*read)(const QString&);
        int value;
        const char* word;
    } words[] = {
        {Kesv::artworkTypeToString, Kesv::artworkTypeFromString, 1, "illustration"},
        {Kesv::artworkTypeToString, Kesv::artworkTypeFromString, 2, "comic"},
        {Kesv::artworkTypeToString, Kesv::artworkTypeFromString, 3, "comicitem"},
        {Kesv::artworkTypeToString, Kesv::artworkTypeFromString, 4, "draftcomic"},
        {Kesv::artworkTypeToString, Kesv::artworkTypeFromString, 5, "draftcomicitem"},
        {Kesv::artworkTypeToString, Kesv::artworkTypeFromString, 6, "material"},
        {Kesv::colorModeToString, Kesv::colorModeFromString, 1, "rgba32"},
        {Kesv::colorModeToString, Kesv::colorModeFromString, 2, "grayscale8"},
        {Kesv::colorModeToString, Kesv::colorModeFromString, 3, "monochrome1"},
        {Kesv::emailStatusToString, Kesv::emailStatusFromString, 0, "initial"},
        {Kesv::emailStatusToString, Kesv::emailStatusFromString, 1, "active"},
        {Kesv::emailStatusToString, Kesv::emailStatusFromString, 2, "bounced"},
        {Kesv::uploadStatusToString, Kesv::uploadStatusFromString, 0, "uploading"},
        {Kesv::uploadStatusToString, Kesv::uploadStatusFromString, 2, "waitProcess"},
        {Kesv::uploadStatusToString, Kesv::uploadStatusFromString, 4, "processRejected"},
        {Kesv::uploadStatusToString, Kesv::uploadStatusFromString, 5, "ready"},
        {Kesv::uploadStatusToString, Kesv::uploadStatusFromString, 6, "expired"},
        {Kesv::materialTypeToString, Kesv::materialTypeFromString, 1, "brush"},
        {Kesv::materialTypeToString, Kesv::materialTypeFromString, 2, "item"},
        {Kesv::materialTypeToString, Kesv::materialTypeFromString, 5, "tile"},
        {Kesv::materialTypeToString, Kesv::materialTypeFromString, 6, "tone"},
        {Kesv::permissionRoleToString, Kesv::permissionRoleFromString, 2, "writer"},
        {Kesv::permissionRoleToString, Kesv::permissionRoleFromString, 5, "owner"},
    };
    for (const auto& entry : words) {
        EXPECT_EQ(entry.write(entry.value), QString::fromLatin1(entry.word)) << entry.word;
        EXPECT_EQ(entry.read(QString::fromLatin1(entry.word)), entry.value) << entry.word;
    }
}

TEST(KesvEnums, UnknownWordsAndValuesTakeTheFallbacks)
{
    // Whole words, case-sensitively, untrimmed.
    EXPECT_EQ(Kesv::artworkTypeFromString(QStringLiteral("Comic")), 0);
    EXPECT_EQ(Kesv::artworkTypeFromString(QStringLiteral(" comic")), 0);
    EXPECT_EQ(Kesv::artworkTypeFromString(QString()), 0);
    // Writing falls back to an empty text on both sides of the range: 7 is one past "material",
    // and 0 is what an unknown word reads as.
    EXPECT_EQ(Kesv::artworkTypeToString(7), QString());
    EXPECT_EQ(Kesv::artworkTypeToString(0), QString());
    // The older word of full colour reads, and writes back as the current one.
    EXPECT_EQ(Kesv::colorModeFromString(QStringLiteral("argb32")), 1);
    EXPECT_EQ(Kesv::colorModeToString(1), QStringLiteral("rgba32"));
    EXPECT_EQ(Kesv::colorModeFromString(QStringLiteral("RGBA32")), 0);
    // The e-mail status has -1 for unknown, not 0, which is "initial".
    EXPECT_EQ(Kesv::emailStatusFromString(QStringLiteral("Active")), -1);
    EXPECT_EQ(Kesv::emailStatusFromString(QString()), -1);
    // Since 0 is "uploading", an unknown word has to give -1 here; with 0 it would look like an
    // upload in progress.
    EXPECT_EQ(Kesv::uploadStatusFromString(QStringLiteral("Ready")), -1);
    EXPECT_EQ(Kesv::uploadStatusToString(7), QString());
    EXPECT_EQ(Kesv::materialTypeFromString(QStringLiteral("font")), 0);
    EXPECT_EQ(Kesv::permissionRoleFromString(QStringLiteral("Owner")), 0);
}

TEST(KesvEnums, ColourModesAndEngineDepthsConvertBothWays)
{
    // Engine depth codes: 0 1-bit, 1 8-bit, 2 32-bit.
    const int fromDepth[][2] = {{0, 3}, {1, 2}, {2, 1}, {3, 0}, {-1, 0}};
    // The two scales run in opposite directions: depths 0, 1 and 2 are modes 3, 2 and 1. Passing a
    // number across without converting it would confuse 1-bit with full colour. Depths outside the
    // three give mode 0.
    for (const auto& entry : fromDepth)
        EXPECT_EQ(Kesv::colorModeFromEngineDepth(entry[0]), entry[1]) << entry[0];
    // Mode 3 goes back to depth 0, but the fallback is depth 2, full colour, for 0 and 9 alike. An
    // unknown depth therefore does not survive the trip: 3 becomes mode 0 and then depth 2.
    const int toDepth[][2] = {{0, 2}, {1, 2}, {2, 1}, {3, 0}, {9, 2}};
    for (const auto& entry : toDepth)
        EXPECT_EQ(Kesv::colorModeToEngineDepth(entry[0]), entry[1]) << entry[0];
}

TEST(KesvResources, SmallHelpers)
{
    const QUuid id(QStringLiteral("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"));
    // Braces and hyphens are dropped and the capitals turn into lower case. The null id gives 32
    // zeros and not an empty text, so the length is the same for both.
    EXPECT_EQ(compactUuidString(id), QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0"));
    EXPECT_EQ(compactUuidString(QUuid()), QString(32, QLatin1Char('0')));

    Kesv::Artwork artwork;
    // The prefix and the "Untitled" fallback come from displayTitle, so callers pass setTitle the
    // bare title.
    EXPECT_EQ(artwork.displayTitle(), QStringLiteral("[cloud] Untitled"));
    EXPECT_EQ(artwork.parentId(), -1);
    artwork.setTitle(QStringLiteral("Page 3"));
    EXPECT_EQ(artwork.displayTitle(), QStringLiteral("[cloud] Page 3"));

    // Roles are ordered; role 0 is always granted, one above the owner never.
    Kesv::PermissionMixin permission;
    EXPECT_TRUE(permission.hasPermission(0));
    EXPECT_FALSE(permission.hasPermission(1));
    permission.importPermission(kesvObject(R"({"requesterPermission": "writer"})"));
    // The writer's role is 2, so requests for 1 and 2 pass and a request for 3 fails.
    EXPECT_TRUE(permission.hasPermission(1));
    EXPECT_TRUE(permission.hasPermission(2));
    EXPECT_FALSE(permission.hasPermission(3));
    permission.importPermission(kesvObject(R"({"requesterPermission": "Owner"})"));
    // The capital O makes the role unknown, and the import lowers writer to 0 instead of keeping
    // the earlier role.
    EXPECT_EQ(permission.requesterPermission(), 0);
    permission.setRequesterPermission(5);
    EXPECT_TRUE(permission.hasPermission(5));
    EXPECT_FALSE(permission.hasPermission(6));
}

TEST(KesvResources, TheAccountImportsItsProfileAndReadsOddValuesSafely)
{
    Kesv::AuthUser user;
    // Two ids mean nobody is logged in: -1 before the first import, and 0 after a reply without a
    // readable id.
    EXPECT_FALSE(user.isLoggedIn());
    EXPECT_EQ(user.id(), -1);
    EXPECT_EQ(user.emailStatus(), 0);

    user.importFromJson(kesvObject(
        R"({"id": 12, "name": "Ann", "emailStatus": "bounced", "primaryTeamId": 4, "url": "https://x.invalid/u/12"})"));
    EXPECT_TRUE(user.isLoggedIn());
    EXPECT_EQ(user.id(), 12);
    EXPECT_EQ(user.name(), QStringLiteral("Ann"));
    EXPECT_EQ(user.emailStatus(), 2);
    EXPECT_EQ(user.primaryTeamId(), 4);
    EXPECT_EQ(user.url(), QUrl(QStringLiteral("https://x.invalid/u/12")));

    // Missing keys read as 0 (so no primary team is 0, not -1); a status in capitals is unknown.
    user.importFromJson(kesvObject(R"({"id": 7.9, "emailStatus": "Active"})"));
    // The fraction is cut, not rounded, so 7.9 gives 7. The name and the team of the first reply
    // are gone, as an import does not merge with what was there.
    EXPECT_EQ(user.id(), 7);
    EXPECT_EQ(user.primaryTeamId(), 0);
    EXPECT_EQ(user.emailStatus(), -1);
    EXPECT_TRUE(user.name().isEmpty());

    // Ids of another type or beyond 64 bits are no ids.
    const char* odd[] = {R"({"id": "12"})", R"({"id": 1e300})", R"({"id": -1e300})",
                         R"({"id": null})", R"({"id": [12]})",  R"({})"};
    // One account object serves all rows, so an id left over from before would show. The text "12"
    // is not converted to a number, and 1e300 is not clamped to the largest 64-bit value; both
    // give 0.
    for (const char* json : odd) {
        user.importFromJson(kesvObject(json));
        EXPECT_EQ(user.id(), 0) << json;
        EXPECT_FALSE(user.isLoggedIn()) << json;
    }
    user.setIdentity(QStringLiteral("ann@x.invalid"));
    user.setCredential(QStringLiteral("secret"));
    user.clearCredentials();
    EXPECT_TRUE(user.identity().isEmpty());
    EXPECT_TRUE(user.credential().isEmpty());
}

TEST(KesvEnums, ArtworkTypesHaveTheirDisplayNames)
{
    cloudTestApplication();
    // Singular and plural are listed apart because they follow no single rule: types 2 and 4 have
    // one text for both. The numbers 0 and 7, on either side of the range, give empty names.
    const struct {
        int type;
        const char* one;
        const char* several;
    } names[] = {
        {1, "Illustration", "Illustrations"},
        {2, "Manga", "Manga"},
        {3, "Manga Item", "Manga Items"},
        {4, "Manga Draft", "Manga Draft"},
        {5, "Manga Draft Item", "Manga Draft Items"},
        {6, "Material", "Materials"},
        {0, "", ""},
        {7, "", ""},
    };
    for (const auto& n : names) {
        EXPECT_EQ(Kesv::artworkTypeDisplayText(n.type), QString::fromLatin1(n.one)) << n.type;
        EXPECT_EQ(Kesv::artworkTypeDisplayText2(n.type), QString::fromLatin1(n.several)) << n.type;
    }
}

/*
 * Checks the user-like records, the team's page address and the handing over of related users and
 * teams. Records are filled from literal JSON and their exports are compared as whole objects, so
 * an unexpected extra key fails a test just as a missing one does. The last part gives reply
 * bodies to mapRelatedResources with recording targets, which show whether a map was delivered and
 * what it held.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_related.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_team.h"
#include "ui/kesvmodel/kesv_user.h"
#include "ui/kesvmodel/kesv_web_publish.h"

namespace {

// Text that is no JSON object yields an empty object, which the resources then read as a reply
// without keys.
QJsonObject userJson(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

// Starts from an empty object, so the result holds just what the resource itself wrote.
QJsonObject exported(const Kesv::ResourceBase& resource)
{
    QJsonObject json;
    resource.exportToJson(json);
    return json;
}

} // namespace

// The plain user belongs to family 2, while the signed-in and the sign-up user answer 1.
TEST(KesvUsers, EachKindAnswersItsFamilyPathAndNullState)
{
    Kesv::User fresh;
    EXPECT_TRUE(fresh.isNull());
    EXPECT_EQ(fresh.path(), QStringLiteral("users/"));
    EXPECT_EQ(fresh.apiId(), 2);
    EXPECT_FALSE(Kesv::AuthUser().isLoggedIn());
    EXPECT_EQ(Kesv::AuthUser().apiId(), 1);
    EXPECT_EQ(Kesv::SignUpUser().apiId(), 1);

    Kesv::User user;
    user.importFromJson(userJson(R"({"id":12,"name":"Ann","url":"https://u.example/12"})"));
    EXPECT_EQ(user.path(), QStringLiteral("users/12/"));
    EXPECT_FALSE(user.isNull());
    EXPECT_TRUE(user.description().isEmpty());
    // Imported again without "url", the user loses the page; an id as text is no id.
    user.importFromJson(userJson(R"({"id":"12"})"));
    // A later import replaces the earlier values and does not merge with them: the address read
    // before is gone because this reply has none. Teams differ here and keep theirs.
    EXPECT_TRUE(user.url().isEmpty());
    EXPECT_TRUE(user.isNull());
    EXPECT_EQ(user.path(), QStringLiteral("users/"));

    // Made null, a loaded user answers its old flag, forgets its id and is no longer loaded.
    user.importFromJson(userJson(R"({"id":3})"));
    // The result is the null flag as it was before the call, so false means the user had not been
    // null.
    EXPECT_FALSE(user.setNull(true));
    EXPECT_TRUE(user.isNull());
    EXPECT_FALSE(user.isLoaded());
    EXPECT_EQ(user.id(), -1);
}

// Follows an account from its sign-in texts through import, export and clone, and checks at each
// stage which values come along.
TEST(KesvUsers, TheAccountReadsItsOptionsAndNeverExportsItsSecrets)
{
    Kesv::AuthUser account;
    account.setIdentity(QStringLiteral("a@example.invalid"));
    account.setCredential(QStringLiteral("secret"));
    // The values probe the number reading: the fraction 1900.9 is cut to 1900, "12" as text counts
    // as 0, and the absent membership count gives 0 too. The status "Active" is answered with -1.
    account.importFromJson(userJson(R"({"id":8,"name":"Ann","emailStatus":"Active",
        "cloudOption":{"storageQuotaBytes":1900.9,"storageUsageBytes":"12","hasSuspendedTeams":true}})"));
    EXPECT_TRUE(account.isLoggedIn());
    EXPECT_EQ(account.primaryTeamId(), 0);
    EXPECT_EQ(account.emailStatus(), -1);
    EXPECT_EQ(account.cloudOption().storageQuotaBytes(), 1900);
    EXPECT_EQ(account.cloudOption().storageUsageBytes(), 0);
    EXPECT_EQ(account.cloudOption().nMemberships(), 0);
    EXPECT_TRUE(account.cloudOption().hasSuspendedTeams());
    // Comparing the whole object proves that neither identity nor credential is among the keys.
    // The description is written even when empty.
    EXPECT_EQ(
        exported(account),
        (QJsonObject{{QStringLiteral("name"), QStringLiteral("Ann")}, {QStringLiteral("description"), QString()}}));
    // A clone is a plain user: the sign-in texts stay behind.
    const std::unique_ptr<Kesv::User> clone(account.clone());
    // typeid on the dereferenced pointer gives the type of the actual object, so a clone that was
    // still an AuthUser behind a User pointer would be noticed.
    EXPECT_EQ(typeid(*clone), typeid(Kesv::User));
    EXPECT_EQ(clone->id(), 8);
    EXPECT_EQ(clone->name(), QStringLiteral("Ann"));

    Kesv::SignUpUser newcomer;
    newcomer.setSignUpName(QStringLiteral("Mia"));
    newcomer.setPassword(QStringLiteral("pw"));
    // The name given for signing up is held apart from the user's own name: "Mia" was set, yet the
    // exported name is empty.
    EXPECT_EQ(exported(newcomer),
              (QJsonObject{{QStringLiteral("name"), QString()}, {QStringLiteral("description"), QString()}}));
    EXPECT_EQ(typeid(*std::unique_ptr<Kesv::User>(newcomer.clone())), typeid(Kesv::User));

    const Kesv::CloudOption fresh;
    // Before any import the numbers are -1, which tells "not read yet" from the 0 that a reply
    // without the key leaves.
    EXPECT_EQ(fresh.storageQuotaBytes(), -1);
    EXPECT_EQ(fresh.nMembershipsLimit(), -1);
}

TEST(KesvUsers, TheVisitorAndTheListsExportWhatThePartsSay)
{
    Kesv::Visitor visitor;
    EXPECT_TRUE(exported(visitor).isEmpty());
    EXPECT_TRUE(visitor.path().isEmpty());
    visitor.importFromJson(userJson(R"({"visitorId":"v-1"})"));
    EXPECT_EQ(visitor.visitorId(), QStringLiteral("v-1"));
    // Reading the visitor id does not set the loaded flag, unlike the import of a user.
    EXPECT_FALSE(visitor.isLoaded());

    Kesv::UserList users;
    // UserList answers family 8, although a single user belongs to family 2; the collection path
    // is the same for both.
    EXPECT_EQ(users.apiId(), 8);
    EXPECT_EQ(users.basePath(), QStringLiteral("users/"));
    users.setPage(2);
    QJsonObject page;
    users.exportToJson(page);
    // The ordering is not sent until it has been set.
    EXPECT_EQ(page, (QJsonObject{{QStringLiteral("page"), 2}}));
    users.setOrdering(QStringLiteral("name"));
    // Emptied first, because export adds to the object and the earlier page key would otherwise
    // hide a missing one.
    page = {};
    users.exportToJson(page);
    EXPECT_EQ(page, (QJsonObject{{QStringLiteral("page"), 2}, {QStringLiteral("ordering"), QStringLiteral("name")}}));

    const struct {
        int provider;
        const char* name;
    } providers[] = {{0, "google"}, {1, "twitter"}, {2, "facebook"}, {7, "facebook"}};
    // 7 stands for a provider number outside the list; it gets the same name as 2.
    for (const auto& p : providers) {
        const Kesv::SocialOpenWeb social(QStringLiteral("s"), QStringLiteral("k"), p.provider);
        EXPECT_EQ(exported(social).value(QStringLiteral("provider")).toString(), QLatin1String(p.name));
    }
}

// Three replies in a row: the first names a page, the second has no "url" key and leaves it, and
// the third has an empty one and clears it.
TEST(KesvUsers, TeamsKeepTheirPageUnlessTheReplyNamesOne)
{
    Kesv::Team team;
    team.importFromJson(userJson(R"({"id":5,"url":"https://t.example/5"})"));
    team.importFromJson(userJson(R"({"id":5})"));
    EXPECT_EQ(team.url(), QUrl(QStringLiteral("https://t.example/5")));
    team.importFromJson(userJson(R"({"id":5,"url":""})"));
    EXPECT_TRUE(team.url().isEmpty());
}

namespace {

// A target that records what the mapping hands it.
struct TMappable : Kesv::IUserMappable, Kesv::ITeamMappable {
    // The counters tell a mapping that was not called from one called with an empty map, which the
    // stored maps alone could not show.
    int userCalls = 0;
    int teamCalls = 0;
    Kesv::UserMap users;
    Kesv::TeamMap teams;
    void mapUsers(const Kesv::UserMap& map) override
    {
        ++userCalls;
        // Keeps a copy, so the test can look at the map after mapRelatedResources has returned.
        users = map;
    }
    void mapTeams(const Kesv::TeamMap& map) override
    {
        ++teamCalls;
        teams = map;
    }
};

// Implements the user interface alone, to show that a target without the team interface is left
// out.
struct TUsersOnly : Kesv::IUserMappable {
    int calls = 0;
    void mapUsers(const Kesv::UserMap&) override { ++calls; }
};

} // namespace

// A call is expected only where the body delivers at least one record of that kind; an empty
// "relatedUsers" array counts like a missing one.
TEST(KesvRelatedResources, UsersAndTeamsReachOnlyTargetsThatMapThem)
{
    const struct {
        const char* name;
        const char* body;
        int userCalls;
        int teamCalls;
    } cases[] = {
        {"nothing", "{}", 0, 0},
        {"no users, teams", R"({"relatedTeams":[{"id":5,"name":"a"}]})", 0, 1},
        {"empty users", R"({"relatedUsers":[]})", 0, 0},
        {"users and the single team", R"({"relatedUsers":[{"id":7,"name":"a"},{"id":7,"name":"b"}],
          "relatedTeams":[{"id":5,"name":"a"}],"relatedTeam":{"id":5,"name":"b"}})",
         1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new target for each body, so the counts start at zero.
        TMappable target;
        Kesv::mapRelatedResources(target, userJson(c.body));
        EXPECT_EQ(target.userCalls, c.userCalls);
        EXPECT_EQ(target.teamCalls, c.teamCalls);
    }
    TMappable target;
    Kesv::mapRelatedResources(target, userJson(R"({"relatedUsers":[{"id":7,"name":"a"},{"id":7,"name":"b"}],
        "relatedTeams":[{"id":5,"name":"a"}],"relatedTeam":{"id":5,"name":"b"}})"));
    ASSERT_EQ(target.users.size(), 1);
    EXPECT_EQ(target.users.value(7).name(), QStringLiteral("a"));
    // The list and the single "relatedTeam" arrive together in one map. With id 5 in both, the
    // single team wins and the name is "b", whereas among the users the first record, "a", is
    // kept.
    ASSERT_EQ(target.teams.size(), 1);
    EXPECT_EQ(target.teams.value(5).name(), QStringLiteral("b"));

    // A user-only target never hears of teams; a user or a team list maps nothing.
    TUsersOnly usersOnly;
    Kesv::mapRelatedResources(usersOnly, userJson(R"({"relatedTeams":[{"id":5}]})"));
    EXPECT_EQ(usersOnly.calls, 0);
    Kesv::User user;
    user.importFromJson(userJson(R"({"id":3,"name":"x"})"));
    // The related user has the same id as the target, so a mapping by id would have changed the
    // name to "y".
    Kesv::mapRelatedResources(user, userJson(R"({"relatedUsers":[{"id":3,"name":"y"}]})"));
    EXPECT_EQ(user.name(), QStringLiteral("x"));
}

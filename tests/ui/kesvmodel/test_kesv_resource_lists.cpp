/*
 * Checks how records of the Kesv model are filled from JSON, written back and joined to one
 * another. Literal JSON goes through the small parsing helpers into a single resource, a paged
 * list or a map keyed by id, and the accessors are then compared with what was sent. The first
 * tests cover the null and loaded flags and the export of one user, the next ones paging,
 * appending and the size bound. The last tests hand filled team and user maps to mappable objects
 * and rank the permission names of a team.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_artwork_list.h"
#include "ui/kesvmodel/kesv_resource_list.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_team.h"
#include "ui/kesvmodel/kesv_user.h"

namespace {

// Text that does not parse, or whose top level is no object, comes back as an empty object, so a
// slip in a literal behaves like "{}" instead of stopping the test.
QJsonObject object(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

// Gives an empty array when the text does not parse or holds an object at the top level.
QJsonArray array(const char* text)
{
    return QJsonDocument::fromJson(text).array();
}

// QJsonObject keeps its keys sorted, so expected strings must list them alphabetically:
// "itemsPerPage" comes before "page" whatever the order of insertion.
QByteArray compact(const QJsonObject& json)
{
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

} // namespace

// The steps share one user and depend on their order, because each setter is checked by the flag
// value the step before it left behind.
TEST(KesvResourceBase, TheFlagsAnswerTheirPreviousValuesAndNullClearsLoaded)
{
    Kesv::User user;
    EXPECT_TRUE(user.isNull());
    EXPECT_FALSE(user.isLoaded());
    EXPECT_EQ(user.path(), QStringLiteral("users/"));

    // Any import makes the resource loaded and clears the flag; without an id the user is still null.
    user.importFromJson(object("{}"));
    EXPECT_TRUE(user.isLoaded());
    EXPECT_TRUE(user.isNull());
    // The qualified call skips the user's own override and reads the base flag. After "{}" that
    // flag is already cleared, while the user still counts as null for want of an id.
    EXPECT_FALSE(user.ResourceBase::isNull());

    user.importFromJson(object(R"({"id":12,"name":"Ann"})"));
    EXPECT_FALSE(user.isNull());
    EXPECT_EQ(user.path(), QStringLiteral("users/12/"));

    // setLoaded changes the loaded flag only.
    EXPECT_TRUE(user.setLoaded(false));
    // False is the value the line before has just set, not a refusal; the flag is true again
    // afterwards.
    EXPECT_FALSE(user.setLoaded(true));
    EXPECT_FALSE(user.isNull());

    // Made null, a loaded user is no longer loaded and forgets its id.
    EXPECT_FALSE(user.setNull(true));
    // setNull(true) returned the old null flag, false, but it also cleared the loaded flag and
    // reset the id to -1, which shortens the path to the bare collection.
    EXPECT_FALSE(user.isLoaded());
    EXPECT_EQ(user.id(), -1);
    EXPECT_EQ(user.path(), QStringLiteral("users/"));
    EXPECT_TRUE(user.setNull(false));
    // Clearing the null flag does not bring the loaded flag back; another import or setLoaded is
    // needed for that.
    EXPECT_FALSE(user.isLoaded());

    Kesv::Team team;
    team.importFromJson(object(R"({"id":3})"));
    EXPECT_FALSE(team.setNull(true));
    EXPECT_FALSE(team.isLoaded());
    EXPECT_TRUE(team.isNull());
    EXPECT_EQ(team.path(), QStringLiteral("teams/"));
}

TEST(KesvResourceBase, ExportAddsToWhatTheObjectHolds)
{
    Kesv::User user;
    user.importFromJson(object(R"({"id":5,"name":"Bo","description":"hi","url":"https://site.example/u/5"})"));
    QJsonObject json = object(R"({"keep":1,"name":"old"})");
    user.exportToJson(json);
    // "keep" survives and "name" is overwritten, as export writes into the object it is given. The
    // id and url that were imported are not written out.
    EXPECT_EQ(compact(json), R"({"description":"hi","keep":1,"name":"Bo"})");

    // A user read from a page keeps no more than it was sent; a clone copies the flags.
    std::unique_ptr<Kesv::User> copy(user.clone());
    // clone() hands over a raw pointer that the caller owns, hence the unique_ptr around it.
    EXPECT_EQ(copy->id(), 5);
    EXPECT_TRUE(copy->isLoaded());
    EXPECT_EQ(copy->url(), QUrl(QStringLiteral("https://site.example/u/5")));
}

TEST(KesvResourceLists, AListSendsItsPagingAndAppendsTheObjectsOfAPage)
{
    Kesv::ResourceListTemplate<Kesv::User> users;
    struct TCase {
        int page;
        int itemsPerPage;
        const char* exported;
    };
    // Zero and negative values are both left out of the request. One list serves all rows, so each
    // row sets both numbers; otherwise the paging of the row before would carry over.
    for (const TCase& c : {TCase{-1, -1, "{}"}, TCase{0, 0, "{}"}, TCase{1, 0, R"({"page":1})"},
                           TCase{1, 50, R"({"itemsPerPage":50,"page":1})"}, TCase{0, 20, R"({"itemsPerPage":20})"}}) {
        users.setPage(c.page);
        users.setItemsPerPage(c.itemsPerPage);
        // A fresh object per row is needed because export adds keys and does not remove old ones.
        QJsonObject json;
        users.exportToJson(json);
        EXPECT_EQ(compact(json), c.exported) << c.page << " " << c.itemsPerPage;
    }

    // The family and collection come from an item, even with none in the list.
    EXPECT_EQ(users.apiId(), 2);
    EXPECT_EQ(users.basePath(), QStringLiteral("users/"));
    Kesv::ResourceListTemplate<Kesv::Team> teams;
    EXPECT_EQ(teams.apiId(), 2);
    EXPECT_EQ(teams.basePath(), QStringLiteral("teams/"));

    // Six elements, of which four are no objects: 3, "x", null and []. They are skipped, which
    // leaves two users, while the total of 42 is taken as sent and is not tied to the number of
    // items.
    const QJsonObject page =
        object(R"({"totalItems":42,"items":[{"id":1,"name":"a"},3,"x",null,[],{"id":2,"name":"b"}]})");
    users.importFromJson(page);
    EXPECT_EQ(users.totalItems(), 42);
    // An assertion that stops the test, since the at() calls below need both entries to exist.
    ASSERT_EQ(users.count(), 2);
    EXPECT_EQ(users.at(0)->name(), QStringLiteral("a"));
    EXPECT_EQ(users.at(1)->id(), 2);
    EXPECT_TRUE(users.at(1)->isLoaded());

    // A reply without keys sets the total to 0 and leaves the items; the same reply twice appends twice.
    users.importFromJson(object("{}"));
    EXPECT_EQ(users.totalItems(), 0);
    EXPECT_EQ(users.count(), 2);
    users.importFromJson(page);
    ASSERT_EQ(users.count(), 4);
    // Index 2 is the first user of the second reading: two items were held and two more were
    // appended behind them.
    EXPECT_EQ(users.at(2)->name(), QStringLiteral("a"));

    // "items" of another type and a negative total read as none.
    users.importFromJson(object(R"({"totalItems":-7,"items":{"id":9}})"));
    EXPECT_EQ(users.totalItems(), 0);
    EXPECT_EQ(users.count(), 4);

    // A copy holds the same items and paging.
    users.setPage(3);
    const Kesv::ResourceListTemplate<Kesv::User> copy = users;
    EXPECT_EQ(copy.count(), 4);
    EXPECT_EQ(copy.page(), 3);
    // newItem() gives a new, unfilled user owned by the caller, not one of the four that the copy
    // holds.
    std::unique_ptr<Kesv::User> fresh(copy.newItem());
    EXPECT_TRUE(fresh->isNull());
}

// Both containers are offered three entries more than kMaxResourceItems and must end exactly at
// that number.
TEST(KesvResourceLists, AListAndAMapStopReadingAtTheirBound)
{
    QJsonArray many;
    const QJsonObject one = object(R"({"id":1})");
    for (int i = 0; i < Kesv::kMaxResourceItems + 3; ++i)
        many.append(one);
    Kesv::ResourceListTemplate<Kesv::User> users;
    users.importFromJsonArray(many);
    EXPECT_EQ(users.count(), Kesv::kMaxResourceItems);
    // The bound applies to the whole list and not to one import, so a full list takes nothing from
    // a second array.
    users.importFromJsonArray(many);
    EXPECT_EQ(users.count(), Kesv::kMaxResourceItems);

    // The map needs a different id in each record; equal ids would fall together into one entry
    // and the bound would not be reached.
    QJsonArray distinct;
    for (int i = 0; i < Kesv::kMaxResourceItems + 3; ++i)
        distinct.append(QJsonObject{{QStringLiteral("id"), i + 1}});
    Kesv::UserMap map;
    map.importFromJsonArray(distinct);
    EXPECT_EQ(map.size(), Kesv::kMaxResourceItems);
    // Ids run from 1, so the first kMaxResourceItems records fill the map and the next id is the
    // first one left out.
    EXPECT_FALSE(map.contains(Kesv::kMaxResourceItems + 1));
}

TEST(KesvResourceMaps, TheFirstRecordOfAnIdWins)
{
    Kesv::UserMap users;
    users.importFromJsonArray(
        array(R"([{"id":7,"name":"a"},{"id":7,"name":"b"},5,{"name":"no id"},{"id":3,"name":"c"}])"));
    // Five elements give three entries: the two records with id 7 share one, the number 5 is
    // skipped, and the keys are 0, 3 and 7.
    ASSERT_EQ(users.size(), 3);
    EXPECT_EQ(users.value(7).name(), QStringLiteral("a"));
    // An object without an id is kept under 0, as its id reads.
    EXPECT_EQ(users.value(0).name(), QStringLiteral("no id"));
    EXPECT_EQ(users.firstKey(), 0);
    EXPECT_EQ(users.lastKey(), 7);

    // A second import is not emptied first, and the entry already held still wins.
    users.importFromJsonArray(array(R"([{"id":7,"name":"later"},{"id":8,"name":"d"}])"));
    // Three entries plus the new id 8 make four; the record named "later" is dropped because 7 is
    // taken.
    EXPECT_EQ(users.size(), 4);
    EXPECT_EQ(users.value(7).name(), QStringLiteral("a"));
    EXPECT_EQ(users.value(8).name(), QStringLiteral("d"));
}

TEST(KesvMapping, ArtworksTakeTheirOwnerTeamsFromTheMapAndTeamsTakeNoUsers)
{
    Kesv::TeamMap teams;
    teams.importFromJsonArray(array(R"([{"id":7,"name":"Studio"},{"id":9,"name":"Friends"}])"));

    Kesv::ArtworkList page;
    page.importFromJson(object(R"({"items":[{"id":1,"type":"illustration","ownerId":9},
                                           {"id":2,"type":"comic","ownerId":4}]})"));
    ASSERT_EQ(page.count(), 2);
    // Owner 9 is found in the map. Owner 4 is not, and that artwork is left with a null team
    // instead of a neighbouring one.
    page.mapTeams(teams);
    EXPECT_EQ(page[0].ownerTeam().name(), QStringLiteral("Friends"));
    EXPECT_TRUE(page[1].ownerTeam().isNull());

    // Through the interface, as the mapping of a reply reaches it.
    Kesv::Artwork artwork;
    artwork.importFromJson(object(R"({"id":3,"type":"illustration","ownerId":7})"));
    static_cast<Kesv::ITeamMappable&>(artwork).mapTeams(teams);
    EXPECT_EQ(artwork.ownerTeam().id(), 7);

    Kesv::Team team = teams.value(7);
    Kesv::UserMap users;
    // The user shares id 7 with the team on purpose: a mapping that matched on the id alone would
    // rename the team.
    users.importFromJsonArray(array(R"([{"id":7,"name":"same id as the team"}])"));
    static_cast<Kesv::IUserMappable&>(team).mapUsers(users);
    EXPECT_EQ(team.name(), QStringLiteral("Studio"));
}

// A missing permission, one that is no text and one in other letter case all read as 0, the lowest
// rank; the known names rise from reader, 1, to owner, 5.
TEST(KesvPermission, RoleNamesAreCaseSensitiveAndOrdered)
{
    struct TCase {
        const char* json;
        int role;
    };
    for (const TCase& c :
         {TCase{R"({"requesterPermission":"owner"})", 5}, TCase{R"({"requesterPermission":"admin"})", 4},
          TCase{R"({"requesterPermission":"moderator"})", 3}, TCase{R"({"requesterPermission":"writer"})", 2},
          TCase{R"({"requesterPermission":"reader"})", 1}, TCase{R"({"requesterPermission":"Owner"})", 0},
          TCase{R"({"requesterPermission":"WRITER"})", 0}, TCase{R"({"requesterPermission":5})", 0}, TCase{"{}", 0}}) {
        Kesv::Team team;
        team.importFromJson(object(c.json));
        EXPECT_EQ(team.requesterPermission(), c.role) << c.json;
    }
    Kesv::Team writer;
    writer.importFromJson(object(R"({"id":1,"requesterPermission":"writer"})"));
    // hasPermission compares ranks: a writer has 2, so 0, 1 and 2 are granted and 3 is not. A rank
    // above owner, such as 6, is refused as well.
    EXPECT_TRUE(writer.hasPermission(0));
    EXPECT_TRUE(writer.hasPermission(1));
    EXPECT_TRUE(writer.hasPermission(2));
    EXPECT_FALSE(writer.hasPermission(3));
    EXPECT_FALSE(writer.hasPermission(6));
}

// The artwork browser's list state without widgets: the query a filter sends, the pages it steps
// through, which rows may be chosen, and what the chosen artwork allows.
#include <gtest/gtest.h>

#include <QJsonObject>

#include "ui/kesv/artwork_list_model.h"
#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/kesvmodel/kesv_team.h"

namespace {

constexpr qint64 primaryTeam = 70;

// An artwork as a reply lists it.
Kesv::Artwork listed(qint64 id, const char* type, const char* role, qint64 owner = 9, const char* status = "ready",
                     bool thumbnail = true)
{
    QJsonObject json{{QStringLiteral("id"), double(id)},
                     {QStringLiteral("type"), QLatin1String(type)},
                     {QStringLiteral("requesterPermission"), QLatin1String(role)},
                     {QStringLiteral("ownerId"), double(owner)},
                     {QStringLiteral("status"), QLatin1String(status)}};
    if (thumbnail)
        json.insert(QStringLiteral("thumbnail"),
                    QJsonObject{{QStringLiteral("url"), QStringLiteral("https://files.example/t.png")}});
    Kesv::Artwork artwork;
    artwork.importFromJson(json);
    return artwork;
}

Kesv::ArtworkList page(int total, std::initializer_list<Kesv::Artwork> artworks)
{
    Kesv::ArtworkList list;
    for (const Kesv::Artwork& artwork : artworks)
        list.append(artwork);
    list.setTotalItems(total);
    return list;
}

} // namespace

TEST(ArtworkListModel, TheQueryCarriesTheFilterAndTheRememberedOwnerWins)
{
    ArtworkListModel model;
    ArtworkListFilter filter;
    filter.chosenOwnerId = 12;
    filter.hasUnread = true;
    filter.ordering = 6;
    filter.keyword = QStringLiteral("sea");
    // Every kind a user opens, and the team chosen while no owner is remembered.
    std::unique_ptr<Kesv::ArtworkList> query = model.newQuery(filter);
    EXPECT_EQ(query->page(), 1);
    EXPECT_EQ(query->itemsPerPage(), 25);
    EXPECT_EQ(query->typeFilters(), (QList<int>{1, 2, 4}));
    EXPECT_EQ(query->ownerFilters(), (QList<qint64>{12}));
    EXPECT_TRUE(query->hasUnreadAnnotations());
    EXPECT_EQ(query->ordering(), 6);
    EXPECT_EQ(query->keyword(), QStringLiteral("sea"));

    filter.type = ArtworkListModel::comicType;
    model.setOwnerFilterId(30);
    query = model.newQuery(filter);
    EXPECT_EQ(query->typeFilters(), (QList<int>{2}));
    EXPECT_EQ(query->ownerFilters(), (QList<qint64>{30}));

    // "(All Groups)" chosen and nothing remembered: no owner at all.
    model.restart(-1);
    filter.chosenOwnerId = -1;
    EXPECT_TRUE(model.newQuery(filter)->ownerFilters().isEmpty());
}

TEST(ArtworkListModel, PagesStepOnlyOnceAListHasComeAndRestartFromTheFirst)
{
    ArtworkListModel model;
    EXPECT_EQ(model.totalItems(), -1);
    EXPECT_FALSE(model.requestStep(PageStep::next));
    EXPECT_FALSE(model.requestStep(PageStep::last));
    EXPECT_EQ(model.page(), 1);

    // 60 artworks fill three pages of 25; the last holds 51 to 60.
    model.showList(page(60, {listed(1, "illustration", "owner")}));
    EXPECT_EQ(model.lastPage(), 3);
    EXPECT_EQ(model.pageRangeText(), QStringLiteral("1-25"));
    ASSERT_TRUE(model.requestStep(PageStep::last));
    EXPECT_EQ(model.page(), 3);
    EXPECT_EQ(model.newQuery({})->page(), 3);
    EXPECT_EQ(model.pageRangeText(), QStringLiteral("51-60"));
    ASSERT_TRUE(model.requestStep(PageStep::previous));
    EXPECT_EQ(model.page(), 2);

    // An empty reply leaves nothing to step to but the first page.
    model.showList(page(0, {}));
    EXPECT_FALSE(model.requestStep(PageStep::previous));
    EXPECT_EQ(model.page(), 2);
    model.restart(44);
    EXPECT_EQ(model.page(), 1);
    EXPECT_EQ(model.ownerFilterId(), 44);
}

TEST(ArtworkListModel, RowsBelowTheRequiredRoleCannotBeChosenAndAReplyDropsTheChoice)
{
    ArtworkListModel model;
    model.showList(page(3,
                        {listed(1, "illustration", "owner"), listed(2, "comic", "writer"),
                         listed(3, "comic", "reader", 9, "processing", false)}));
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(model.rowSelectable(row)) << row;
    EXPECT_FALSE(model.rowSelectable(3));
    model.setRequiredRowPermission(int(Kesv::PermissionRole::owner));
    EXPECT_TRUE(model.rowSelectable(0));
    EXPECT_FALSE(model.rowSelectable(1));
    EXPECT_FALSE(model.rowSelectable(2));
    // Only the one the service is still making a thumbnail for is asked for again.
    EXPECT_EQ(model.rowsAwaitingThumbnail(), QList<int>{2});

    model.choose(1);
    EXPECT_EQ(model.current().id(), 2);
    model.choose(7);
    EXPECT_TRUE(model.current().isNull());
    model.choose(0);
    model.showList(page(0, {}));
    EXPECT_TRUE(model.current().isNull());
}

TEST(ArtworkListModel, TheChosenArtworkAllowsWhatItsKindRoleAndTeamAllow)
{
    struct Case {
        Kesv::Artwork artwork;
        // lock, clone, transfer, share, detail, versions, remove, preview, reference, publish, send
        std::array<bool, 11> allowed;
    };
    const Case cases[] = {
        {Kesv::Artwork(), {false, false, false, false, false, false, false, false, false, false, false}},
        {listed(1, "illustration", "owner", primaryTeam),
         {true, true, true, true, true, true, true, false, true, true, false}},
        {listed(2, "comic", "owner"), {true, true, true, false, true, false, true, true, false, true, true}},
        {listed(3, "draftcomic", "owner"), {false, false, true, false, true, false, true, true, false, true, false}},
        {listed(4, "comic", "moderator", primaryTeam),
         {true, false, false, true, true, false, false, true, false, false, false}},
        {listed(5, "illustration", "writer"),
         {false, false, false, false, true, true, false, false, true, false, false}},
    };
    for (const Case& c : cases) {
        ArtworkListModel model;
        model.showList(page(1, {c.artwork}));
        model.choose(0);
        const ArtworkListActions a = model.actions(primaryTeam);
        const std::array<bool, 11> got{a.lock,   a.clone,   a.transferOwner,   a.shareWith, a.detail, a.versions,
                                       a.remove, a.preview, a.openAsReference, a.publish,   a.send};
        EXPECT_EQ(got, c.allowed) << c.artwork.id();
    }
    // Without an own team nothing is shared.
    ArtworkListModel model;
    model.showList(page(1, {listed(1, "illustration", "owner", primaryTeam)}));
    model.choose(0);
    EXPECT_FALSE(model.actions(0).shareWith);
}

TEST(ArtworkListModel, OnlyAChangedTitleAsksAgain)
{
    ArtworkListModel model;
    EXPECT_FALSE(model.takeTitleFilter(QString()));
    EXPECT_TRUE(model.takeTitleFilter(QStringLiteral("sea")));
    EXPECT_FALSE(model.takeTitleFilter(QStringLiteral("sea")));
    EXPECT_TRUE(model.takeTitleFilter(QString()));
    EXPECT_EQ(model.lastTitleFilter(), QString());
}

TEST(ArtworkListModel, TheTeamStorageStateNamesTheFullerOne)
{
    const struct {
        bool exceeded;
        bool warning;
        const char* state;
    } cases[] = {{false, false, ""}, {false, true, "warning"}, {true, false, "exceeded"}, {true, true, "exceeded"}};
    for (const auto& c : cases) {
        Kesv::Team team;
        team.importFromJson(QJsonObject{{QStringLiteral("id"), 5.0},
                                        {QStringLiteral("isStorageQuotaExceeded"), c.exceeded},
                                        {QStringLiteral("isStorageQuotaWarning"), c.warning}});
        EXPECT_EQ(ArtworkListModel::storageState(team), QLatin1String(c.state)) << c.state;
    }
}

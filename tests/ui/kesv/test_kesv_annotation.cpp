#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "engine/page/annotation_data.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_image_container.h"

namespace {

QJsonObject annotationJson(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// A pin read from the service with the given versions and reading times.
Kesv::Annotation annotationWith(const char* json)
{
    Kesv::Annotation annotation;
    annotation.importFromJson(annotationJson(json));
    return annotation;
}

} // namespace

TEST(KesvAnnotation, ActiveFromItsCreationUpToItsInactivation)
{
    const Kesv::Annotation bounded = annotationWith(R"({"createdVersionNumber":3,"inactivatedVersionNumber":5})");
    const Kesv::Annotation open = annotationWith(R"({"createdVersionNumber":3})");
    const Kesv::Annotation zero = annotationWith(R"({"createdVersionNumber":0,"inactivatedVersionNumber":0})");
    const struct {
        const Kesv::Annotation* annotation;
        int version;
        bool active;
    } cases[] = {
        {&bounded, 2, false},
        {&bounded, 3, true},
        {&bounded, 4, true},
        {&bounded, 5, false},
        {&bounded, -1, false},
        {&open, 3, true},
        {&open, 100, true},
        {&open, 2, false},
        {&open, -1, true},
        // An inactivation at version 0 does not count for a version, but the pin is not active now.
        {&zero, 0, true},
        {&zero, 7, true},
        {&zero, -1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.annotation->isActiveAt(c.version), c.active) << c.version;
    EXPECT_FALSE(zero.isActive());
}

TEST(KesvAnnotation, ReadWhenTheLastReadingIsNotBeforeTheNewestComment)
{
    const struct {
        const char* json;
        bool read;
    } cases[] = {
        {R"({"lastCommentedAt":"2026-01-02T10:00:00Z"})", false},
        {R"({"lastCommentedAt":"2026-01-02T10:00:00Z","requesterReadAt":"2026-01-02T10:00:00Z"})", true},
        {R"({"lastCommentedAt":"2026-01-02T10:00:00Z","requesterReadAt":"2026-01-02T09:59:59Z"})", false},
        {R"({"requesterReadAt":"2026-01-02T09:00:00Z"})", true},
        {R"({"lastCommentedAt":"2026-01-02T10:00:00Z","requesterReadAt":"yesterday"})", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(annotationWith(c.json).isRead(), c.read) << c.json;
    // An inactive pin shows as inactive even with unread comments.
    EXPECT_EQ(annotationWith(R"({"createdVersionNumber":1,"inactivatedVersionNumber":2})").displayState(3), 2);
    EXPECT_EQ(annotationWith(R"({"createdVersionNumber":1})").displayState(3), 4);
    EXPECT_EQ(annotationWith(R"({"createdVersionNumber":1,"requesterReadAt":"2026-01-02T09:00:00Z"})").displayState(3),
              3);
    EXPECT_TRUE(Kesv::Annotation::iconForState(0).isNull());
    EXPECT_TRUE(Kesv::Annotation::iconForState(5).isNull());
}

TEST(KesvAnnotation, ExportSendsTheFirstCommentOfANewPinOnly)
{
    Kesv::Annotation fresh(9, -1);
    fresh.setX(0.25);
    fresh.setY(0.5);
    fresh.addComment(3, QStringLiteral("first"));
    QJsonObject json;
    fresh.exportToJson(json);
    EXPECT_EQ(json, annotationJson(R"({"x":0.25,"y":0.5,"versionNumber":3,"comment":"first"})"));
    // The comment carries the pin's ids and goes first.
    EXPECT_EQ(fresh.comments().first().artworkId(), 9);
    EXPECT_EQ(fresh.comments().first().annotationId(), -1);
    EXPECT_EQ(fresh.comments().first().id(), -1);

    fresh.addComment(4, QStringLiteral("second"));
    EXPECT_EQ(fresh.comments().first().comment(), QStringLiteral("second"));
    QJsonObject two;
    fresh.exportToJson(two);
    EXPECT_EQ(two, annotationJson(R"({"x":0.25,"y":0.5})"));

    Kesv::Annotation stored(9, 7);
    stored.addComment(3, QStringLiteral("text"));
    QJsonObject storedJson;
    stored.exportToJson(storedJson);
    EXPECT_EQ(storedJson, annotationJson(R"({"x":-1,"y":-1})"));

    Kesv::AnnotationComment comment(9, 31, 12);
    QJsonObject commentJson;
    comment.exportToJson(commentJson);
    EXPECT_TRUE(commentJson.isEmpty());

    for (const auto& [version, expected] :
         {std::pair(0, "{}"), std::pair(-1, "{}"), std::pair(4, R"({"versionNumber":4})")}) {
        Kesv::AnnotationList list(9, version);
        QJsonObject listJson;
        list.exportToJson(listJson);
        EXPECT_EQ(listJson, annotationJson(expected)) << version;
    }
}

TEST(KesvAnnotation, PathsNameTheImageThePinAndTheComment)
{
    const Kesv::AnnotationComment comment(9, 31, 4);
    EXPECT_EQ(comment.basePath(), QStringLiteral("annotations/9/31/comments/"));
    EXPECT_EQ(comment.path(), QStringLiteral("annotations/9/31/comments/4/"));
    const Kesv::Annotation annotation(9, 31);
    EXPECT_EQ(annotation.basePath(), QStringLiteral("annotations/9/"));
    EXPECT_EQ(annotation.path(), QStringLiteral("annotations/9/31/"));
    EXPECT_EQ(annotation.apiId(), 2);
    EXPECT_EQ(Kesv::AnnotationList(9, -1).basePath(), QStringLiteral("annotations/9/"));
    const Kesv::Comic comic(42);
    EXPECT_EQ(comic.path(), QStringLiteral("comics/42/"));
    EXPECT_EQ(comic.type(), 2);
    const Kesv::DraftComic draft(8);
    EXPECT_EQ(draft.path(), QStringLiteral("draftcomics/8/"));
    EXPECT_EQ(draft.type(), 4);
}

TEST(KesvAnnotation, MalformedRepliesReadAsTheirDefaults)
{
    Kesv::AnnotationList list(9, -1);
    list.importFromJson(annotationJson(R"({"items":[1,{"id":5},"x",null,{"id":"7","x":"left","createdById":"3",
        "createdVersionNumber":2.5,"inactivatedVersionNumber":1e300,"createdAt":"garbage","comments":"none",
        "artworkId":1e30},{"comments":[{"comment":"c","authorId":4},7,{"versionNumber":2}]}]})"));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.totalItems(), 0);
    // The missing "artworkId" reads as 0, not the list's; the number element is skipped.
    EXPECT_EQ(list[0].artworkId(), 0);
    EXPECT_EQ(list[0].id(), 5);
    EXPECT_EQ(list[0].x(), 0.0);
    EXPECT_EQ(list[0].createdById(), -1);
    EXPECT_EQ(list[0].createdVersionNumber(), -1);
    EXPECT_TRUE(list[0].isLoaded());
    EXPECT_FALSE(list[0].isNull());
    const Kesv::Annotation& mistyped = list[1];
    EXPECT_EQ(mistyped.id(), 0);
    EXPECT_EQ(mistyped.artworkId(), 0);
    EXPECT_EQ(mistyped.x(), 0.0);
    EXPECT_EQ(mistyped.createdById(), -1);
    EXPECT_EQ(mistyped.createdVersionNumber(), -1);
    EXPECT_EQ(mistyped.inactivatedVersionNumber(), -1);
    EXPECT_FALSE(mistyped.createdAt().isValid());
    EXPECT_TRUE(mistyped.comments().isEmpty());
    // Comments: the number is skipped; a missing version reads as 0, missing ids as 0.
    ASSERT_EQ(list[2].comments().size(), 2);
    EXPECT_EQ(list[2].comments()[0].comment(), QStringLiteral("c"));
    EXPECT_EQ(list[2].comments()[0].versionNumber(), 0);
    EXPECT_EQ(list[2].comments()[0].authorId(), 4);
    EXPECT_EQ(list[2].comments()[1].versionNumber(), 2);
    EXPECT_EQ(list[2].comments()[1].id(), 0);

    // The list is not cleared by an import.
    list.importFromJson(annotationJson(R"({"totalItems":4,"items":[{"id":6}]})"));
    EXPECT_EQ(list.size(), 4);
    EXPECT_EQ(list.totalItems(), 4);
    list.importFromJson(annotationJson(R"({"totalItems":"4","items":{"id":1}})"));
    EXPECT_EQ(list.size(), 4);
    EXPECT_EQ(list.totalItems(), 0);
}

// A hostile reply cannot grow a pin's thread, a comment or the list without end.
TEST(KesvAnnotation, RepliesAreReadWithinTheirBounds)
{
    QJsonArray comments;
    for (int i = 0; i < Kesv::AnnotationCommentList::maxComments + 5; ++i)
        comments.append(QJsonObject{{QStringLiteral("id"), i + 1}});
    // A text one unit too long, whose last kept unit opens a surrogate pair.
    QString longText(Kesv::AnnotationComment::maxCommentLength - 1, QLatin1Char('a'));
    longText += QString::fromUtf8("\xF0\x9F\x98\x80");
    comments.prepend(QJsonObject{{QStringLiteral("comment"), longText}});
    Kesv::Annotation pin;
    pin.importFromJson(QJsonObject{{QStringLiteral("comments"), comments}});
    ASSERT_EQ(pin.comments().size(), Kesv::AnnotationCommentList::maxComments);
    EXPECT_EQ(pin.comments().first().comment(),
              QString(Kesv::AnnotationComment::maxCommentLength - 1, QLatin1Char('a')));
    EXPECT_EQ(pin.comments().last().id(), Kesv::AnnotationCommentList::maxComments - 1);
    const QString exact(Kesv::AnnotationComment::maxCommentLength, QLatin1Char('b'));
    EXPECT_EQ(Kesv::boundedCommentText(exact), exact);

    QJsonArray pins;
    for (int i = 0; i < Kesv::AnnotationList::maxItems + 1; ++i)
        pins.append(QJsonObject{{QStringLiteral("id"), i + 1}});
    Kesv::AnnotationList list(9, 1);
    list.importFromJson(QJsonObject{{QStringLiteral("items"), pins}});
    EXPECT_EQ(list.size(), Kesv::AnnotationList::maxItems);
}

TEST(KesvAnnotation, ListSearchesTakeTheFirstMatch)
{
    Kesv::AnnotationList list(9, -1);
    EXPECT_TRUE(list.latestCommentedAt().isNull());
    list.importFromJson(annotationJson(R"({"items":[{"id":3,"x":0.1,"lastCommentedAt":"2026-01-02T10:00:00Z"},
        {"id":3,"x":0.2,"lastCommentedAt":"2026-03-01T00:00:00Z"},{"id":4,"lastCommentedAt":"2026-02-01T00:00:00Z"},
        {"id":5}]})"));
    ASSERT_NE(list.findById(3), nullptr);
    EXPECT_EQ(list.findById(3)->x(), 0.1);
    EXPECT_EQ(list.findById(8), nullptr);
    EXPECT_EQ(list.latestCommentedAt(), QDateTime::fromString(QStringLiteral("2026-03-01T00:00:00Z"), Qt::ISODate));
    list.removeById(3);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.findById(3)->x(), 0.2);
    list.removeById(8);
    EXPECT_EQ(list.size(), 3);
    Kesv::Annotation& placed = list.newAnnotation(0.3, 0.7);
    EXPECT_EQ(placed.artworkId(), 9);
    EXPECT_EQ(placed.id(), -1);
    EXPECT_EQ(&placed, &list.last());
}

TEST(KesvAnnotation, EngineRecordsFollowTheFilterAndTheKeptPin)
{
    // Pin 1 active and read, 2 inactive since version 4 and unread, 3 active from 5 and unread, 17 out of
    // the page.
    Kesv::AnnotationList list(9, 6);
    list.importFromJson(annotationJson(R"({"items":[
        {"id":1,"x":0.5,"y":0.5,"createdVersionNumber":1,"requesterReadAt":"2026-01-01T00:00:00Z"},
        {"id":2,"x":0.1,"y":0.2,"createdVersionNumber":1,"inactivatedVersionNumber":4},
        {"id":3,"x":0.3,"y":0.4,"createdVersionNumber":5},
        {"id":17,"x":1.3,"y":-1.0,"createdVersionNumber":1,"requesterReadAt":"2026-01-01T00:00:00Z"}]})"));
    const struct {
        int version;
        int filter;
        qint64 keepId;
        std::vector<std::pair<int64_t, uint64_t>> records;
    } cases[] = {
        // A negative version judges at the list's version 6.
        {-1, 3, -1, {{1, 3}, {3, 4}, {17, 3}}},
        {4, 3, -1, {{1, 3}, {17, 3}}},
        {-1, -1, -1, {{1, 3}, {3, 4}, {17, 3}}},
        {-1, 2, -1, {{2, 2}, {3, 4}}},
        {-1, 4, -1, {{1, 3}, {2, 2}, {3, 4}, {17, 3}}},
        {-1, 1, 17, {}},
        {-1, 0, 17, {{17, 3}}},
        {-1, 9, 17, {{17, 3}}},
        {-1, 0, 0, {}},
        {-1, 2, 1, {{1, 3}, {2, 2}, {3, 4}}},
    };
    for (const auto& c : cases) {
        tolv::CMangaAnnotationList records;
        records.items.emplace_back(99, 0.5, 0.5, 3, nullptr);
        list.toEngineAnnotations(records, c.version, c.filter, c.keepId);
        std::vector<std::pair<int64_t, uint64_t>> got;
        for (const tolv::CMangaAnnotationData& record : records.items)
            got.emplace_back(record.id, record.state);
        EXPECT_EQ(got, c.records) << c.version << " " << c.filter << " " << c.keepId;
    }
    tolv::CMangaAnnotationList records;
    list.toEngineAnnotations(records, -1, 4, -1);
    ASSERT_EQ(records.items.size(), 4u);
    EXPECT_EQ(records.items[3].x, 1.0);
    EXPECT_EQ(records.items[3].y, 0.0);
    EXPECT_EQ(records.items[0].source, &list[0]);

    // A list without a positive version judges at -1: active means not inactivated.
    Kesv::AnnotationList unversioned(9, -1);
    unversioned.importFromJson(annotationJson(R"({"items":[{"id":3,"createdVersionNumber":5}]})"));
    unversioned.toEngineAnnotations(records, -1, 3, -1);
    ASSERT_EQ(records.items.size(), 1u);
    EXPECT_EQ(records.items[0].state, 4u);
}

TEST(KesvImageContainer, ACloneIsItsOwnCopyOfTheMostDerivedBook)
{
    Kesv::Comic comic(42);
    comic.importFromJson(annotationJson(
        R"({"id":42,"type":"comic","title":"Pages","ownerId":"x","requesterPermission":"admin","description":7})"));
    EXPECT_EQ(comic.title(), QStringLiteral("Pages"));
    EXPECT_EQ(comic.ownerId(), -1);
    EXPECT_TRUE(comic.description().isEmpty());
    EXPECT_TRUE(comic.hasPermission(4));
    EXPECT_TRUE(comic.isLoaded());
    std::unique_ptr<Kesv::ImageContainerBase> copy(comic.clone());
    comic.setTitle(QStringLiteral("changed"));
    EXPECT_NE(dynamic_cast<Kesv::Comic*>(copy.get()), nullptr);
    EXPECT_EQ(copy->title(), QStringLiteral("Pages"));
    EXPECT_EQ(copy->path(), QStringLiteral("comics/42/"));
    // A reply naming no type leaves no type; a missing id reads as -1.
    Kesv::DraftComic draft(5);
    draft.importFromJson(annotationJson("{}"));
    EXPECT_EQ(draft.type(), 0);
    EXPECT_EQ(draft.id(), -1);
}

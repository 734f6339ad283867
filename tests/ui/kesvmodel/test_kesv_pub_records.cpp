/*
 * Feeds hand-written JSON replies to the headline, screen info, library and contest records and
 * compares what their getters, paths and checks give back. Many cases turn on a missing key, a
 * value of the wrong type or an array element that is no object. The records treat these
 * differently, so several tests import more than once into one object to show which values are
 * kept, reset or appended. The contest tests go on to the submission rules, the supported
 * categories and the ordering by date.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimeZone>

#include <memory>

#include "ui/kesvmodel/kesv_app_screen_infos.h"
#include "ui/kesvmodel/kesv_contest.h"
#include "ui/kesvmodel/kesv_headline.h"
#include "ui/kesvmodel/kesv_library.h"

namespace {

// Text that does not parse, or whose top level is an array, gives an empty object, so a typing
// slip in a literal acts like the reply "{}".
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace

TEST(KesvHeadline, ItemsReadEveryKeyAndCountersOnlyWhenPresent)
{
    Kesv::IllustHeadlineItem item;
    // -1 stands until the first import; after that a missing number reads as 0, as the checks
    // below the two imports show.
    EXPECT_EQ(item.userId(), -1);
    EXPECT_EQ(item.currentTier(), -1);
    item.importFromJson(json(R"({"statistics":{"nViews":5,"nLikes":6,"nFavorites":7}})"));
    // This reply has no statistics, so the counters of the one before must survive it, while the
    // plain keys are read again and fall back to their defaults.
    item.importFromJson(json("{}"));
    EXPECT_EQ(item.id(), "");
    EXPECT_EQ(item.userId(), 0);
    EXPECT_EQ(item.currentTier(), 0);
    EXPECT_EQ(item.nViews(), 5);
    // Both image entries exist even though no reply named an image; their addresses are just
    // empty.
    EXPECT_EQ(item.images().size(), 2);
    EXPECT_TRUE(item.images().contains("mobile") && item.images().contains("thumbnail"));
    EXPECT_EQ(item.mobileUrl(), "");
    EXPECT_EQ(item.thumbnailUrl(), "");

    // Counters are kept one by one: a statistics object with only nLikes leaves the other two at 5
    // and 7.
    item.importFromJson(json(R"({"statistics":{"nLikes":9}})"));
    EXPECT_EQ(item.nLikes(), 9);
    EXPECT_EQ(item.nViews(), 5);
    EXPECT_EQ(item.nFavorites(), 7);

    // userId drops its fraction towards zero (7.9 gives 7, -3.5 gives -3), while a fractional tier
    // such as 2.5 reads as 0. Numbers too large for their type (1e300 for userId, 1e12 for the
    // tier) and numbers written as text read as 0 as well.
    const struct {
        const char* reply;
        qint64 userId;
        const char* id;
        int tier;
    } cases[] = {
        {R"({"userId":987,"id":"w"})", 987, "w", 0},         {R"({"userId":7.9,"id":42,"currentTier":2})", 7, "", 2},
        {R"({"userId":-3.5,"currentTier":2.5})", -3, "", 0}, {R"({"userId":1e300,"currentTier":1e12})", 0, "", 0},
        {R"({"userId":"12","currentTier":"3"})", 0, "", 0},
    };
    // One item goes through all rows, so the "w" of the first row would show up in the second if a
    // mistyped id kept the old value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        item.importFromJson(json(c.reply));
        EXPECT_EQ(item.userId(), c.userId);
        EXPECT_EQ(item.id(), QLatin1String(c.id));
        EXPECT_EQ(item.currentTier(), c.tier);
    }
    // Export writes nothing for this record, and importing does not mark it as loaded.
    QJsonObject out;
    item.exportToJson(out);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_FALSE(item.isLoaded());
}

TEST(KesvHeadline, ListsAppendEachReplyAndIgnoreOnesWithoutIllusts)
{
    // The element "text" is no object but still becomes an item, with an empty id, so each such
    // reply adds two.
    const QJsonObject reply = json(R"({"url":"https://pub.example/h","illusts":[{"id":"a"},"text"]})");
    Kesv::IllustHeadlineList list;
    list.importFromJson(reply);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(1)->id(), "");
    EXPECT_EQ(list.url(), "https://pub.example/h");
    EXPECT_EQ(list.rawJson(), reply);
    // Importing appends without looking for duplicates: the same reply twice gives four items.
    list.importFromJson(reply);
    EXPECT_EQ(list.count(), 4);
    // Without "illusts" the whole reply is skipped, so neither its url nor its raw JSON replaces
    // the stored ones.
    list.importFromJson(json(R"({"url":"https://other.example"})"));
    list.importFromJson(json("{}"));
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(list.url(), "https://pub.example/h");
    EXPECT_EQ(list.rawJson(), reply);
    EXPECT_EQ(list.apiId(), 5);
    EXPECT_EQ(list.basePath(), "illust_headline/");
}

TEST(KesvAppScreenInfos, AnyImportLoadsTheFourTextsAndClonesKeepThem)
{
    Kesv::AppScreenInfos infos;
    EXPECT_FALSE(infos.infosLoaded());
    EXPECT_EQ(infos.path(), "app_screen_infos/auth/");
    EXPECT_EQ(infos.apiId(), 5);
    infos.importFromJson(json(R"({"forgetPasswordUrl":"https://a","whatIsAccountUrl":"https://b",
                                  "whatIsRestrictionUrl":"https://c","doesNotReceiveEmailUrl":"https://d"})"));
    // Each import sets all four texts: the two missing here and the number 7 become empty instead
    // of keeping the earlier addresses.
    infos.importFromJson(json(R"({"whatIsAccountUrl":"https://e","forgetPasswordUrl":7})"));
    EXPECT_TRUE(infos.infosLoaded());
    EXPECT_EQ(infos.whatIsAccountUrl(), "https://e");
    EXPECT_EQ(infos.forgetPasswordUrl(), "");
    EXPECT_EQ(infos.whatIsRestrictionUrl(), "");
    EXPECT_EQ(infos.doesNotReceiveEmailUrl(), "");
    // The caller owns the clone, hence the unique_ptr.
    const std::unique_ptr<Kesv::AppScreenInfos> copy(infos.clone());
    EXPECT_TRUE(copy->infosLoaded());
    EXPECT_EQ(copy->whatIsAccountUrl(), "https://e");

    Kesv::AppScreenInfos empty;
    // Even a reply with no keys counts as loaded, so infosLoaded() does not tell whether there is
    // an address to show.
    empty.importFromJson(QJsonObject());
    EXPECT_TRUE(empty.infosLoaded());
    QJsonObject out;
    empty.exportToJson(out);
    EXPECT_TRUE(out.isEmpty());
}

TEST(KesvAppScreenInfos, OnlyWebAddressesAreLinks)
{
    const struct {
        const char* text;
        bool link;
    } cases[] = {
        {"https://pub.example/forgot", true}, {"http://pub.example/forgot", true},
        {"file:///etc/passwd", false},        {"javascript:alert(1)", false},
        {"kestrova://open", false},           {"", false},
        {"//pub.example/x", false},           {"https://", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(!Kesv::appScreenLinkUrl(QLatin1String(c.text)).isEmpty(), c.link);
    }
}

TEST(KesvLibrary, BooksAndPagesReadTheirKeysAsThePartsSay)
{
    Kesv::KesvLibraries library;
    // Without "books" the reply is ignored, address included.
    library.importFromJson(json(R"({"requestPageUrl":"https://r"})"));
    EXPECT_EQ(library.requestPageUrl(), "");
    library.importFromJson(json(R"({"requestPageUrl":"https://r","books":[
        7, {"id":3}, {"id":4,"markAsNew":"yes","markAsPopular":true,"title":"T","pages":[{"title":"only"},{"id":12,"modelFileId":7}]}]})"));
    EXPECT_EQ(library.requestPageUrl(), "https://r");
    ASSERT_EQ(library.books().size(), 3);
    // The bare 7 takes a place in the list as a book with its defaults, so positions match those
    // in the reply.
    EXPECT_EQ(library.books()[0].id(), -1);
    EXPECT_EQ(library.books()[0].title(), "");
    const Kesv::KesvLibraryBook& three = library.books()[1];
    EXPECT_EQ(three.id(), 3);
    EXPECT_FALSE(three.latestStartedAt().isValid());
    EXPECT_TRUE(three.pages().isEmpty());
    EXPECT_FALSE(three.markAsNew() || three.markAsBeginner() || three.markAsPopular());
    const Kesv::KesvLibraryBook& four = library.books()[2];
    // Flags take JSON booleans only: the text "yes" reads as false.
    EXPECT_FALSE(four.markAsNew());
    EXPECT_TRUE(four.markAsPopular());
    ASSERT_EQ(four.pages().size(), 2);
    const Kesv::KesvLibraryPage& only = four.pages()[0];
    // A page read from an object without ids gets 0, unlike the book made from a non-object, which
    // stays at -1.
    EXPECT_EQ(only.id(), 0);
    EXPECT_EQ(only.modelFileId(), 0);
    EXPECT_TRUE(only.productId().isEmpty());
    EXPECT_FALSE(only.timestamp().isValid());
    EXPECT_EQ(only.title(), "only");
    EXPECT_EQ(four.pages()[1].basePath(), "redud_libraries/pages/12/");
    EXPECT_EQ(four.pages()[1].path(), "redud_libraries/pages/12/model_files/7/");
    // The imported books leave the record's own loaded and null states as they were.
    EXPECT_FALSE(library.isLoaded());
    EXPECT_TRUE(library.isNull());

    // An empty books array still reads the address; a copy keeps its books when the original grows.
    const Kesv::KesvLibraries copy = library;
    library.importFromJson(json(R"({"books":[]})"));
    // The address is overwritten with the missing key's empty text, while the three books stay
    // because importing only appends.
    EXPECT_EQ(library.requestPageUrl(), "");
    EXPECT_EQ(library.books().size(), 3);
    library.importFromJson(json(R"({"books":[{"id":9}]})"));
    EXPECT_EQ(library.books().size(), 4);
    EXPECT_EQ(copy.books().size(), 3);

    // A negative id is a valid number and goes into the path unchanged; 1e20 does not fit an int
    // and 2.5 is not whole, so both read as 0.
    Kesv::KesvLibraryPage negative;
    negative.importFromJson(json(R"({"id":-5})"));
    EXPECT_EQ(negative.basePath(), "redud_libraries/pages/-5/");
    negative.importFromJson(json(R"({"id":1e20,"modelFileId":2.5})"));
    EXPECT_EQ(negative.id(), 0);
    EXPECT_EQ(negative.modelFileId(), 0);
}

TEST(KesvLibrary, CacheNamesAreAHashOfTheAddress)
{
    Kesv::KesvLibraryPage page;
    // The model file is filled through its page here and directly below; equal addresses must give
    // equal names either way, since the name depends on the address alone.
    page.importModelFileJson(json(R"({"url":"https://files.example/models/abc.kzp"})"));
    Kesv::KesvLibraryModelFile same;
    same.importFromJson(json(R"({"url":"https://files.example/models/abc.kzp"})"));
    Kesv::KesvLibraryImageFile other;
    other.importFromJson(json(R"({"url":"https://files.example/models/abc.json"})"));
    // The escaped "../" parts of this address must not reach the file name, which the pattern
    // below limits to the prefix and 32 hex digits.
    Kesv::KesvLibraryImageFile hostile;
    hostile.importFromJson(json(R"({"url":"https://files.example/..%2F..%2Fetc%2Fpasswd"})"));
    // SHA-256 of the address, its first 32 hex digits.
    EXPECT_EQ(page.modelFile().cacheBaseName(),
              QStringLiteral("library-")
                  + QString::fromLatin1(
                      QCryptographicHash::hash("https://files.example/models/abc.kzp", QCryptographicHash::Sha256)
                          .toHex()
                          .left(32)));
    EXPECT_EQ(page.modelFile().cacheBaseName(), same.cacheBaseName());
    EXPECT_NE(other.cacheBaseName(), same.cacheBaseName());
    const Kesv::KesvLibraryFile* files[] = {&same, &other, &hostile};
    for (const Kesv::KesvLibraryFile* file : files)
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^library-[0-9a-f]{32}$")).match(file->cacheBaseName()).hasMatch());
}

TEST(KesvContest, ListsReadTheirContestsAndPathsEscapeTheCode)
{
    Kesv::ContestList list;
    list.importFromJson(json(R"({"totalItems":-3,"contests":[{"contestMasterCode":"a b","isWatched":true},5,{}]})"));
    // An element that is not an object is still a contest, with every default.
    ASSERT_EQ(list.count(), 3);
    // A negative total is raised to 0.
    EXPECT_EQ(list.totalItems(), 0);
    // The code is percent-escaped, so its space becomes %20 and it stays one path segment.
    EXPECT_EQ(list.at(0)->path(), "contests/a%20b/watch/");
    EXPECT_TRUE(list.at(0)->isWatched());
    // Without a code there is no contest to address, and the path is just the base path.
    EXPECT_EQ(list.at(1)->path(), "contests/");
    EXPECT_EQ(list.apiId(), 5);
    EXPECT_EQ(list.basePath(), "contests/");
    Kesv::Contest dots;
    dots.importFromJson(json(R"({"contestMasterCode":".."})"));
    // Percent-escaping leaves dots as they are, and ".." as a segment would lead to the parent
    // path, so such a code gives no path at all.
    EXPECT_EQ(dots.path(), "");
    Kesv::Contest plain;
    plain.importFromJson(json(R"({"contestMasterCode":"C123"})"));
    EXPECT_EQ(plain.path(), "contests/C123/watch/");
}

TEST(KesvContest, ListRepliesAreReadOnlyWithContestsAndAppend)
{
    // "contests" must be an array for a reply to count: the row with only "items" and the row with
    // an object there both leave the list empty and the total at 0.
    const struct {
        const char* reply;
        int count;
        int totalItems;
        const char* firstTitle;
    } cases[] = {
        {"{}", 0, 0, nullptr},
        {R"({"totalItems":7,"items":[{"title":"I"}]})", 0, 0, nullptr},
        {R"({"totalItems":7,"contests":[3,{"title":"T"}]})", 2, 7, ""},
        // The generic items come first and keep only objects; "contests" keeps every element.
        {R"({"contests":[{"title":"C"}],"items":[3,{"title":"I"}]})", 2, 0, "I"},
        {R"({"contests":{"title":"C"}})", 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        Kesv::ContestList list;
        list.importFromJson(json(c.reply));
        ASSERT_EQ(list.count(), c.count);
        EXPECT_EQ(list.totalItems(), c.totalItems);
        // A null title marks the rows whose list is empty, where there is no first contest to look
        // at.
        if (c.firstTitle) {
            EXPECT_EQ(list.at(0)->title(), c.firstTitle);
        }
    }
    Kesv::ContestList twice;
    twice.importFromJson(json(R"({"contests":[{}]})"));
    twice.importFromJson(json(R"({"contests":[{}]})"));
    EXPECT_EQ(twice.count(), 2);
}

TEST(KesvContest, PresentKeysOverwriteAndMissingKeysKeep)
{
    Kesv::Contest contest;
    contest.importFromJson(json("{}"));
    EXPECT_EQ(contest.title(), "");
    EXPECT_FALSE(contest.isWatched() || contest.canSubmit() || contest.isPickedUp() || contest.isNew());
    EXPECT_TRUE(contest.bannerImage().isNull());
    EXPECT_TRUE(contest.categories().isEmpty());

    contest.importFromJson(json(R"({"title":"Spring","isWatched":true,"startedAt":"2024-05-01T10:00:00+09:00",
        "categories":[{"categoryCode":"20"},{"categoryCode":"07"}]})"));
    // This reply names only canSubmit; title, flag, date and both categories have to come through
    // untouched.
    contest.importFromJson(json(R"({"canSubmit":true})"));
    EXPECT_EQ(contest.title(), "Spring");
    EXPECT_TRUE(contest.isWatched());
    // The date is kept as the text of the reply, offset included, not converted.
    EXPECT_EQ(contest.startedAt(), "2024-05-01T10:00:00+09:00");
    EXPECT_EQ(contest.categories().size(), 2);

    // A key that is present but mistyped is not treated as missing: the text "true" turns the flag
    // off, the number 5 empties the title, and the empty array replaces both categories.
    contest.importFromJson(json(R"({"isWatched":"true","title":5,"categories":[]})"));
    EXPECT_FALSE(contest.isWatched());
    EXPECT_EQ(contest.title(), "");
    EXPECT_TRUE(contest.categories().isEmpty());
    contest.importFromJson(json(R"({"categories":"x"})"));
    EXPECT_TRUE(contest.categories().isEmpty());
}

TEST(KesvContest, CategoryRulesDefaultOneByOne)
{
    // The largest int serves as "no upper limit" for the two sizes; the other open limits use -1,
    // and the description length defaults to 20 up to 100.
    const int noMax = 2147483647;
    const struct {
        const char* category;
        int widthMax, heightMax, widthMin, heightMin, pagesMin, pagesMax, descriptionMax, descriptionMin;
        bool requireTitle;
    } cases[] = {
        {R"({"categoryCode":"20"})", noMax, noMax, -1, -1, -1, -1, 100, 20, false},
        {R"({"validation":{"descriptionLengthMax":400}})", noMax, noMax, -1, -1, -1, -1, 400, 20, false},
        {R"({"validation":{"contentWidthPxMax":1000,"contentHeightPxMin":100,"npagesMax":2,"requireTitle":true}})",
         1000, noMax, -1, 100, -1, 2, 100, 20, true},
        // A mistyped, fractional or oversized rule reads as 0; a mistyped flag as false.
        {R"({"validation":{"contentWidthPxMax":"9","contentHeightPxMax":1.5,"npagesMin":3e10,"requireTitle":1}})", 0, 0,
         -1, -1, 0, -1, 100, 20, false},
        {R"({"validation":[]})", noMax, noMax, -1, -1, -1, -1, 100, 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        Kesv::Contest contest;
        // The category is wrapped in a contest because the rules are read back through its list of
        // categories.
        contest.importFromJson(QJsonObject{{QStringLiteral("categories"), QJsonArray{json(c.category)}}});
        ASSERT_EQ(contest.categories().size(), 1);
        const Kesv::ContestCategory& rules = contest.categories().first();
        EXPECT_EQ(rules.contentWidthPxMax, c.widthMax);
        EXPECT_EQ(rules.contentHeightPxMax, c.heightMax);
        EXPECT_EQ(rules.contentWidthPxMin, c.widthMin);
        EXPECT_EQ(rules.contentHeightPxMin, c.heightMin);
        EXPECT_EQ(rules.npagesMin, c.pagesMin);
        EXPECT_EQ(rules.npagesMax, c.pagesMax);
        EXPECT_EQ(rules.descriptionLengthMax, c.descriptionMax);
        EXPECT_EQ(rules.descriptionLengthMin, c.descriptionMin);
        EXPECT_EQ(rules.requireTitle, c.requireTitle);
    }
}

TEST(KesvContest, SubmissionsAreCheckedAgainstTheCategoryAndTheDeadline)
{
    // The current time is passed in as a fixed UTC midnight, so the outcome does not hang on the
    // clock or zone of the machine.
    const QDateTime now(QDate(2024, 5, 1), QTime(0, 0), QTimeZone::utc());
    // No description limits are given, so the defaults of 20 and 100 apply in the rows below.
    const char* bounded = R"({"categoryCode":"20","validation":{"contentWidthPxMax":1000,"contentHeightPxMax":1000,
        "contentWidthPxMin":100,"contentHeightPxMin":100,"requireTitle":true}})";
    // Limits include their own value: 1000 by 100 with 20 characters passes, while 1001, 99 and
    // 101 each fail by one. Messages are joined with line breaks, upper size limits before lower
    // ones and the description last. A deadline that is no date counts as passed. Offsets are
    // honoured: 09:00+09:00 is midnight UTC, equal to now and so over, while 10:00+09:00 is one
    // hour later and still open.
    const struct {
        const char* finishedAt;
        const char* category;
        int width, height, descriptionLength;
        const char* title;
        int index;
        const char* result;
    } cases[] = {
        {"2024-06-01T00:00:00Z", bounded, 500, 500, 10, "", 0,
         "Title is required.\nDescription text must be at least 20 characters."},
        {"2024-06-01T00:00:00Z", bounded, 1000, 100, 20, "t", 0, ""},
        {"2024-06-01T00:00:00Z", bounded, 1001, 99, 101, "t", 0,
         "Image width must be less than 1000px.\nImage height must be at least 100px.\n"
         "Description text must be less than 100 characters."},
        {"2024-06-01T00:00:00Z", bounded, 50, 2000, 50, "t", 0,
         "Image height should be less than 1000px.\nImage width must be at least 100px."},
        {"not a date", bounded, 500, 500, 50, "t", 0, "This contest is over."},
        // Reaching the deadline ends the contest; an hour before it, with an offset or without, it is open.
        {"2024-05-01T00:00:00Z", bounded, 500, 500, 50, "t", 0, "This contest is over."},
        {"2024-05-01T09:00:00+09:00", bounded, 500, 500, 50, "t", 0, "This contest is over."},
        {"2024-05-01T10:00:00+09:00", bounded, 500, 500, 50, "t", 0, ""},
        {"2024-05-01T01:00:00Z", bounded, 500, 500, 50, "t", 0, ""},
        // No such category: nothing is checked, not even the deadline.
        {"not a date", bounded, 5000, 5000, 0, "", 1, ""},
        {"not a date", bounded, 5000, 5000, 0, "", -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finishedAt);
        Kesv::Contest contest;
        contest.importFromJson(QJsonObject{{QStringLiteral("finishedAt"), QLatin1String(c.finishedAt)},
                                           {QStringLiteral("categories"), QJsonArray{json(c.category)}}});
        EXPECT_EQ(
            contest.validateSubmission(c.width, c.height, c.descriptionLength, QLatin1String(c.title), c.index, now),
            c.result);
    }
    // With no categories even index 0 is out of range, so the unreadable deadline goes unreported.
    Kesv::Contest none;
    none.importFromJson(json(R"({"finishedAt":"x"})"));
    EXPECT_EQ(none.validateSubmission(1, 1, 1, QString(), 0, now), "");
}

TEST(KesvContest, OnlyOneIllustrationOrComicCategoryIsSupported)
{
    // Codes are compared as exact text, so a leading blank or a lost zero fails. There must also
    // be exactly one category: "20" and "07" are each accepted alone but not together.
    const struct {
        const char* categories;
        bool supported;
    } cases[] = {
        {R"([{"categoryCode":"20"}])", true},
        {R"([{"categoryCode":"07"}])", true},
        {R"([{"categoryCode":" 07"}])", false},
        {R"([{"categoryCode":"7"}])", false},
        {R"([{"categoryCode":"10"}])", false},
        {R"([{"categoryCode":"20"},{"categoryCode":"07"}])", false},
        {"[]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.categories);
        Kesv::Contest contest;
        // Parsed directly because json() keeps only objects and would turn these arrays into an
        // empty one.
        contest.importFromJson(
            QJsonObject{{QStringLiteral("categories"), QJsonDocument::fromJson(c.categories).array()}});
        EXPECT_EQ(contest.isSupportedCategory(), c.supported);
    }
}

TEST(KesvContest, DatesOrderAsTheirTexts)
{
    const auto contest = [](const char* startedAt, const char* finishedAt) {
        Kesv::Contest made;
        made.importFromJson(QJsonObject{{QStringLiteral("startedAt"), QLatin1String(startedAt)},
                                        {QStringLiteral("finishedAt"), QLatin1String(finishedAt)}});
        return made;
    };
    // The contest that finishes first starts last, so the two orderings must give opposite answers
    // for this pair, and a mix-up of the fields would show.
    const Kesv::Contest may = contest("2024-04-01T00:00:00+09:00", "2024-05-01T00:00:00+09:00");
    const Kesv::Contest june = contest("2024-03-01T00:00:00+09:00", "2024-06-01T00:00:00+09:00");
    EXPECT_TRUE(Kesv::finishesBefore(may, june));
    EXPECT_FALSE(Kesv::finishesBefore(june, may));
    EXPECT_TRUE(Kesv::startsBefore(june, may));
    // An earlier instant written with another offset still orders by its text.
    const Kesv::Contest otherOffset = contest("", "2024-05-01T09:00:00-05:00");
    EXPECT_TRUE(Kesv::finishesBefore(may, otherOffset));
    // A missing start is an empty text, which sorts before any date.
    EXPECT_TRUE(Kesv::startsBefore(otherOffset, june));
    // The comparison is strict: a contest does not come before itself, as sorting with std::sort
    // requires.
    EXPECT_FALSE(Kesv::finishesBefore(may, may));
}

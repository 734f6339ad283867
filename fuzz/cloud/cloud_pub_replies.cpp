// A raw reply of the publishing service: the contest list, the headline illustrations, the tutorial
// library or a library page's model file. Whatever the bytes, the lists hold at most the bound of every
// list and only what the reply's arrays held, counts and sizes are not negative, a contest's address is
// one segment under "contests/" or none, and a library file's cache name is the one of its address.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <QJsonArray>

#include "ui/kesv/kesv_pub_proxies.h"
#include "ui/kesvmodel/kesv_contest.h"
#include "ui/kesvmodel/kesv_headline.h"
#include "ui/kesvmodel/kesv_library.h"

namespace {

void checkPath(const Kesv::Contest& contest)
{
    const QString path = contest.path();
    if (path.isEmpty() || contest.contestMasterCode().isEmpty())
        return;
    // One segment between "contests/" and "/watch/", never a step of dots alone.
    if (!path.startsWith(QLatin1String("contests/")) || !path.endsWith(QLatin1String("/watch/")))
        std::abort();
    const QString code = path.mid(QStringLiteral("contests/").size()).chopped(QStringLiteral("/watch/").size());
    if (code.contains(QLatin1Char('/')) || code.contains(QLatin1Char('?')) || code.contains(QLatin1Char('#'))
        || code.count(QLatin1Char('.')) == code.size())
        std::abort();
}

void checkLibraryFile(const Kesv::KesvLibraryFile& file)
{
    const QString name = file.cacheBaseName();
    if (!name.startsWith(QLatin1String("library-")) || name.size() != 40 || file.size() < 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QJsonObject body;
    if (!pubReplyBody(bytes, body))
        return 0;

    Kesv::ContestList contests;
    contests.importFromJson(body);
    const qsizetype listed = body.contains(QStringLiteral("contests"))
        ? body.value(QStringLiteral("contests")).toArray().size() + body.value(QStringLiteral("items")).toArray().size()
        : 0;
    if (contests.count() > listed || contests.totalItems() < 0)
        std::abort();
    for (const Kesv::Contest& contest : contests) {
        checkPath(contest);
        // Every category's rules run; an index past the categories checks nothing, not even the deadline.
        for (int index = 0; index < int(contest.categories().size()); ++index)
            contest.validateSubmission(500, 500, 50, QString(), index);
        if (!contest.validateSubmission(1, 1, 1, QString(), int(contest.categories().size())).isEmpty())
            std::abort();
        contest.isSupportedCategory();
    }
    // The orderings are strict weak orders whatever the dates hold.
    QList<Kesv::Contest> sorted(contests.begin(), contests.end());
    std::sort(sorted.begin(), sorted.end(), Kesv::startsBefore);
    std::stable_sort(sorted.begin(), sorted.end(), Kesv::finishesBefore);
    for (qsizetype i = 1; i < sorted.size(); ++i)
        if (Kesv::finishesBefore(sorted.at(i), sorted.at(i - 1)))
            std::abort();

    Kesv::IllustHeadlineList headlines;
    headlines.importFromJson(body);
    headlines.importFromJson(body);
    const qsizetype illusts = body.value(QStringLiteral("illusts")).toArray().size();
    if (headlines.count() > 2 * illusts + 2 * body.value(QStringLiteral("items")).toArray().size()
        || headlines.count() > Kesv::kMaxResourceItems)
        std::abort();
    for (const Kesv::IllustHeadlineItem& item : headlines)
        if (item.images().size() != 2)
            std::abort();

    Kesv::KesvLibraries library;
    library.importFromJson(body);
    if (library.books().size() > body.value(QStringLiteral("books")).toArray().size() || library.isLoaded())
        std::abort();
    for (const Kesv::KesvLibraryBook& book : library.books()) {
        checkLibraryFile(book.thumbnailImage());
        checkLibraryFile(book.bannerImage());
        if (book.pages().size() > Kesv::kMaxResourceItems)
            std::abort();
        for (const Kesv::KesvLibraryPage& page : book.pages())
            if (!page.path().startsWith(page.basePath())
                || !page.basePath().startsWith(QLatin1String("redud_libraries/pages/")))
                std::abort();
    }

    Kesv::KesvLibraryPage page;
    page.importModelFileJson(body);
    checkLibraryFile(page.modelFile());
    return 0;
}

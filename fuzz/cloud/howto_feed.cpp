// The product site's how-to feed, an RSS document from outside. Whatever it holds, the parse ends,
// keeps only items with a title, a link and a date, and each item's date gives an answer.
#include <QByteArray>
#include <QDateTime>

#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_check.h"
#include "ui/home/howto_feed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const QDateTime now(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
    for (const THowToItem& item : parseHowToFeed(body)) {
        fuzzCheck(!item.title.isEmpty() && !item.url.isEmpty() && !item.pubDate.isEmpty());
        static_cast<void>(isNewHowToItem(item.pubDate, now));
    }
    return 0;
}

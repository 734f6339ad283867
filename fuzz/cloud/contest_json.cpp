// A contest list reply as the contest list dialog works on it: every order leaves the contests sorted by
// its date text and loses none, and the period an entry shows is empty exactly when its date does not read.
#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_check.h"
#include "ui/home/widget_contest_item.h"
#include "ui/kesvmodel/kesv_contest.h"

namespace {

void checkPeriod(const QString& date)
{
    const bool reads = QDateTime::fromString(date, Qt::ISODate).isValid();
    fuzzCheck(contestStartText(date).isEmpty() != reads);
    fuzzCheck(contestDeadlineText(date).isEmpty() != reads);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Kesv::ContestList contests;
    contests.importFromJson(
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))).object());
    const int count = contests.count();
    for (const Kesv::ContestOrder order :
         {Kesv::ContestOrder::startAscending, Kesv::ContestOrder::startDescending,
          Kesv::ContestOrder::deadlineAscending, Kesv::ContestOrder::deadlineDescending}) {
        Kesv::sortContests(contests, order);
        fuzzCheck(contests.count() == count);
        const auto key = [order](const Kesv::Contest& contest) {
            return order == Kesv::ContestOrder::startAscending || order == Kesv::ContestOrder::startDescending
                ? contest.startedAt()
                : contest.finishedAt();
        };
        const bool ascending =
            order == Kesv::ContestOrder::startAscending || order == Kesv::ContestOrder::deadlineAscending;
        for (int index = 1; index < count; ++index) {
            const QString& before = key(*contests.at(index - 1));
            const QString& after = key(*contests.at(index));
            fuzzCheck(ascending ? !(after < before) : !(before < after));
        }
    }
    for (const Kesv::Contest& contest : std::as_const(contests)) {
        checkPeriod(contest.startedAt());
        checkPeriod(contest.finishedAt());
    }
    return 0;
}

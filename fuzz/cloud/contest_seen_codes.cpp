// The contest list's file of the codes it has shown, which a damaged disk or another program may have
// changed. Whatever it holds, the new-contest count lies between none and every contest that can be
// entered, and a file that names no codes counts them all.
#include <QByteArray>
#include <QJsonDocument>

#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_check.h"
#include "ui/home/contest_seen_codes.h"
#include "ui/kesvmodel/kesv_contest.h"

namespace {

// Two enterable contests (A, C), one with two categories and one of another kind.
const Kesv::ContestList& knownContests()
{
    static const Kesv::ContestList list = [] {
        Kesv::ContestList contests;
        contests.importFromJson(QJsonDocument::fromJson(R"({"contests":[
            {"contestMasterCode":"A","categories":[{"categoryCode":"20"}]},
            {"contestMasterCode":"B","categories":[{"categoryCode":"20"},{"categoryCode":"07"}]},
            {"contestMasterCode":"C","categories":[{"categoryCode":"07"}]},
            {"contestMasterCode":"D","categories":[{"categoryCode":"05"}]}]})")
                                    .object());
        return contests;
    }();
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr int enterable = 2;
    fuzzCheck(newContestCount(knownContests(), std::nullopt) == enterable);
    const auto seen = seenContestCodes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const int count = newContestCount(knownContests(), seen);
    fuzzCheck(count >= 0 && count <= enterable);
    if (!seen)
        fuzzCheck(count == enterable);
    return 0;
}

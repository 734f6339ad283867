#include "ui/opening/open_problem_text.h"

#include <QStringList>

#include <algorithm>

#include "app/app_context.h"
#include "engine/base/text_helpers.h"

namespace {

enum class TOpenProblemTextId : int {
    unsupported = 250,
    damaged = 251,
    tooLarge = 252,
    noMemory = 253,
    largeDocumentFormat = 254,
    depth16 = 255,
    depth32 = 256,
    colourModeLab = 257,
    colourModeMultichannel = 258,
    colourModeDuotone = 259,
    colourModeOther = 260,
    zipChannels = 261,
    bzip2Entries = 262,
    lzmaEntries = 263,
    otherEntryCompression = 264,
    unreadable = 265,
    notTaken = 266,
    layersLeftEmpty = 276,
    layersReadInPart = 277,
    andMore = 278,
};

// The heading of a refusal, in the main catalog.
constexpr int openFailedTextId = 67;

// A message names at most this many damaged layers in each list, each cut to what a name shows; the
// rest are counted. So many refused files at most are named in one message.
constexpr qsizetype kShownDamagedLayers = 10;
constexpr size_t kShownRefusals = 10;

TOpenProblemTextId openProblemFeatureId(tolv::TOpenFeature feature)
{
    switch (feature) {
    case tolv::TOpenFeature::largeDocumentFormat:
        return TOpenProblemTextId::largeDocumentFormat;
    case tolv::TOpenFeature::depth16:
        return TOpenProblemTextId::depth16;
    case tolv::TOpenFeature::depth32:
        return TOpenProblemTextId::depth32;
    case tolv::TOpenFeature::colourModeLab:
        return TOpenProblemTextId::colourModeLab;
    case tolv::TOpenFeature::colourModeMultichannel:
        return TOpenProblemTextId::colourModeMultichannel;
    case tolv::TOpenFeature::colourModeDuotone:
        return TOpenProblemTextId::colourModeDuotone;
    case tolv::TOpenFeature::zipChannels:
        return TOpenProblemTextId::zipChannels;
    case tolv::TOpenFeature::bzip2Entries:
        return TOpenProblemTextId::bzip2Entries;
    case tolv::TOpenFeature::lzmaEntries:
        return TOpenProblemTextId::lzmaEntries;
    case tolv::TOpenFeature::otherEntryCompression:
        return TOpenProblemTextId::otherEntryCompression;
    default:
        return TOpenProblemTextId::colourModeOther;
    }
}

QString openProblemUiText(const AppContext& context, TOpenProblemTextId id)
{
    return context.uiText(int(id));
}

// The names (each already cut) as one list of what a message shows: the first few and "and N more".
QString shownLayerList(const AppContext& context, const QStringList& names)
{
    QStringList shown;
    for (qsizetype i = 0; i < names.size() && i < kShownDamagedLayers; ++i)
        shown.append(names[i]);
    if (names.size() > kShownDamagedLayers)
        shown.append(openProblemUiText(context, TOpenProblemTextId::andMore).arg(names.size() - kShownDamagedLayers));
    return shown.join(QStringLiteral(", "));
}

} // namespace

QString damagedLayersText(const AppContext& context, const tolv::TLoadOption& report)
{
    // Only what a message shows of each name is taken: a file may name a layer with megabytes.
    QStringList empty;
    QStringList inPart;
    for (const std::u16string& name : report.unreadableLayers) {
        const bool partly = std::find(report.partlyReadLayers.begin(), report.partlyReadLayers.end(), name)
            != report.partlyReadLayers.end();
        (partly ? inPart : empty).append(QString::fromStdU16String(tolv::shownText(name, tolv::kShownNameUnits)));
    }
    QStringList lines;
    if (!empty.isEmpty())
        lines.append(
            openProblemUiText(context, TOpenProblemTextId::layersLeftEmpty).arg(shownLayerList(context, empty)));
    if (!inPart.isEmpty())
        lines.append(
            openProblemUiText(context, TOpenProblemTextId::layersReadInPart).arg(shownLayerList(context, inPart)));
    return lines.join(u'\n');
}

QString openProblemText(const AppContext& context, const tolv::TOpenProblem& problem)
{
    switch (problem.failure) {
    case tolv::TOpenFailure::unsupported:
        return openProblemUiText(context, TOpenProblemTextId::unsupported)
            .arg(openProblemUiText(context, openProblemFeatureId(problem.feature)));
    case tolv::TOpenFailure::damaged:
        return openProblemUiText(context, TOpenProblemTextId::damaged).arg(problem.offset);
    case tolv::TOpenFailure::tooLarge:
        return openProblemUiText(context, TOpenProblemTextId::tooLarge);
    case tolv::TOpenFailure::noMemory:
        return openProblemUiText(context, TOpenProblemTextId::noMemory);
    case tolv::TOpenFailure::unreadable:
        return openProblemUiText(context, TOpenProblemTextId::unreadable);
    case tolv::TOpenFailure::notTaken:
        return openProblemUiText(context, TOpenProblemTextId::notTaken);
    default:
        return QString();
    }
}

QString openFailureText(const AppContext& context, const std::vector<TOpenRefusal>& refusals)
{
    // A path and its reason are told apart by the blank line between them, as the files are.
    QStringList blocks{context.uiText(openFailedTextId)};
    for (size_t i = 0; i < refusals.size() && i < kShownRefusals; ++i) {
        blocks.append(refusals[i].path);
        const QString reason = openProblemText(context, refusals[i].problem);
        if (!reason.isEmpty())
            blocks.append(reason);
    }
    if (refusals.size() > kShownRefusals)
        blocks.append(openProblemUiText(context, TOpenProblemTextId::andMore).arg(refusals.size() - kShownRefusals));
    return blocks.join(QStringLiteral("\n\n"));
}

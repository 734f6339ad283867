#include "ui/opening/open_problem_text.h"

#include <QStringList>

#include <algorithm>

#include "app/app_context.h"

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
    layersLeftEmpty = 276,
    layersReadInPart = 277,
};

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

} // namespace

QString damagedLayersText(const AppContext& context, const tolv::TLoadOption& report)
{
    QStringList empty;
    QStringList inPart;
    for (const std::u16string& name : report.unreadableLayers) {
        const bool partly = std::find(report.partlyReadLayers.begin(), report.partlyReadLayers.end(), name)
            != report.partlyReadLayers.end();
        (partly ? inPart : empty).append(QString::fromStdU16String(name));
    }
    QStringList lines;
    if (!empty.isEmpty())
        lines.append(
            openProblemUiText(context, TOpenProblemTextId::layersLeftEmpty).arg(empty.join(QStringLiteral(", "))));
    if (!inPart.isEmpty())
        lines.append(
            openProblemUiText(context, TOpenProblemTextId::layersReadInPart).arg(inPart.join(QStringLiteral(", "))));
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
    default:
        return QString();
    }
}

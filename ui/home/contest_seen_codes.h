#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <optional>

namespace Kesv {
class ContestList;
} // namespace Kesv

// The codes of the contests the contest list has shown, read from the text of its settings file: nothing
// when the text is not a JSON object holding "masterCodes"; an element that is not text reads as empty.
std::optional<QSet<QString>> seenContestCodes(const QByteArray& json);
// The same from the settings object the list restores.
std::optional<QSet<QString>> seenContestCodes(const QJsonObject& object);

// The contests that can be entered from the application and whose codes are not among the seen ones;
// without seen codes every such contest counts.
int newContestCount(const Kesv::ContestList& contests, const std::optional<QSet<QString>>& seen);

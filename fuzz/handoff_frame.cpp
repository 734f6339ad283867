// The frames a second start sends to the running instance. The first byte picks the size of the
// cuts the stream arrives in; the rest is the stream. However it is cut, the reader must give the
// same frames, never a frame longer than the limit, and never read on after a broken count.
#include <cstdint>
#include <cstdlib>

#include "ui/entry/handoff_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int cut = 1 + data[0] % 64;
    const QByteArray stream(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    HandoffReader whole;
    whole.append(stream);
    HandoffReader pieces;
    for (qsizetype at = 0; at < stream.size(); at += cut)
        pieces.append(stream.mid(at, cut));
    const std::vector<QStringList> a = whole.takeFrames();
    const std::vector<QStringList> b = pieces.takeFrames();
    if (a != b || whole.broken() != pieces.broken())
        std::abort();
    for (const QStringList& paths : a) {
        qsizetype units = paths.isEmpty() ? 0 : paths.size() - 1;
        for (const QString& path : paths) {
            units += path.size();
            if (path.contains(QChar(0)))
                std::abort();
        }
        if (units > handoffMaxUnits)
            std::abort();
    }
    // What the sender makes of the paths reads back as the same absolute paths.
    if (!a.empty() && !a.front().isEmpty()) {
        QStringList absolute;
        for (const QString& path : a.front())
            if (path.startsWith(QLatin1Char('/')) && !path.contains(QLatin1Char('\t'))
                && !path.contains(QStringLiteral("/.")) && !path.contains(QStringLiteral("//"))
                && !path.endsWith(QLatin1Char('/')))
                absolute << path;
        HandoffReader back;
        for (const QByteArray& frame : encodeHandoffFrames(absolute, QString()))
            back.append(frame);
        QStringList joined;
        for (const QStringList& paths : back.takeFrames())
            joined += paths;
        if (joined != absolute)
            std::abort();
    }
    return 0;
}

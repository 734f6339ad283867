/*
 * Both ends of the hand-over format. The sender packs its paths into as few frames as their order
 * allows; the reader collects bytes until a frame is whole, then unpacks it into a path list. The
 * two must agree on the unit limit, the TAB separator and the byte order.
 */
#include "ui/entry/handoff_frame.h"

#include <QFileInfo>
#include <QtEndian>

#include "ui/kesv/login_manager.h"

namespace {

QByteArray handoffFrameOf(const QString& text)
{
    QByteArray frame(4, '\0');
    // The count is in bytes, two per UTF-16 unit: "ab" gives 4, followed by 61 00 62 00.
    qToLittleEndian<quint32>(quint32(text.size() * 2), frame.data());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        frame.append(char(unit & 0xFF));
        frame.append(char(unit >> 8));
    }
    return frame;
}

QString handoffAbsolutePath(const QString& path, const QString& linkScheme)
{
    // Links travel as typed: the app-link scheme and the browser login's return.
    if (path.isEmpty() || (!linkScheme.isEmpty() && path.startsWith(linkScheme + QStringLiteral("://")))
        || path.startsWith(authCallbackScheme() + QStringLiteral("://")))
        return path;
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

std::vector<QByteArray> encodeHandoffFrames(const QStringList& paths, const QString& linkScheme, QStringList* rejected)
{
    std::vector<QByteArray> frames;
    QString text;
    // Tells a frame that has begun from one that has not; the text alone cannot, as an empty path
    // leaves it empty.
    bool open = false;
    for (const QString& typed : paths) {
        const QString path = handoffAbsolutePath(typed, linkScheme);
        if (path.size() > handoffMaxUnits) {
            if (rejected)
                rejected->append(typed);
            continue;
        }
        // The 1 is the TAB: after 4000 units a path of 95 still fits (4096), one of 96 starts a
        // new frame.
        if (open && text.size() + 1 + path.size() > handoffMaxUnits) {
            frames.push_back(handoffFrameOf(text));
            text.clear();
            open = false;
        }
        if (open)
            text += QLatin1Char('\t');
        text += path;
        open = true;
    }
    // With no paths nothing was opened, so the result has no frames at all.
    if (open)
        frames.push_back(handoffFrameOf(text));
    return frames;
}

void HandoffReader::append(const QByteArray& bytes)
{
    if (broken_)
        return;
    buffer_.append(bytes);
    while (buffer_.size() >= 4) {
        const quint32 count = qFromLittleEndian<quint32>(buffer_.constData());
        // Tested as soon as the four header bytes are in, so an oversized frame is refused without
        // waiting for its content.
        if (count > quint32(handoffMaxBytes)) {
            broken_ = true;
            buffer_.clear();
            return;
        }
        // The header stays in the buffer, so the next append() reads the count again and carries
        // on.
        if (quint64(buffer_.size()) < 4 + quint64(count))
            return;
        const int units = int(count / 2);
        QString text;
        text.reserve(units);
        const auto* p = reinterpret_cast<const uchar*>(buffer_.constData()) + 4;
        for (int i = 0; i < units; ++i) {
            const char16_t unit = char16_t(p[2 * i] | (p[2 * i + 1] << 8));
            if (unit == 0)
                break;
            text.append(QChar(unit));
        }
        // Removes the full count, whatever was decoded: a count of 5 yields two units but drops 9
        // bytes, so the next header is found in its place.
        buffer_.remove(0, 4 + int(count));
        ++completed_;
        // Splitting an empty text would give a list with one empty path, hence the separate case.
        frames_.push_back(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\t'), Qt::KeepEmptyParts));
    }
}

std::vector<QStringList> HandoffReader::takeFrames()
{
    std::vector<QStringList> frames;
    frames.swap(frames_);
    return frames;
}

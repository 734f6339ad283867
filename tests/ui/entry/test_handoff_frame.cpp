/*
 * Path lists are encoded into hand-off frames and read back, with the expected bytes built
 * independently by two small helpers. A frame is a four-byte little-endian byte count followed by
 * UTF-16LE text, in which TABs separate the paths. The tests cover the exact bytes, making paths
 * absolute, splitting long lists, input cut at arbitrary points, and malformed frames, after which
 * a reader may stay broken.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "ui/entry/handoff_frame.h"

namespace {

QByteArray handoffTestFrame(const QByteArray& payload)
{
    // The count covers the payload alone, lowest byte first: 22 bytes of text give 16 00 00 00 in
    // hexadecimal.
    QByteArray frame(4, '\0');
    const quint32 n = quint32(payload.size());
    frame[0] = char(n & 0xFF);
    frame[1] = char((n >> 8) & 0xFF);
    frame[2] = char((n >> 16) & 0xFF);
    frame[3] = char((n >> 24) & 0xFF);
    return frame + payload;
}

QByteArray utf16le(const QString& s)
{
    QByteArray out;
    // A QChar is one UTF-16 unit, so a character outside the basic plane passes through as two
    // units, four bytes.
    for (QChar c : s) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

} // namespace

TEST(HandoffFrame, TwoPathsTravelAsElevenUnits)
{
    const auto frames = encodeHandoffFrames({QStringLiteral("/a.kz"), QStringLiteral("/b.pn")}, QString());
    ASSERT_EQ(frames.size(), 1u);
    // 5 + TAB + 5 units, 22 bytes after the count.
    EXPECT_EQ(frames[0], handoffTestFrame(utf16le(QStringLiteral("/a.kz\t/b.pn"))));
    HandoffReader reader;
    reader.append(frames[0]);
    const auto lists = reader.takeFrames();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0], (QStringList{QStringLiteral("/a.kz"), QStringLiteral("/b.pn")}));
}

TEST(HandoffFrame, SenderMakesPathsAbsoluteButKeepsLinks)
{
    const auto frames = encodeHandoffFrames({QStringLiteral("rel/x.png"), QStringLiteral("kestrovapaint://open?x=1")},
                                            QStringLiteral("kestrovapaint"));
    HandoffReader reader;
    reader.append(frames.at(0));
    const QStringList paths = reader.takeFrames().at(0);
    // The sender resolves the path against its own current folder, because a receiver may be
    // running in another one.
    EXPECT_EQ(paths.at(0), QDir::current().absoluteFilePath(QStringLiteral("rel/x.png")));
    EXPECT_EQ(paths.at(1), QStringLiteral("kestrovapaint://open?x=1"));
}

TEST(HandoffFrame, LongListsSplitAtTabsAndOverlongPathsAreRefused)
{
    // With the slash, a is 3001 units and b 2001. Joined by a TAB they make 5003 units, 10006
    // bytes, over the 8192 allowed, so b starts a second frame, where "/d" still fits. The third
    // path alone is 4097 units, 8194 bytes, and cannot travel in any frame.
    const QString a = QStringLiteral("/") + QString(3000, QLatin1Char('a'));
    const QString b = QStringLiteral("/") + QString(2000, QLatin1Char('b'));
    const QString huge = QStringLiteral("/") + QString(4096, QLatin1Char('c'));
    QStringList rejected;
    const auto frames = encodeHandoffFrames({a, huge, b, QStringLiteral("/d")}, QString(), &rejected);
    // A refused path is reported through the third argument and does not stop the paths after it
    // from being sent.
    EXPECT_EQ(rejected, QStringList{huge});
    ASSERT_EQ(frames.size(), 2u);
    HandoffReader reader;
    // Byte by byte: frames may arrive in any cuts.
    for (const QByteArray& frame : frames)
        for (char byte : frame)
            reader.append(QByteArray(1, byte));
    const auto lists = reader.takeFrames();
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0], QStringList{a});
    EXPECT_EQ(lists[1], (QStringList{b, QStringLiteral("/d")}));
    for (const QByteArray& frame : frames)
        EXPECT_LE(frame.size() - 4, handoffMaxBytes);
}

TEST(HandoffFrame, MalformedFramesNeverOpenAnythingHalfRead)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        // What takeFrames must return. One empty list differs from no list: a complete frame
        // without text yields the former, a frame still waiting for bytes the latter.
        std::vector<QStringList> frames;
        bool broken;
    };
    const QByteArray ab = utf16le(QStringLiteral("a\tb"));
    // Too few bytes is not an error, as the rest may still arrive; only a count above the limit
    // breaks the reader. The 8194-byte case is even, so its size alone is at fault, not a split
    // unit.
    const Case cases[] = {
        {"empty frame", handoffTestFrame(QByteArray()), {QStringList()}, false},
        {"odd count drops the last byte",
         handoffTestFrame(ab + QByteArray(1, 'x')),
         {QStringList{QStringLiteral("a"), QStringLiteral("b")}},
         false},
        {"NUL ends the text",
         handoffTestFrame(utf16le(QStringLiteral("a")) + QByteArray(2, '\0') + utf16le(QStringLiteral("zz"))),
         {QStringList{QStringLiteral("a")}},
         false},
        {"cut frame", handoffTestFrame(ab).left(7), {}, false},
        {"cut count", QByteArray(2, '\x10'), {}, false},
        {"over 8192 bytes", handoffTestFrame(QByteArray(8194, 'a')), {}, true},
        {"huge count", QByteArray("\xff\xff\xff\xff", 4), {}, true},
        {"double TAB keeps the empty part",
         handoffTestFrame(utf16le(QStringLiteral("a\t\tb"))),
         {QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}},
         false},
    };
    for (const Case& c : cases) {
        // A new reader for each case, as leftover bytes or a broken state would carry over into
        // the next.
        HandoffReader reader;
        reader.append(c.bytes);
        EXPECT_EQ(reader.takeFrames(), c.frames) << c.what;
        EXPECT_EQ(reader.broken(), c.broken) << c.what;
    }
    // Nothing after a broken frame is read, even a good one.
    HandoffReader reader;
    reader.append(handoffTestFrame(QByteArray(9000, 'a')) + handoffTestFrame(ab));
    EXPECT_TRUE(reader.takeFrames().empty());
}

TEST(HandoffFrame, TheBrowserLoginReturnTravelsAsTyped)
{
    // This link's scheme merely begins with the scheme passed to the encoder, yet it must not be
    // taken for a relative path.
    const QString callback = QStringLiteral("kestrovapaint-pro-auth-callback-windows://done?token=t1");
    const auto frames = encodeHandoffFrames({callback}, QStringLiteral("kestrovapaint"));
    HandoffReader reader;
    reader.append(frames.at(0));
    EXPECT_EQ(reader.takeFrames().at(0).at(0), callback);
}

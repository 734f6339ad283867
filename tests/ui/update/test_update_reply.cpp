/*
 * Builds JSON update replies as raw bytes and checks whether each one leads to a notice being
 * shown or hidden. A reply must parse, hold all the expected keys and stay within the size cap;
 * after that, any revision other than 106 shows, older or unreadable ones included.
 */
#include <gtest/gtest.h>

#include <QList>

#include "ui/update/update_reply.h"

namespace {

// The revision goes in unquoted, so callers choose between a JSON string and a number. The default
// leaveOut matches no key and gives a complete reply.
QByteArray updateReplyWith(const QByteArray& revision, const QByteArray& leaveOut = QByteArray())
{
    QByteArray body = "{";
    const QList<QByteArray> keys = {"version", "win_64_url", "win_32_url", "mac_url"};
    for (const QByteArray& key : keys) {
        if (key != leaveOut)
            body += "\"" + key + "\": \"x\", ";
    }
    return body + "\"carevision\": " + revision + "}";
}

} // namespace

TEST(UpdateReply, OnlyACompleteReplyNamingAnotherRevisionShows)
{
    using V = TUpdateVerdict;
    struct Case {
        QByteArray body;
        V verdict;
    };
    const Case cases[] = {
        {updateReplyWith("\"106\""), V::hide},
        {updateReplyWith("\"107\""), V::show},
        {updateReplyWith("\"105\""), V::show},
        // Not a string: read as empty text, revision 0.
        {updateReplyWith("106"), V::show},
        {updateReplyWith("\"1o6\""), V::show},
        {updateReplyWith("\"99999999999999999999\""), V::show},
        {updateReplyWith("\"107\"", "mac_url"), V::hide},
        {updateReplyWith("\"107\"", "version"), V::hide},
        {"{\"carevision\": \"107\"}", V::hide},
        {"", V::hide},
        {"[1, 2]", V::hide},
        {"{\"carevision\": \"107\",", V::hide},
        {QByteArray("\xff\xfe{}", 4), V::hide},
    };
    for (const Case& c : cases)
        EXPECT_EQ(updateVerdict(c.body), c.verdict) << c.body.constData();
}

TEST(UpdateReply, ABodyPastSixtyFourKibibytesIsRefusedUnread)
{
    // A valid reply padded with spaces to exactly the cap, then one byte more.
    QByteArray body = updateReplyWith("\"107\"");
    body.append(QByteArray(updateReplyMaxBytes - body.size(), ' '));
    // Pins the cap to its literal value, so changing the constant fails here.
    ASSERT_EQ(body.size(), 65536);
    EXPECT_EQ(updateVerdict(body), TUpdateVerdict::show);
    // Trailing spaces are valid JSON, so only the length can turn the verdict.
    body.append(' ');
    EXPECT_EQ(updateVerdict(body), TUpdateVerdict::hide);
}

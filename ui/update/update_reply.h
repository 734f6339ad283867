#pragma once

#include <QByteArray>

// What the update-check reply tells the banner. The reply is a JSON object that must hold "carevision",
// "version", "win_64_url", "win_32_url" and "mac_url"; only "carevision", the newest release's revision
// as a string of decimal digits, is read.
enum class TUpdateVerdict { hide, show };

// The largest reply body read; a longer one is refused before it is parsed.
constexpr qsizetype updateReplyMaxBytes = 64 * 1024;

// Hides for an empty, oversized, unreadable or incomplete reply and for the program's own revision;
// shows for any other revision, newer or older. A "carevision" that is not a string of decimal digits
// counts as revision 0.
TUpdateVerdict updateVerdict(const QByteArray& body);

#pragma once

#include <QString>

#include <climits>
#include <span>

// The fixed words by which the cloud service names kinds and states in its JSON, and the small
// integer values the client keeps for them. Parsing compares whole words, case-sensitively; a word
// outside a table gives that table's fallback, and a value outside it writes as an empty text.
namespace Kesv {

// One word of a table: the value kept and the word sent.
struct TKesvWord {
    int value;
    const char* word;
};
inline constexpr int noWordFallback = INT_MIN;
// The first word of the value in table order (so a value read from two words writes as the first); for
// a value outside the table the fallback value's word, or an empty text.
QString kesvWordOf(std::span<const TKesvWord> table, int value, int fallback = noWordFallback);
// The value of a whole, case-sensitive word; the fallback for any other text.
int kesvValueOf(std::span<const TKesvWord> table, const QString& text, int fallback);

// 1 illustration, 2 comic, 3 comic item, 4 draft comic, 5 draft comic item, 6 material; 0 unknown.
QString artworkTypeToString(int type);
int artworkTypeFromString(const QString& text);

// 1 reserved, 2 processing, 3 rejected, 4 ready, 5 locked, 6 deleted, 7 physical deleting; 0 unknown.
int artworkStatusFromString(const QString& text);

// 1 full colour ("rgba32", also read as "argb32"), 2 grey ("grayscale8"), 3 black and white
// ("monochrome1"); 0 unknown.
QString colorModeToString(int mode);
int colorModeFromString(const QString& text);
// The engine's layer depth code (0 1-bit, 1 8-bit, 2 32-bit) and the colour mode, both ways; a mode
// the engine has no depth for is kept in 32 bits.
int colorModeFromEngineDepth(int depth);
int colorModeToEngineDepth(int mode);

// 0 "initial", 1 "active", 2 "bounced"; an unknown word reads as -1.
QString emailStatusToString(int status);
int emailStatusFromString(const QString& text);
// The processing state of an upload: 0 uploading, 1 rejected, 2 waitProcess, 3 processing,
// 4 processRejected, 5 ready, 6 expired; -1 for an unknown word.
QString uploadStatusToString(int status);
int uploadStatusFromString(const QString& text);

// 1 brush, 2 item, 3 pattern, 4 stamp, 5 tile, 6 tone; 0 unknown.
QString materialTypeToString(int type);
int materialTypeFromString(const QString& text);

// A PermissionRole value (kesv_permission_role.h) by its name; 0 none.
QString permissionRoleToString(int role);
int permissionRoleFromString(const QString& text);

// Where a page stands in a spread: 1 "auto", 2 "center", 3 "left", 4 "right"; any other value writes as
// "auto" and any other word reads as 1.
QString pageSpreadToString(int spread);
int pageSpreadFromString(const QString& text);

} // namespace Kesv

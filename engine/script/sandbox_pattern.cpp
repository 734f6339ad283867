/*
 * Runs Lua 5.1 patterns for find, match, gmatch and gsub with a backtracking matcher whose nesting
 * and work are both bounded. The script-facing functions read their arguments, fill a
 * TPatternState on their own frame and try patternMatch at successive subject positions.
 * patternMatch counts the nesting and hands over to patternMatchItems, whose helpers for repeats
 * and captures call patternMatch again for the rest of the pattern. Subject, captures, depth and
 * pending work travel in that one state, and patternCharge passes the work on to the sandbox's
 * clock check. Subject and pattern pointers point into Lua strings, so those strings must stay on
 * the stack or in upvalues while a match runs.
 */
#include "engine/script/sandbox_pattern.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstring>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "engine/script/lua_sandbox.h"

// Lua errors leave these functions by a long jump: nothing here may own a resource or have a
// destructor.
namespace tolv {

namespace {

// Size of the capture array; patternOpenCapture raises an error before it would write beyond it.
constexpr int kPatternMaxCaptures = 32;
// Nested pattern items at most; each is one C frame.
constexpr int kPatternMaxDepth = 200;
// Steps counted here before they are charged to the sandbox in one go.
constexpr uint32_t kPatternWorkBatch = 4096;
// Both markers stand in a capture's length field and are negative, so they cannot be mistaken for
// a real length, which is zero or more.
constexpr ptrdiff_t kPatternCaptureOpen = -1;
constexpr ptrdiff_t kPatternCapturePosition = -2;
constexpr char kPatternEscape = '%';
// A find pattern with none of these characters is searched as plain text, without the matcher.
const char kPatternSpecials[] = "^$*+?.([%-";

// A capture points into the subject and owns nothing; length is a byte count or one of the two
// negative markers.
struct TPatternCapture {
    const char* begin;
    ptrdiff_t length;
};

// Plain data only, since an error jumps over the frame that holds it. Entries 0 to level - 1 of
// captures are in use, numbered in the order of their "("; those above are uninitialized and must
// not be read.
struct TPatternState {
    const char* subject;
    const char* subjectEnd;
    lua_State* lua;
    int depthLeft;
    int level;
    uint32_t work;
    TPatternCapture captures[kPatternMaxCaptures];
};

// Called once per library call; callers that run several matches reset only level between them, so
// depth and work carry on.
void patternInit(TPatternState& m, lua_State* lua, const char* subject, size_t length)
{
    m.subject = subject;
    m.subjectEnd = subject + length;
    m.lua = lua;
    m.depthLeft = kPatternMaxDepth;
    m.level = 0;
    m.work = 0;
}

// Gathers small amounts so that the sandbox is called once per batch rather than per character.
// The call can raise a Lua error, so no caller may hold anything that needs releasing.
void patternCharge(TPatternState& m, uint32_t units)
{
    m.work += units;
    if (m.work >= kPatternWorkBatch) {
        CLuaSandbox::chargeWork(m.lua, m.work);
        m.work = 0;
    }
}

// char may be signed, and the <cctype> functions accept only unsigned char values or EOF: byte
// 0xE9 would otherwise arrive as -23. It also makes set ranges compare bytes as 0 to 255.
unsigned char patternByte(char c)
{
    return static_cast<unsigned char>(c);
}

// A Lua number argument as a position: held to a range where the arithmetic below is exact.
ptrdiff_t patternPosition(lua_State* lua, int index, ptrdiff_t fallback)
{
    if (lua_isnoneornil(lua, index))
        return fallback;
    const lua_Number v = luaL_checknumber(lua, index);
    // Only NaN differs from itself; it has to be caught before clamp and the conversion, which
    // have no defined result for it.
    if (v != v)
        return 0;
    return ptrdiff_t(std::trunc(std::clamp(v, lua_Number(-1e15), lua_Number(1e15))));
}

// A position counted from the end when negative, as the string functions take it.
ptrdiff_t patternRelative(ptrdiff_t position, size_t length)
{
    // With length 5, -2 becomes 4, the fourth character, while -10 becomes -4 and is returned as
    // 0. Callers clamp the result further.
    if (position < 0)
        position += ptrdiff_t(length) + 1;
    return position >= 0 ? position : 0;
}

// Finds the end of one single-character item, the place where a repeat suffix may stand: for "%d+"
// it returns the "+", for "[a-z]*" the "*". Malformed items raise an error here, so the matching
// functions called afterwards can rely on a complete item.
const char* patternClassEnd(TPatternState& m, const char* p)
{
    switch (*p++) {
    case kPatternEscape:
        if (*p == '\0')
            luaL_error(m.lua, "malformed pattern (ends with '%%')");
        return p + 1;
    case '[':
        if (*p == '^')
            ++p;
        // The body runs before the test for "]", so a "]" directly after "[" or "[^" is a member
        // of the set: "[]]" is a set holding "]".
        do {
            if (*p == '\0')
                luaL_error(m.lua, "malformed pattern (missing ']')");
            // Skips the character after "%", so that "%]" does not close the set. The zero check
            // keeps p on the terminator, where the next round reports the missing bracket.
            if (*(p++) == kPatternEscape && *p != '\0')
                ++p;
        } while (*p != ']');
        return p + 1;
    default:
        return p;
    }
}

// An upper-case letter is the complement of its class: "%D" looks up 'd' and then inverts the
// answer. A character that names no class stands for itself, which is how "%." matches a dot.
bool patternClassMatches(int c, int cl)
{
    bool yes = false;
    switch (std::tolower(cl)) {
    case 'a':
        yes = std::isalpha(c);
        break;
    case 'c':
        yes = std::iscntrl(c);
        break;
    case 'd':
        yes = std::isdigit(c);
        break;
    case 'l':
        yes = std::islower(c);
        break;
    case 'p':
        yes = std::ispunct(c);
        break;
    case 's':
        yes = std::isspace(c);
        break;
    case 'u':
        yes = std::isupper(c);
        break;
    case 'w':
        yes = std::isalnum(c);
        break;
    case 'x':
        yes = std::isxdigit(c);
        break;
    case 'z':
        yes = c == 0;
        break;
    default:
        return cl == c;
    }
    return std::islower(cl) ? yes : !yes;
}

// A set "[...]" from p (at '[') to close (at its ']').
bool patternSetMatches(int c, const char* p, const char* close)
{
    bool inside = true;
    // After the step p is at "^", and the pre-increment of the loop below moves to the first
    // member in both cases.
    if (*(p + 1) == '^') {
        inside = false;
        ++p;
    }
    // In "[a-]" the "-" is followed directly by close, so p + 2 < close fails and both "a" and "-"
    // are taken as literal members. In "[a-z]" the same test passes and the two ends form a range.
    while (++p < close) {
        if (*p == kPatternEscape) {
            ++p;
            if (patternClassMatches(c, patternByte(*p)))
                return inside;
        } else if (*(p + 1) == '-' && p + 2 < close) {
            p += 2;
            if (patternByte(*(p - 2)) <= c && c <= patternByte(*p))
                return inside;
        } else if (patternByte(*p) == c) {
            return inside;
        }
    }
    return !inside;
}

// Whether the subject character at s matches the single item p..end.
bool patternSingle(const TPatternState& m, const char* s, const char* p, const char* end)
{
    // No item matches past the end, not even "."; this also stops the counting loop in
    // patternLongest.
    if (s >= m.subjectEnd)
        return false;
    const int c = patternByte(*s);
    switch (*p) {
    case '.':
        return true;
    case kPatternEscape:
        return patternClassMatches(c, patternByte(*(p + 1)));
    case '[':
        return patternSetMatches(c, p, end - 1);
    default:
        return patternByte(*p) == c;
    }
}

const char* patternMatch(TPatternState& m, const char* s, const char* p);

// Matches "%bxy", with p at the x. For "%b()" on "(a(b)c)" the depth goes 1, 2, 1, 0 and the
// result is the position after the last ")".
const char* patternBalanced(TPatternState& m, const char* s, const char* p)
{
    if (*p == '\0' || *(p + 1) == '\0')
        luaL_error(m.lua, "unbalanced pattern");
    if (s >= m.subjectEnd || *s != *p)
        return nullptr;
    const char open = *p;
    const char close = *(p + 1);
    int depth = 1;
    while (++s < m.subjectEnd) {
        patternCharge(m, 1);
        // close is tested before open, so when the two are the same character the second
        // occurrence ends the match instead of nesting deeper.
        if (*s == close) {
            if (--depth == 0)
                return s + 1;
        } else if (*s == open) {
            ++depth;
        }
    }
    return nullptr;
}

// Greedy repeat: counts how many characters the item takes, then gives them back one at a time
// until the rest of the pattern, after the suffix at end, matches. With "a*ab" on "aaab" it counts
// 3, fails with the rest at offset 3 and succeeds at offset 2.
const char* patternLongest(TPatternState& m, const char* s, const char* p, const char* end)
{
    ptrdiff_t count = 0;
    while (patternSingle(m, s + count, p, end)) {
        ++count;
        patternCharge(m, 1);
    }
    for (; count >= 0; --count) {
        if (const char* found = patternMatch(m, s + count, end + 1))
            return found;
    }
    return nullptr;
}

// Lazy repeat: tries the rest of the pattern first and takes one more character only when that
// fails. The work is charged inside the nested patternMatch, at least one unit per round.
const char* patternShortest(TPatternState& m, const char* s, const char* p, const char* end)
{
    for (;;) {
        if (const char* found = patternMatch(m, s, end + 1))
            return found;
        if (!patternSingle(m, s, p, end))
            return nullptr;
        ++s;
    }
}

// Records the capture and matches the rest of the pattern within this call, so that a failure can
// drop the capture again before the caller tries another way.
const char* patternOpenCapture(TPatternState& m, const char* s, const char* p, ptrdiff_t what)
{
    if (m.level >= kPatternMaxCaptures)
        luaL_error(m.lua, "too many captures");
    m.captures[m.level].begin = s;
    m.captures[m.level].length = what;
    ++m.level;
    const char* found = patternMatch(m, s, p);
    if (!found)
        --m.level;
    return found;
}

const char* patternCloseCapture(TPatternState& m, const char* s, const char* p)
{
    // Closes the innermost capture still open: in "((a)b)" the first ")" finishes capture 1 and
    // the second capture 0. Position captures carry another marker and are passed over.
    int open = m.level - 1;
    while (open >= 0 && m.captures[open].length != kPatternCaptureOpen)
        --open;
    if (open < 0)
        luaL_error(m.lua, "invalid pattern capture");
    m.captures[open].length = s - m.captures[open].begin;
    const char* found = patternMatch(m, s, p);
    // Reopened on failure, because an earlier choice may be retried and reach the same ")" at a
    // different subject position.
    if (!found)
        m.captures[open].length = kPatternCaptureOpen;
    return found;
}

const char* patternBackReference(TPatternState& m, const char* s, int digit)
{
    const int index = digit - '1';
    if (index < 0 || index >= m.level || m.captures[index].length == kPatternCaptureOpen)
        luaL_error(m.lua, "invalid capture index");
    // A position capture's -2 turns into a huge size_t here, so the length test below fails and
    // such a reference matches nothing. The charge is capped before narrowing to 32 bits for the
    // same reason.
    const size_t length = size_t(m.captures[index].length);
    patternCharge(m, uint32_t(std::min<size_t>(length / 16, kPatternWorkBatch)));
    if (size_t(m.subjectEnd - s) >= length && std::memcmp(m.captures[index].begin, s, length) == 0)
        return s + length;
    return nullptr;
}

// The end of the match of pattern p at subject position s, or null. Items that continue without
// a choice loop here; each choice is one nested call, counted against the depth bound.
const char* patternMatchItems(TPatternState& m, const char* s, const char* p)
{
    for (;;) {
        patternCharge(m, 1);
        switch (*p) {
        case '(':
            if (*(p + 1) == ')')
                return patternOpenCapture(m, s, p + 2, kPatternCapturePosition);
            return patternOpenCapture(m, s, p + 1, kPatternCaptureOpen);
        case ')':
            return patternCloseCapture(m, s, p + 1);
        case '\0':
            return s;
        // "$" is an anchor only as the last pattern character; elsewhere it falls through to the
        // single-item code and matches itself.
        case '$':
            if (*(p + 1) == '\0')
                return s == m.subjectEnd ? s : nullptr;
            break;
        case kPatternEscape:
            if (*(p + 1) == 'b') {
                s = patternBalanced(m, s, p + 2);
                if (!s)
                    return nullptr;
                // Skips "%", "b" and the two delimiters; patternBalanced has already raised an
                // error if either delimiter was missing.
                p += 4;
                continue;
            }
            // A frontier consumes no text: it holds where the previous character is outside the
            // set and the current one inside. The two ends of the subject count as character 0, so
            // "%f[%w]" can match at the very start and "%f[%W]" at the very end.
            if (*(p + 1) == 'f') {
                p += 2;
                if (*p != '[')
                    luaL_error(m.lua, "missing '[' after '%%f' in pattern");
                const char* end = patternClassEnd(m, p);
                const int previous = s == m.subject ? 0 : patternByte(*(s - 1));
                const int current = s < m.subjectEnd ? patternByte(*s) : 0;
                if (patternSetMatches(previous, p, end - 1) || !patternSetMatches(current, p, end - 1))
                    return nullptr;
                p = end;
                continue;
            }
            if (std::isdigit(patternByte(*(p + 1)))) {
                s = patternBackReference(m, s, patternByte(*(p + 1)));
                if (!s)
                    return nullptr;
                p += 2;
                continue;
            }
            break;
        default:
            break;
        }
        // The item may be the last in the pattern; end then points at the terminating zero, which
        // falls into the default case below.
        const char* end = patternClassEnd(m, p);
        const bool here = patternSingle(m, s, p, end);
        switch (*end) {
        case '?':
            // Tries with the character first. If that fails or the character does not fit, the
            // item is skipped by looping on, which needs no further nested call.
            if (here) {
                if (const char* found = patternMatch(m, s + 1, end + 1))
                    return found;
            }
            p = end + 1;
            continue;
        case '*':
            return patternLongest(m, s, p, end);
        case '+':
            // The first character is required and already checked, so the remainder is a "*"
            // repeat starting one further.
            return here ? patternLongest(m, s + 1, p, end) : nullptr;
        case '-':
            return patternShortest(m, s, p, end);
        default:
            if (!here)
                return nullptr;
            ++s;
            p = end;
            continue;
        }
    }
}

const char* patternMatch(TPatternState& m, const char* s, const char* p)
{
    // Tested before the decrement: with 200 at the start, 200 nested calls pass and the 201st
    // raises the error. Each normal return gives its level back, so the depth is whole again for
    // the next starting position.
    if (m.depthLeft-- == 0)
        luaL_error(m.lua, "pattern too complex");
    const char* found = patternMatchItems(m, s, p);
    ++m.depthLeft;
    return found;
}

// Index 0 without any captures stands for the whole match s..e, which is why "%1" in a replacement
// works for a pattern without parentheses. Position captures are pushed as 1-based numbers.
void patternPushCapture(TPatternState& m, int i, const char* s, const char* e)
{
    if (i >= m.level) {
        if (i != 0)
            luaL_error(m.lua, "invalid capture index");
        lua_pushlstring(m.lua, s, size_t(e - s));
        return;
    }
    const ptrdiff_t length = m.captures[i].length;
    if (length == kPatternCaptureOpen)
        luaL_error(m.lua, "unfinished capture");
    if (length == kPatternCapturePosition)
        lua_pushinteger(m.lua, m.captures[i].begin - m.subject + 1);
    else
        lua_pushlstring(m.lua, m.captures[i].begin, size_t(length));
}

int patternPushCaptures(TPatternState& m, const char* s, const char* e)
{
    // A null s means that the caller does not want the whole match in place of missing captures;
    // find uses this, as it has already pushed the range.
    const int count = (m.level == 0 && s) ? 1 : m.level;
    // Lua guarantees a C function only 20 free stack slots, fewer than the 32 captures possible.
    luaL_checkstack(m.lua, count, "too many captures");
    for (int i = 0; i < count; ++i)
        patternPushCapture(m, i, s, e);
    return count;
}

// The first place of needle in the subject, or null; the work of each comparison is charged.
const char* patternPlainFind(TPatternState& m, const char* s, size_t length, const char* needle, size_t needleLength)
{
    // Must come first: the code below reads needle[0] and subtracts 1 from the length.
    if (needleLength == 0)
        return s;
    if (needleLength > length)
        return nullptr;
    // The last place where the needle still fits: for length 10 and needle length 3 that is offset
    // 7. It bounds memchr, so the memcmp after a hit stays inside the subject.
    const char* last = s + (length - needleLength);
    const uint32_t units = uint32_t(std::min<size_t>(needleLength / 16 + 1, kPatternWorkBatch));
    while (s <= last) {
        const void* hit = std::memchr(s, needle[0], size_t(last - s) + 1);
        if (!hit)
            return nullptr;
        s = static_cast<const char*>(hit);
        patternCharge(m, units);
        if (std::memcmp(s + 1, needle + 1, needleLength - 1) == 0)
            return s;
        ++s;
    }
    return nullptr;
}

// Shared body of find and match. Find returns the 1-based start and inclusive end, then any
// captures; match returns the captures, or the whole match if there are none. Both return nil when
// nothing matches.
int patternFind(lua_State* lua, bool find)
{
    size_t length = 0;
    size_t patternLength = 0;
    const char* s = luaL_checklstring(lua, 1, &length);
    const char* p = luaL_checklstring(lua, 2, &patternLength);
    ptrdiff_t start = patternRelative(patternPosition(lua, 3, 1), length) - 1;
    // A start beyond the end is held to the end, where an empty pattern still matches: find("abc",
    // "", 10) gives 4, 3.
    start = std::clamp<ptrdiff_t>(start, 0, ptrdiff_t(length));
    TPatternState m;
    patternInit(m, lua, s, length);
    // The plain search uses the pattern's full length, zero bytes included, whereas the matcher
    // treats the first zero byte as the end of the pattern.
    if (find && (lua_toboolean(lua, 4) || !std::strpbrk(p, kPatternSpecials))) {
        if (const char* hit = patternPlainFind(m, s + start, length - size_t(start), p, patternLength)) {
            lua_pushinteger(lua, hit - s + 1);
            lua_pushinteger(lua, ptrdiff_t(hit - s) + ptrdiff_t(patternLength));
            return 2;
        }
    } else {
        const bool anchored = *p == '^';
        if (anchored)
            ++p;
        const char* from = s + start;
        // The position at the end of the subject is tried as well, since an empty match can lie
        // there: "$" on "abc" gives 4, 3. An anchored pattern gets a single attempt.
        do {
            m.level = 0;
            if (const char* end = patternMatch(m, from, p)) {
                if (!find)
                    return patternPushCaptures(m, from, end);
                lua_pushinteger(lua, from - s + 1);
                lua_pushinteger(lua, end - s);
                return patternPushCaptures(m, nullptr, nullptr) + 2;
            }
        } while (from++ < m.subjectEnd && !anchored);
    }
    lua_pushnil(lua);
    return 1;
}

int patternStringFind(lua_State* lua)
{
    return patternFind(lua, true);
}

int patternStringMatch(lua_State* lua)
{
    return patternFind(lua, false);
}

// The iterator behind gmatch: upvalues 1 and 2 hold subject and pattern, 3 the offset where the
// next search begins. Returning no values ends the script's for loop.
int patternNextMatch(lua_State* lua)
{
    size_t length = 0;
    const char* s = lua_tolstring(lua, lua_upvalueindex(1), &length);
    const char* p = lua_tostring(lua, lua_upvalueindex(2));
    TPatternState m;
    patternInit(m, lua, s, length);
    for (const char* from = s + size_t(lua_tointeger(lua, lua_upvalueindex(3))); from <= m.subjectEnd; ++from) {
        m.level = 0;
        if (const char* end = patternMatch(m, from, p)) {
            lua_Integer next = end - s;
            // Without this step an empty match would be found at the same place for ever. At the
            // end of the subject the offset becomes length + 1, and the next call's loop does not
            // run.
            if (end == from)
                ++next; // an empty match moves on by one
            lua_pushinteger(lua, next);
            lua_replace(lua, lua_upvalueindex(3));
            return patternPushCaptures(m, from, end);
        }
    }
    return 0;
}

int patternStringGmatch(lua_State* lua)
{
    // The checks also turn number arguments into strings in place, so the upvalues are strings and
    // their pointers stay valid for as long as the closure holds them.
    luaL_checkstring(lua, 1);
    luaL_checkstring(lua, 2);
    lua_settop(lua, 2);
    lua_pushinteger(lua, 0);
    lua_pushcclosure(lua, patternNextMatch, 3);
    return 1;
}

// The replacement text of argument 3 for the match s..e: "%0".."%9" name captures, "%" before
// anything else keeps that character.
void patternAddText(TPatternState& m, luaL_Buffer& buffer, const char* s, const char* e)
{
    size_t length = 0;
    const char* text = lua_tolstring(m.lua, 3, &length);
    patternCharge(m, uint32_t(std::min<size_t>(length / 16 + 1, kPatternWorkBatch)));
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != kPatternEscape) {
            luaL_addchar(&buffer, text[i]);
            continue;
        }
        ++i;
        if (!std::isdigit(patternByte(text[i]))) {
            luaL_addchar(&buffer, text[i]);
        } else if (text[i] == '0') {
            luaL_addlstring(&buffer, s, size_t(e - s));
        } else {
            // The pushed capture must be on top of the stack for luaL_addvalue, which pops it; the
            // buffer may keep its own pieces just below.
            patternPushCapture(m, text[i] - '1', s, e);
            luaL_addvalue(&buffer);
        }
    }
}

// Adds the replacement for one match. A function is called with the captures; a table is indexed
// with the first capture, or with the whole match if there is none.
void patternAddReplacement(TPatternState& m, luaL_Buffer& buffer, const char* s, const char* e)
{
    lua_State* lua = m.lua;
    switch (lua_type(lua, 3)) {
    case LUA_TNUMBER:
    case LUA_TSTRING:
        patternAddText(m, buffer, s, e);
        return;
    case LUA_TFUNCTION: {
        lua_pushvalue(lua, 3);
        const int count = patternPushCaptures(m, s, e);
        lua_call(lua, count, 1);
        break;
    }
    default:
        patternPushCapture(m, 0, s, e);
        lua_gettable(lua, 3);
        break;
    }
    // nil or false from the function or table keeps the matched text unchanged. lua_isstring also
    // accepts numbers, which luaL_addvalue turns into text.
    if (!lua_toboolean(lua, -1)) {
        lua_pop(lua, 1);
        lua_pushlstring(lua, s, size_t(e - s));
    } else if (!lua_isstring(lua, -1)) {
        luaL_error(lua, "invalid replacement value (a %s)", luaL_typename(lua, -1));
    }
    luaL_addvalue(&buffer);
}

int patternStringGsub(lua_State* lua)
{
    size_t length = 0;
    const char* s = luaL_checklstring(lua, 1, &length);
    const char* p = luaL_checkstring(lua, 2);
    const int kind = lua_type(lua, 3);
    // The default cannot cut a replacement short, as a subject of n characters has at most n + 1
    // matches. A zero or negative limit leaves the text as it is.
    const ptrdiff_t most = patternPosition(lua, 4, ptrdiff_t(length) + 1);
    luaL_argcheck(lua, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
                  "string/function/table expected");
    const bool anchored = *p == '^';
    if (anchored)
        ++p;
    TPatternState m;
    patternInit(m, lua, s, length);
    luaL_Buffer buffer;
    luaL_buffinit(lua, &buffer);
    ptrdiff_t count = 0;
    while (count < most) {
        // A successful match leaves its captures counted, so the count has to be cleared before
        // the next one.
        m.level = 0;
        const char* end = patternMatch(m, s, p);
        if (end) {
            ++count;
            patternAddReplacement(m, buffer, s, end);
        }
        // Each round either moves s forward or ends the loop. After an empty match one character
        // is copied as it stands, so gsub("abc", "", "-") gives "-a-b-c-" and 4.
        if (end && end > s)
            s = end;
        else if (s < m.subjectEnd)
            luaL_addchar(&buffer, *s++);
        else
            break;
        if (anchored)
            break;
    }
    // Copies what is left when the limit or an anchor ended the loop early; after a full pass this
    // is empty.
    luaL_addlstring(&buffer, s, size_t(m.subjectEnd - s));
    luaL_pushresult(&buffer);
    lua_pushinteger(lua, count);
    return 2;
}

// Expects the target table on top of the stack; it is at -2 once the function has been pushed.
void patternSet(lua_State* state, const char* name, lua_CFunction function)
{
    lua_pushcfunction(state, function);
    lua_setfield(state, -2, name);
}

} // namespace

// Needs the string table on top of the stack and leaves it there. Method calls such as s:find(p)
// look up the same table, so they reach these functions too.
void installSandboxPatterns(lua_State* state)
{
    patternSet(state, "find", patternStringFind);
    patternSet(state, "match", patternStringMatch);
    patternSet(state, "gmatch", patternStringGmatch);
    patternSet(state, "gsub", patternStringGsub);
    // The library's old name of gmatch, where it has one, is the same function.
    lua_getfield(state, -1, "gfind");
    // Read before the pop that removes the value. An alias left alone would still lead scripts to
    // the library's own gmatch, which does not report its work.
    const bool hasGfind = !lua_isnil(state, -1);
    lua_pop(state, 1);
    if (hasGfind) {
        lua_getfield(state, -1, "gmatch");
        lua_setfield(state, -2, "gfind");
    }
}

} // namespace tolv

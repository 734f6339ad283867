/*
 * Builds an ordered list of pattern and format pairs once, in the constructor, and runs the whole
 * list over each line Qt asks to have coloured. The add functions turn word lists into whole-word
 * patterns, and two patterns for strings and comments follow them. Because a later rule overwrites
 * an earlier one, the order in which the constructor adds the rules decides what a character
 * finally looks like. No state is passed from line to line, so editing one line does not force the
 * next to be coloured again.
 */
#include "ui/brush/highlighter_bs.h"

#include <QColor>
#include <QFont>
#include <QStringList>

namespace {

// Light colours for the dark editor background of the style sheet.
const QColor highlighterScriptWordColour(192, 192, 255);
const QColor highlighterKeywordColour(255, 192, 192);
const QColor highlighterLibraryColour(192, 255, 255);
const QColor highlighterStringColour(192, 255, 192);
const QColor highlighterCommentColour(192, 192, 192);
constexpr int highlighterBold = 700;
// Drives both loops that make the numbered names, so param and bs_param cover the same numbers, 1
// to 10.
constexpr int highlighterScriptParams = 10;

// Without bold the weight stays unset and the text keeps the weight of the document's font.
QTextCharFormat highlighterFormat(const QColor& colour, bool bold)
{
    QTextCharFormat format;
    format.setForeground(colour);
    if (bold)
        format.setFontWeight(highlighterBold);
    return format;
}

} // namespace

// The formats must be complete before the body runs, because each rule stores its own copy.
// Changing a format member later would not alter the rules already added.
HighlighterBS::HighlighterBS(QTextDocument* parent)
    : QSyntaxHighlighter(parent), scriptWordFormat_(highlighterFormat(highlighterScriptWordColour, true)),
      keywordFormat_(highlighterFormat(highlighterKeywordColour, true)),
      libraryFormat_(highlighterFormat(highlighterLibraryColour, true)),
      stringFormat_(highlighterFormat(highlighterStringColour, false)),
      commentFormat_(highlighterFormat(highlighterCommentColour, false))
{
    addScriptWordRules();
    addKeywordRules();
    addLibraryRules();
    // Greedy: everything from a line's first double quote to its last is one string.
    rules_.append({QRegularExpression(QStringLiteral("\".*\"")), stringFormat_});
    // Added last so that words and quotes after the dashes take the comment colour. In `return 1
    // -- if "x"` the keyword and string rules colour `if` and `"x"` first, then this rule covers
    // both.
    rules_.append({QRegularExpression(QStringLiteral("--[^\n]*")), commentFormat_});
}

// Each word is put into the pattern as it is: the dot of "math.abs" matches any character.
void HighlighterBS::addWordRules(const QStringList& words, const QTextCharFormat& format)
{
    // The boundaries keep a short name from matching inside a longer one. An underscore and a
    // digit count as word characters, so "bs_width" does not match in "bs_width_max", nor
    // "math.atan" in "math.atan2". A word with pattern characters would need escaping to be
    // matched literally.
    for (const QString& word : words)
        rules_.append({QRegularExpression(QStringLiteral("\\b") + word + QStringLiteral("\\b")), format});
}

void HighlighterBS::addScriptWordRules()
{
    QStringList words = {
        "main",
        "last",
        "bs_lang",
        "bs_setmode",
        "bs_width",
        "bs_width_max",
        "bs_width_min",
        "bs_distance",
        "bs_atan",
        "bs_rotate",
        "bs_grand",
        "bs_ms",
        "bs_count",
        "bs_canvas_width",
        "bs_canvas_height",
        "bs_canvas_dpi",
        "bs_canvas_angle",
        "bs_fore",
        "bs_bg",
        "bs_forebg",
        "bs_opaque",
        "bs_opacity",
        "bs_dir",
        "bs_normal",
        "bs_pixel_get",
        "bs_pixel_get_alpha",
        "bs_pixel_set",
        "bs_polygon",
        "bs_polygon_move",
        "bs_polygon_move_center",
        "bs_polygon_rotate",
        "bs_polygon_mul",
        "bs_polygon_clear",
        "bs_polygon_region",
        "bs_bezier_begin",
        "bs_bezier_c",
        "bs_bezier_v",
        "bs_bezier_y",
        "bs_bezier_l",
        "bs_bezier_m",
        "bs_bezier_move",
        "bs_bezier_move_center",
        "bs_bezier_rotate",
        "bs_bezier_mul",
        "bs_bezier_clear",
        "bs_bezier_region",
        "bs_fill",
        "bs_rect",
        "bs_ellipse",
        "default_size",
        "use_base",
        "bs_preview",
    };
    // The numbered names need no special order: the boundary stops "param1" from matching in
    // "param10", and the underscore stops it from matching in "bs_param1".
    for (int i = 1; i <= highlighterScriptParams; ++i)
        words.append(QStringLiteral("param%1").arg(i));
    for (int i = 1; i <= highlighterScriptParams; ++i)
        words.append(QStringLiteral("bs_param%1").arg(i));
    addWordRules(words, scriptWordFormat_);
}

void HighlighterBS::addKeywordRules()
{
    addWordRules({"and",   "break", "do",  "else", "elseif", "end",    "false", "for",  "function", "if",   "in",
                  "local", "nil",   "not", "or",   "repeat", "return", "then",  "true", "until",    "while"},
                 keywordFormat_);
}

void HighlighterBS::addLibraryRules()
{
    // The names are listed with their table, so "math" or "insert" alone stays uncoloured.
    addWordRules(
        {
            "math.abs",         "math.acos",         "math.asin",        "math.atan",      "math.atan2",
            "math.ceil",        "math.cos",          "math.cosh",        "math.deg",       "math.exp",
            "math.floor",       "math.fmod",         "math.frexp",       "math.huge",      "math.ldexp",
            "math.log",         "math.log10",        "math.max",         "math.min",       "math.modf",
            "math.pi",          "math.pow",          "math.rad",         "math.random",    "math.randomseed",
            "math.sin",         "math.sinh",         "math.sqrt",        "math.tan",       "math.tanh",
            "string.byte",      "string.char",       "string.dump",      "string.find",    "string.format",
            "string.gmatch",    "string.gsub",       "string.len",       "string.lower",   "string.match",
            "string.rep",       "string.reverse",    "string.sub",       "string.upper",   "table.concat",
            "table.insert",     "table.maxn",        "table.remove",     "table.sort",     "coroutine.create",
            "coroutine.resume", "coroutine.running", "coroutine.status", "coroutine.wrap", "coroutine.yield",
        },
        libraryFormat_);
}

// Qt calls this with the text of one line, without its line break, so match positions can be
// passed to setFormat as they are.
void HighlighterBS::highlightBlock(const QString& text)
{
    // The const view keeps the loop from detaching the list, which would copy the rules if the
    // list were shared.
    for (const HighlightRule& rule : std::as_const(rules_)) {
        QRegularExpressionMatchIterator matches = rule.pattern.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            // setFormat replaces the whole character format instead of merging it. A bold keyword
            // inside a string therefore loses its weight along with its colour.
            setFormat(int(match.capturedStart()), int(match.capturedLength()), rule.format);
        }
    }
}

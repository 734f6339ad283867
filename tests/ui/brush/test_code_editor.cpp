/*
 * Checks the script editor's line-number gutter and current-line band, and the colours the
 * highlighter gives to script text. The highlighter tests attach it to a bare QTextDocument and
 * look at the format ranges in the block layouts, so no editor widget is involved there. The
 * application object has to exist first, because widgets and fonts depend on it.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "tests/ui/canvas/ui_test_application.h"
#include "ui/brush/code_editor.h"
#include "ui/brush/highlighter_bs.h"

namespace {

// The foreground the highlighter gave the character at index of the document's only line, or
// an invalid colour where it gave none.
QColor highlightedColour(const QTextDocument& document, int index)
{
    const QTextBlock block = document.firstBlock();
    QColor colour;
    // A range covers start up to but not including start + length. Where ranges overlap, the later
    // one wins, and without a match the colour stays invalid, which equals the QColor() in the
    // test table.
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (index >= range.start && index < range.start + range.length)
            colour = range.format.foreground().color();
    return colour;
}

// The expected colours are written out here and not taken from the highlighter, so a changed
// colour there shows up as a failure.
const QColor codeScriptWord(192, 192, 255);
const QColor codeKeyword(255, 192, 192);
const QColor codeLibrary(192, 255, 255);
const QColor codeString(192, 255, 192);
const QColor codeComment(192, 192, 192);

} // namespace

TEST(CodeEditor, GutterHoldsTheDigitsOfTheLastLine)
{
    uiTestApplication();
    CodeEditor editor;
    // The expected width is 3 pixels plus one '9' per digit of the line count: nine lines need one
    // digit, and the tenth line makes it two.
    const int nine = QFontMetrics(editor.font()).horizontalAdvance(QLatin1Char('9'));
    EXPECT_EQ(editor.lineNumberAreaWidth(), 3 + nine); // an empty document is one line
    editor.setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9"));
    EXPECT_EQ(editor.lineNumberAreaWidth(), 3 + nine);
    editor.appendPlainText(QStringLiteral("10"));
    EXPECT_EQ(editor.lineNumberAreaWidth(), 3 + 2 * nine);
    editor.resize(300, 200);
    // Qt holds back the resize event of a hidden widget until it is shown, so the gutter's real
    // geometry is checked after this call.
    editor.show();
    EXPECT_EQ(editor.lineNumberArea()->width(), 3 + 2 * nine);
    EXPECT_EQ(editor.lineNumberArea()->sizeHint(), QSize(3 + 2 * nine, 0));
    // Painting the gutter walks the visible lines without fault.
    editor.lineNumberArea()->grab();
}

TEST(CodeEditor, CurrentLineBandOnlyWhenEditable)
{
    uiTestApplication();
    CodeEditor editor;
    editor.setPlainText(QStringLiteral("one\ntwo"));
    ASSERT_EQ(editor.extraSelections().size(), 1);
    EXPECT_EQ(editor.extraSelections()[0].format.background().color(), QColor(96, 96, 96));
    EXPECT_TRUE(editor.extraSelections()[0].format.property(QTextFormat::FullWidthSelection).toBool());

    CodeEditor readOnly;
    readOnly.setReadOnly(true);
    // The editor was editable when it was constructed, so the band is worked out again after the
    // switch to read-only and must then be gone.
    readOnly.highlightCurrentLine();
    EXPECT_TRUE(readOnly.extraSelections().isEmpty());
}

TEST(HighlighterBS, ColoursLineByLine)
{
    uiTestApplication();
    struct Case {
        const char* line;
        const char* at; // the character at the first occurrence of this text
        QColor colour;  // invalid: not coloured
    };
    const Case cases[] = {
        {"function main(x)", "function", codeKeyword},
        {"function main(x)", "main", codeScriptWord},
        {"function main(x)", "x", QColor()},
        // Greedy: code between two strings is string too.
        {"a = \"x\" .. b .. \"y\"", "b", codeString},
        {"a = \"x\" .. b .. \"y\"", "a", QColor()},
        // Two hyphens inside a string make the rest of the line a comment.
        {"s = \"a--b\" end", "b\"", codeComment},
        {"s = \"a--b\" end", "a-", codeString},
        {"s = \"a--b\" end", "end", codeComment},
        {"--[[ block", "block", codeComment},
        {"y = math_abs(1)", "math_abs", codeLibrary},
        {"y = math.atan2(1, 2)", "2(", codeLibrary},
        {"w = bs_widths", "bs_widths", QColor()},
        {"w = bs_width_max", "max", codeScriptWord},
        {"s = 'quoted'", "quoted", QColor()},
        {"p = bs_param10 + param3", "bs_param10", codeScriptWord},
        {"p = bs_param10 + param3", "param3", codeScriptWord},
        {"bs_air(1)", "bs_air", QColor()},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        HighlighterBS highlighter(&document);
        document.setPlainText(QString::fromUtf8(c.line));
        // QSyntaxHighlighter may put its first pass off to the event loop, which does not run
        // here, so the colouring is forced before the layout is read.
        highlighter.rehighlight();
        // The first occurrence counts, so the search text must be chosen with care. In the greedy
        // string case "b" is at 11, between the closing quote at 6 and the opening quote at 16.
        const int index = QString::fromUtf8(c.line).indexOf(QString::fromUtf8(c.at));
        ASSERT_GE(index, 0) << c.line;
        EXPECT_EQ(highlightedColour(document, index), c.colour) << c.line << " at " << c.at;
    }
}

TEST(HighlighterBS, CommentsDoNotRunOnAndRulesAreBoldWhereTheyShouldBe)
{
    uiTestApplication();
    QTextDocument document;
    HighlighterBS highlighter(&document);
    // One rule per word plus two more, 150 in total. Adding or removing a word means changing the
    // matching term here.
    EXPECT_EQ(highlighter.rules().size(), 72 + 21 + 55 + 2);
    // The block comment opens on the first line and closes on the second. As colouring works line
    // by line, "local" at the start of the second line must still be a keyword.
    document.setPlainText(QStringLiteral("--[[ open\nlocal x ]]"));
    highlighter.rehighlight();
    const QTextBlock second = document.firstBlock().next();
    bool keywordSeen = false;
    for (const QTextLayout::FormatRange& range : second.layout()->formats()) {
        EXPECT_NE(range.format.foreground().color(), codeComment);
        if (range.start == 0 && range.length == 5) {
            keywordSeen = true;
            EXPECT_EQ(range.format.foreground().color(), codeKeyword);
            EXPECT_EQ(range.format.fontWeight(), 700);
        }
    }
    // Without this flag the test would also pass if the second line had no ranges at all.
    EXPECT_TRUE(keywordSeen);
    EXPECT_EQ(highlighter.rules().last().format.fontWeight(), QTextCharFormat().fontWeight());
}

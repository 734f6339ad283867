/*
 * Draws line numbers in a child widget that lies over a margin kept free on the left of the text
 * viewport. The editor's signals drive it: a changed block count resets the margin, an update
 * request scrolls or repaints the gutter, and a cursor move rebuilds the line band. The gutter
 * hands its paint events back to the editor, because the block geometry needed for the numbers is
 * reachable only from there.
 */
#include "ui/brush/code_editor.h"

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

namespace {

// The band behind the cursor's line, darker than the editor's own background.
const QColor codeEditorLineBand(96, 96, 96);
// Pixels beside the digits.
constexpr int codeEditorGutterPadding = 3;
constexpr int codeEditorDecimalBase = 10;

} // namespace

CodeEditor::CodeEditor(QWidget* parent) : QPlainTextEdit(parent)
{
    lineNumberArea_ = new LineNumberArea(this);
    connect(this, &CodeEditor::blockCountChanged, this, &CodeEditor::updateLineNumberAreaWidth);
    connect(this, &CodeEditor::updateRequest, this, &CodeEditor::updateLineNumberArea);
    connect(this, &CodeEditor::cursorPositionChanged, this, &CodeEditor::highlightCurrentLine);
    updateLineNumberAreaWidth(0);
    highlightCurrentLine();
}

int CodeEditor::lineNumberAreaWidth() const
{
    // Counts digits by repeated division: 120 goes to 12 and then 1, giving 3 digits.
    int n = std::max(1, blockCount());
    int digits = 1;
    while (n >= codeEditorDecimalBase) {
        n /= codeEditorDecimalBase;
        ++digits;
    }
    return codeEditorGutterPadding + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void CodeEditor::updateLineNumberAreaWidth(int)
{
    setViewportMargins(lineNumberAreaWidth(), 0, 0, 0);
}

void CodeEditor::updateLineNumberArea(const QRect& rect, int dy)
{
    // On a scroll the painted numbers are shifted by the same distance as the text; otherwise only
    // the strip beside the changed text is repainted.
    if (dy != 0)
        lineNumberArea_->scroll(0, dy);
    else
        lineNumberArea_->update(0, rect.y(), lineNumberArea_->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        updateLineNumberAreaWidth(0);
}

void CodeEditor::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect contents = contentsRect();
    lineNumberArea_->setGeometry(QRect(contents.left(), contents.top(), lineNumberAreaWidth(), contents.height()));
}

void CodeEditor::highlightCurrentLine()
{
    QList<QTextEdit::ExtraSelection> selections;
    // For a read-only editor the list stays empty, and setting it removes any earlier band.
    if (!isReadOnly()) {
        QTextEdit::ExtraSelection selection;
        selection.format.setBackground(codeEditorLineBand);
        selection.format.setProperty(QTextFormat::FullWidthSelection, true);
        selection.cursor = textCursor();
        selection.cursor.clearSelection();
        selections.append(selection);
    }
    setExtraSelections(selections);
}

void CodeEditor::lineNumberAreaPaintEvent(QPaintEvent* event)
{
    QPainter painter(lineNumberArea_);
    painter.fillRect(event->rect(), Qt::lightGray);
    QTextBlock block = firstVisibleBlock();
    int number = block.blockNumber();
    // Block geometry is in document coordinates; the content offset turns it into viewport
    // coordinates, which the gutter shares vertically.
    int top = int(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + int(blockBoundingRect(block).height());
    painter.setPen(Qt::black);
    while (block.isValid() && top <= event->rect().bottom()) {
        // A hidden block is not drawn but still advances the number, so the following lines keep
        // their true numbers.
        if (block.isVisible() && bottom >= event->rect().top())
            painter.drawText(0, top, lineNumberArea_->width(), fontMetrics().height(), Qt::AlignRight,
                             QString::number(number + 1));
        block = block.next();
        top = bottom;
        bottom = top + int(blockBoundingRect(block).height());
        ++number;
    }
}

LineNumberArea::LineNumberArea(CodeEditor* editor) : QWidget(editor), codeEditor_(editor)
{
}

QSize LineNumberArea::sizeHint() const
{
    return QSize(codeEditor_->lineNumberAreaWidth(), 0);
}

void LineNumberArea::paintEvent(QPaintEvent* event)
{
    codeEditor_->lineNumberAreaPaintEvent(event);
}

#pragma once

#include <QPlainTextEdit>
#include <QWidget>

class QPaintEvent;
class QResizeEvent;

// A plain-text editor with a gutter of line numbers on its left and a band behind the line of
// the text cursor. It knows nothing of what it edits.
class CodeEditor : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit CodeEditor(QWidget* parent = nullptr);

    // Room for the highest line number's digits and three pixels.
    int lineNumberAreaWidth() const;
    // Paints the gutter: the numbers of the visible lines, right-aligned.
    void lineNumberAreaPaintEvent(QPaintEvent* event);
    QWidget* lineNumberArea() const { return lineNumberArea_; }

public slots:
    void updateLineNumberAreaWidth(int newBlockCount);
    void highlightCurrentLine();
    void updateLineNumberArea(const QRect& rect, int dy);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* lineNumberArea_ = nullptr;
};

// The gutter: it leaves its size and painting to its editor.
class LineNumberArea : public QWidget {
    Q_OBJECT

public:
    explicit LineNumberArea(CodeEditor* editor);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CodeEditor* codeEditor_ = nullptr;
};

#pragma once

#include <QList>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QTextDocument;

// Colours brush scripts line by line: the words of the brush-script interface, the Lua keywords
// and standard-library functions, double-quoted strings and "--" comments. Each line is coloured
// on its own, so a string or comment never runs on to the next line.
class HighlighterBS : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit HighlighterBS(QTextDocument* parent);

    struct HighlightRule {
        QRegularExpression pattern;
        QTextCharFormat format;
    };

    const QList<HighlightRule>& rules() const { return rules_; }

protected:
    void highlightBlock(const QString& text) override;

private:
    void addWordRules(const QStringList& words, const QTextCharFormat& format);
    void addScriptWordRules();
    void addKeywordRules();
    void addLibraryRules();

    // Applied in order: a later rule's colour wins where two meet.
    QList<HighlightRule> rules_;
    QTextCharFormat scriptWordFormat_;
    QTextCharFormat keywordFormat_;
    QTextCharFormat libraryFormat_;
    QTextCharFormat stringFormat_;
    QTextCharFormat commentFormat_;
};

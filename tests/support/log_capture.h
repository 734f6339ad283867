#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Captures every line written to Qt's log (debug, info, warning, critical) while it lives, so that a test
// can check what the program logged; debug and info lines are no longer printed. One capture at a time; the handler
// that was installed before comes back when it goes.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& lines() const { return lines_; }
    // Whether any captured line contains the text.
    bool contains(const QString& text) const;
    // A test failure, naming the line, when a captured line holds the secret (an empty secret is never
    // found, so that a test cannot pass by checking nothing: it fails too).
    void expectNoSecret(const QString& secret) const;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QStringList lines_;
    QtMessageHandler previous_;
};

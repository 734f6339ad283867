#pragma once

#include <QStringList>

#include <utility>

// The main window's start-up state: the command line's files, the files handed over before the start-up
// tick has run, and whether the first show is still to come.
class WindowStartup {
public:
    void setFileArguments(const QStringList& paths) { fileArguments_ = paths; }
    bool acceptsHandoffs() const { return acceptsHandoffs_; }
    // Keeps handed-over files until the start-up tick; false once they are opened at once.
    bool holdHandoff(const QStringList& paths)
    {
        if (acceptsHandoffs_)
            return false;
        pendingPaths_ += paths;
        return true;
    }
    // From here on hand-offs open at once; gives the command line's files.
    const QStringList& acceptHandoffs()
    {
        acceptsHandoffs_ = true;
        return fileArguments_;
    }
    // The files handed over before the start-up tick, once.
    QStringList takeHeldHandoffs() { return std::exchange(pendingPaths_, QStringList()); }

    bool firstShowPending() const { return firstShowPending_; }
    // True only on the first show: the docks' initial state waits for it.
    bool takeFirstShow() { return std::exchange(firstShowPending_, false); }

private:
    QStringList fileArguments_;
    QStringList pendingPaths_;
    bool acceptsHandoffs_ = false;
    bool firstShowPending_ = true;
};

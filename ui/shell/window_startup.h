#pragma once

#include <QFile>
#include <QLockFile>
#include <QStringList>

#include <memory>
#include <utility>

// The main window's start-up state: the run's lock, the command line's files, the files handed over before
// the start-up tick has run, and whether the first show is still to come.
class WindowStartup {
public:
    // A lock left behind by a process that is gone marks a run that did not end normally; unlike a
    // marker file, the lock knows whether its holder still lives.
    void lockRun(const QString& lockPath)
    {
        const bool lockWasThere = QFile::exists(lockPath);
        runLock_ = std::make_unique<QLockFile>(lockPath);
        runLock_->setStaleLockTime(0);
        previousRunUnclean_ = runLock_->tryLock(0) && lockWasThere;
    }
    bool previousRunUnclean() const { return previousRunUnclean_; }
    // The last step of an orderly close.
    void unlockRun() { runLock_->unlock(); }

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
    std::unique_ptr<QLockFile> runLock_;
    bool previousRunUnclean_ = false;
    QStringList fileArguments_;
    QStringList pendingPaths_;
    bool acceptsHandoffs_ = false;
    bool firstShowPending_ = true;
};

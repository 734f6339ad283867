#pragma once

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "ui/material/material_list_file.h"

// Writes the library's files that the screen does not wait for on a thread of its own: a new
// material's icon and preview, and the category lists, which in a category of thousands of
// materials take longer than anything the user sees. Files are written in the order given, lists
// after the files given before them. Lists given for a file that is not being written yet replace
// each other: the latest is written once. The files a list names are forced to disk before it,
// so a list on disk never names a file a power cut could take, and each list is written beside
// its file and renamed over it, so the file always holds a complete list.
class MaterialFileWriter {
public:
    // Writes one file; false when it failed.
    using TWrite = std::function<bool()>;

    // failed is called on the writer's thread after a write failed; takeFailures() tells which.
    explicit MaterialFileWriter(std::function<void()> failed = {});
    // Writes everything given before it returns.
    ~MaterialFileWriter();
    MaterialFileWriter(const MaterialFileWriter&) = delete;
    MaterialFileWriter& operator=(const MaterialFileWriter&) = delete;

    void writeFile(const QString& path, TWrite write);
    // The list to be written to path, after forcing the files it names that were written without
    // being forced to disk.
    void writeList(const QString& path, TMaterialList list, const QStringList& unsyncedFiles);
    // Returns once everything given so far is written or has failed.
    void flush();
    // Returns once the files given so far are written or have failed, lists aside.
    void flushFiles();
    // The files whose writes failed since the last call, in order, each once.
    QStringList takeFailures();

private:
    struct TFileJob {
        QString path;
        TWrite write;
    };
    struct TListJob {
        TMaterialList list;
        QStringList unsyncedFiles;
    };

    void start();
    void run();
    // Runs a job outside the lock; the paths that failed.
    static QStringList runFile(const TFileJob& job);
    static QStringList runList(const QString& path, const TListJob& job);

    std::function<void()> onFailure;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<TFileJob> files;
    std::map<QString, TListJob> lists;
    QStringList failures;
    std::set<QString> unwritten;
    bool busy = false;
    bool busyWithFile = false;
    bool stopping = false;
    std::thread worker;
};

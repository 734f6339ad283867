/*
 * Queues file and list writes under one mutex and runs them on a single worker thread. writeFile
 * and writeList add a job, start the thread if needed and signal wake; run takes one job at a
 * time, waiting files before lists, and works on it with the mutex released. Failed paths gather
 * in failures until takeFailures empties it, and the two flush calls wait on idle for the queues
 * and busy flags to clear.
 */
#include "ui/material/material_file_writer.h"

#include <QFile>

#include <unistd.h>

namespace {

// Forces a file's written bytes to disk; false when it cannot be opened or synced.
bool syncToDisk(const QString& path)
{
    // fsync covers the file's data whichever handle wrote it, so reopening the file for reading is
    // enough.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && ::fsync(file.handle()) == 0;
}

} // namespace

MaterialFileWriter::MaterialFileWriter(std::function<void()> failed) : onFailure(std::move(failed))
{
}

MaterialFileWriter::~MaterialFileWriter()
{
    {
        std::lock_guard lock(mutex);
        // Set under the mutex so that a worker about to sleep cannot miss it.
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable())
        worker.join();
}

void MaterialFileWriter::writeFile(const QString& path, TWrite write)
{
    {
        std::lock_guard lock(mutex);
        files.push_back({path, std::move(write)});
        start();
    }
    wake.notify_one();
}

void MaterialFileWriter::writeList(const QString& path, TMaterialList list, const QStringList& unsyncedFiles)
{
    {
        std::lock_guard lock(mutex);
        TListJob& job = lists[path];
        job.list = std::move(list);
        // The list is replaced but the names add up: files given with a list not yet written still
        // need forcing.
        job.unsyncedFiles += unsyncedFiles;
        start();
    }
    wake.notify_one();
}

void MaterialFileWriter::start()
{
    // The thread starts with the first job, so that models that never write have none.
    if (!worker.joinable())
        worker = std::thread(&MaterialFileWriter::run, this);
}

void MaterialFileWriter::flush()
{
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return files.empty() && lists.empty() && !busy; });
}

void MaterialFileWriter::flushFiles()
{
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return files.empty() && !busyWithFile; });
}

QStringList MaterialFileWriter::takeFailures()
{
    std::lock_guard lock(mutex);
    return std::exchange(failures, {});
}

QStringList MaterialFileWriter::runFile(const TFileJob& job)
{
    return job.write() ? QStringList() : QStringList(job.path);
}

QStringList MaterialFileWriter::runList(const QString& path, const TListJob& job)
{
    QStringList failed;
    for (const QString& file : job.unsyncedFiles)
        if (!syncToDisk(file))
            failed += file;
    if (!writeMaterialList(path, job.list))
        failed += path;
    return failed;
}

void MaterialFileWriter::run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        // Stopping still writes what was given: nothing the user changed is dropped.
        wake.wait(lock, [this] { return stopping || !files.empty() || !lists.empty(); });
        // Awake with both queues empty means stopping is set.
        if (files.empty() && lists.empty())
            return;
        busy = true;
        QStringList failed;
        if (!files.empty()) {
            const TFileJob job = std::move(files.front());
            files.pop_front();
            busyWithFile = true;
            lock.unlock();
            failed = runFile(job);
            lock.lock();
            busyWithFile = false;
            // A file whose write failed is told once, not again when a list would force it.
            if (!failed.isEmpty())
                unwritten.insert(job.path);
        } else {
            // Extracting frees the path's entry, so a list given during this write makes a new
            // job.
            auto job = lists.extract(lists.begin());
            job.mapped().unsyncedFiles.removeIf([this](const QString& file) { return unwritten.erase(file) > 0; });
            lock.unlock();
            failed = runList(job.key(), job.mapped());
            lock.lock();
        }
        busy = false;
        for (const QString& path : failed)
            if (!failures.contains(path))
                failures += path;
        // The paths are recorded first and the handler runs unlocked, so it can call takeFailures,
        // which locks the same mutex.
        if (!failed.isEmpty() && onFailure) {
            lock.unlock();
            onFailure();
            lock.lock();
        }
        if (files.empty())
            idle.notify_all();
    }
}

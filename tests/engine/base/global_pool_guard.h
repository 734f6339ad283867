#pragma once

#include <QCoreApplication>
#include <QThreadPool>

#include <memory>

inline std::unique_ptr<QCoreApplication> makePoolTestApplication()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

// Gives a test Qt's global thread pool and puts its thread count back afterwards. Destroying
// an application object also destroys the global pool, and Qt makes a new one only while an
// application object exists; a test that runs after such a test gets one for its duration.
class GlobalPoolGuard {
public:
    GlobalPoolGuard()
    {
        if (QThreadPool::globalInstance() == nullptr && QCoreApplication::instance() == nullptr)
            app = makePoolTestApplication();
        savedThreads = pool()->maxThreadCount();
    }
    ~GlobalPoolGuard() { pool()->setMaxThreadCount(savedThreads); }

    QThreadPool* pool() const { return QThreadPool::globalInstance(); }

private:
    std::unique_ptr<QCoreApplication> app;
    int savedThreads = 0;
};

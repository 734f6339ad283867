#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThreadPool>

namespace {

// Widget and engine tests start parallel jobs on Qt's global pool. Its idle threads would still be
// winding down while the leak check stops every thread at exit, which the check's tracer does not
// always survive; joining them when the tests end leaves only the main thread to look at. A binary
// whose application is gone (or never made) has no pool left to join.
class PoolQuietAtExit : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (QCoreApplication::instance() == nullptr)
            return;
        if (QThreadPool* pool = QThreadPool::globalInstance())
            pool->waitForDone();
    }
};

const ::testing::Environment* const poolQuietAtExit = ::testing::AddGlobalTestEnvironment(new PoolQuietAtExit);

} // namespace

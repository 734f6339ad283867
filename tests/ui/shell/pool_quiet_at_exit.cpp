#include <gtest/gtest.h>

#include <QThreadPool>

namespace {

// The shell tests start many parallel jobs on Qt's global pool. Its idle threads would still be
// winding down while the leak check stops every thread at exit, which the check's tracer does not
// always survive; joining them when the tests end leaves only the main thread to look at.
class PoolQuietAtExit : public ::testing::Environment {
public:
    void TearDown() override { QThreadPool::globalInstance()->waitForDone(); }
};

const ::testing::Environment* const poolQuietAtExit = ::testing::AddGlobalTestEnvironment(new PoolQuietAtExit);

} // namespace

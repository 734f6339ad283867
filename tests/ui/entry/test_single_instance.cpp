/*
 * Real program processes and in-process SingleInstance objects meet in a temporary runtime folder,
 * where a socket and a lock decide who is first. The fixture points this process at that folder,
 * and runSecondStart points the child at it too, so neither touches a session of the user. A
 * started program hands its paths to the claim holder, whose onPaths runs while the helper's event
 * loop spins. Further tests cover a first start, option handling and taking over a stale socket.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "tests/ui/canvas/ui_test_application.h"
#include "ui/entry/single_instance.h"

// Must match the title the program itself claims under; with another title a started program would
// not find the instance held by the test.
const QString instanceTitle = QStringLiteral("Kestrova Redud (64bit)");

// Runs the real program in a private runtime folder and lets this process's event loop serve the
// hand-off meanwhile; the exit code, or -1 when it did not end within the bound.
static int runSecondStart(const QString& runtime, const QString& workDir, const QStringList& args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workDir);
    // A blocking wait for the process would starve this thread's events, and the child's hand-off
    // would go unanswered until it gave up.
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // QProcess does not emit finished when a program fails to start, so errors have to end the
    // loop as well.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    process.start(QStringLiteral(REDUD_PROGRAM), args);
    loop.exec();
    // Still running here means that the 60 s timer ended the loop. The wait after the kill lets
    // the process end before its QProcess is destroyed.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        ASSERT_TRUE(runtime.isValid());
        // The XDG base directory specification demands that the runtime folder be accessible to
        // its owner alone, mode 0700.
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        previous = qgetenv("XDG_RUNTIME_DIR");
        // Changes this process's own environment, so it has to come before a test constructs its
        // SingleInstance.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", previous); }

    // googletest builds a new fixture for each test, so no socket or lock carries over from one
    // test to the next.
    QTemporaryDir runtime;
    QTemporaryDir work;
    QByteArray previous;
};

TEST_F(SingleInstanceTest, SecondStartHandsAbsolutePathsToTheInstance)
{
    SingleInstance instance(instanceTitle);
    ASSERT_TRUE(instance.claim());
    std::vector<QStringList> received;
    instance.onPaths = [&](const QStringList& paths) { received.push_back(paths); };

    // A start without files still ends with 0 and leaves the running instance's callback uncalled.
    EXPECT_EQ(runSecondStart(runtime.path(), work.path(), {}), 0);
    EXPECT_TRUE(received.empty());

    EXPECT_EQ(runSecondStart(runtime.path(), work.path(), {QStringLiteral("a.kzp"), QStringLiteral("sub/b.png")}), 0);
    ASSERT_EQ(received.size(), 1u);
    // The expected paths lie under the child's working folder, not the test's, which shows that
    // the sender resolved them.
    const QDir dir(work.path());
    EXPECT_EQ(received[0],
              (QStringList{dir.absoluteFilePath(QStringLiteral("a.kzp")),
                           dir.absoluteFilePath(QStringLiteral("sub/b.png"))}));
}

// The program started on a fresh home comes up as the first instance, its window built and its event loop
// running, and takes a second start's hand-off; a start that broke on the way would leave no instance to
// answer.
TEST_F(SingleInstanceTest, AFirstStartComesUpAndTakesTheHandOff)
{
    // Home, config, data and cache all point into an empty folder, so no settings of the user can
    // influence the start.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    first.setProcessEnvironment(env);
    first.setWorkingDirectory(work.path());
    first.start(QStringLiteral(REDUD_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted(30000));
    // The temporary object is only asked for the path and never claims; a claim here would compete
    // with the program for first place.
    const QString socket = SingleInstance(instanceTitle).socketPath();
    ASSERT_FALSE(socket.isEmpty());
    // Either outcome ends the wait: the socket appears, or the program has died, which is then
    // noticed at once instead of after 60 s. The assertion below tells the two apart.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return first.state() == QProcess::NotRunning || QFileInfo::exists(socket); }, 60000));
    ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();

    EXPECT_EQ(runSecondStart(runtime.path(), work.path(), {}), 0);
    EXPECT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
    // A polite request to end comes first; the kill is for a program that ignores it for 30 s.
    first.terminate();
    if (!first.waitForFinished(30000))
        first.kill();
}

TEST_F(SingleInstanceTest, UnknownOptionEndsBeforeTheHandOff)
{
    SingleInstance instance(instanceTitle);
    ASSERT_TRUE(instance.claim());
    int calls = 0;
    instance.onPaths = [&](const QStringList&) { ++calls; };
    // The valid file name after the bad option must not be handed over either: the exit code is 1
    // and calls stays 0.
    EXPECT_EQ(
        runSecondStart(runtime.path(), work.path(), {QStringLiteral("--no-such-option"), QStringLiteral("x.png")}), 1);
    // The theme folder is an option's value, not a file.
    EXPECT_EQ(runSecondStart(runtime.path(), work.path(), {QStringLiteral("--theme-dir"), QStringLiteral("themes")}),
              0);
    EXPECT_EQ(calls, 0);
}

TEST_F(SingleInstanceTest, OnlyOneClaimSucceedsAndAStaleSocketIsTakenOver)
{
    QString socketPath;
    {
        // The inner scope keeps the first claim alive while the second is refused, then releases
        // it by destroying the holder.
        SingleInstance first(instanceTitle);
        ASSERT_TRUE(first.claim());
        socketPath = first.socketPath();
        SingleInstance second(instanceTitle);
        EXPECT_FALSE(second.claim());
    }
    // A socket path left behind without a live lock holder, as a crash leaves it.
    QFile::remove(socketPath);
    // An ordinary empty file stands in for the dead socket: the path exists, but nobody listens
    // behind it.
    QFile stale(socketPath);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    SingleInstance again(instanceTitle);
    EXPECT_TRUE(again.claim());
    // Another title is another instance.
    SingleInstance other(QStringLiteral("Kestrova Redud"));
    // The previous claim is still held at this point, so success shows that the two titles do not
    // share a lock.
    EXPECT_TRUE(other.claim());
}

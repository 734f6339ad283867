#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/service_endpoints.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/support/log_capture.h"

// A test whose cloud calls reach a fresh fake service: every API family points at the server for the
// test's length, and the built-in endpoints come back afterwards. The application object is made
// first, since the server's socket is served by the application's event loop. The log is captured for
// the test's length, so that the test can check that no secret was written to it.
template <QApplication& (*makeApplication)()>
class FakeCloudServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetNetworkIni();
        ASSERT_TRUE(folder.isValid());
        pointServiceAt(server, folder.filePath(QStringLiteral("Network.ini")));
    }
    void TearDown() override { resetNetworkIni(); }

    QApplication& application = makeApplication();
    QTemporaryDir folder;
    FakeCloudServer server;
    LogCapture log;
};

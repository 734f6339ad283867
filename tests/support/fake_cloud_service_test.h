#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/service_endpoints.h"
#include "tests/support/fake_cloud_server.h"

// A test whose cloud calls reach a fresh fake service: every API family points at the server for
// the test's length, and the built-in endpoints come back afterwards. A fixture built on it makes
// its application object first.
class FakeCloudServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetNetworkIni();
        ASSERT_TRUE(folder.isValid());
        pointServiceAt(server, folder.filePath(QStringLiteral("Network.ini")));
    }
    void TearDown() override { resetNetworkIni(); }

    QTemporaryDir folder;
    FakeCloudServer server;
};

#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <memory>

#include "app/service_endpoints.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/shell/main_window.h"

// A fresh main window over an emptied data folder, every box answered No; fixtures built on it show
// the window and run the start-up tick as their cases need.
class FreshMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        data = MainWindow::dataFolderUnder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        QDir(data).removeRecursively();
        setCanvasBox([](const TCanvasBoxRequest&) { return QMessageBox::No; });
        window = std::make_unique<MainWindow>();
    }
    void TearDown() override
    {
        window.reset();
        setCanvasBox({});
        QDir(data).removeRecursively();
        resetNetworkIni();
    }
    // Names the test service in Network.ini, as a configured installation does: the cloud commands
    // then run (their dialogs are the fixtures' to answer) instead of saying that there is no service.
    void configureService()
    {
        service = std::make_unique<FakeCloudServer>();
        pointServiceAt(*service, data + QStringLiteral("Network.ini"));
    }

    QString data;
    std::unique_ptr<FakeCloudServer> service;
    std::unique_ptr<MainWindow> window;
};

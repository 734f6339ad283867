#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <memory>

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
    }

    QString data;
    std::unique_ptr<MainWindow> window;
};

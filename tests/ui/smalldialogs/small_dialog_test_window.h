#pragma once

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

#include "app/app_context.h"
#include "tests/support/ui_test_application.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/window_services.h"

// The application object exists before any widget of the window.
struct ToolbarTestApplication {
    ToolbarTestApplication() { uiTestApplication(); }
};

// The main window as the dialogs see it: a widget hosting at most one open canvas, standing in the
// application context while it lives.
class SmallDialogTestWindow : private ToolbarTestApplication, public QWidget, public FakeCanvasHost {
public:
    SmallDialogTestWindow()
    {
        AppContext::instance().mainWindow = this;
        AppContext::instance().canvasHost = this;
        setWindowServices({this, this});
        dataPath = data.path() + QLatin1Char('/');
        setGeometry(100, 100, 800, 600);
    }
    ~SmallDialogTestWindow() override
    {
        child.reset();
        if (AppContext::instance().mainWindow == this) {
            AppContext::instance().mainWindow = nullptr;
            AppContext::instance().canvasHost = nullptr;
            setWindowServices({});
        }
    }
    // Opens a shown canvas of one 32-bit layer and makes it current.
    WidgetChild& open(int width, int height, int dpi = 600)
    {
        child = std::make_unique<WidgetChild>(this);
        child->initDocument(width, height, dpi, 2);
        child->resize(420, 320);
        child->show();
        (void)QTest::qWaitForWindowExposed(child.get());
        child->readyToRedud = true;
        child->rebuildView();
        current = child.get();
        return *child;
    }

    QTemporaryDir data;
    std::unique_ptr<WidgetChild> child;
};

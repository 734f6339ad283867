#pragma once

#include <QWidget>

#include "app/app_context.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "ui/common/window_services.h"
#include "ui/panels/panel_canvas.h"

// A main window as the panels see it: a widget that hosts the canvases. It stands in the
// application context and is handed to the panels while it lives; a test adds the panels it wants
// found beside the tested one to services and hands them on.
class PanelTestWindow : public QWidget, public FakeCanvasHost {
public:
    PanelTestWindow()
    {
        AppContext::instance().mainWindow = this;
        AppContext::instance().canvasHost = this;
        setWindowServices({this, this});
        services.host = this;
        services.window = this;
        handServices();
    }
    ~PanelTestWindow() override
    {
        if (AppContext::instance().mainWindow == this) {
            AppContext::instance().mainWindow = nullptr;
            AppContext::instance().canvasHost = nullptr;
            setWindowServices({});
        }
        if (panelServices().window == this)
            setPanelServices({});
    }
    void handServices() { setPanelServices(services); }

    TPanelServices services;
};

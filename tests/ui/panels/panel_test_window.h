#pragma once

#include <QWidget>

#include "app/app_context.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "ui/common/window_services.h"
#include "ui/panels/panel_canvas.h"

// A main window as the panels see it: a widget that hosts the canvases. It stands in the
// application context while it lives and hands its services to the panels a test makes; a test adds
// the panels it wants found beside the tested one to services.
class PanelTestWindow : public QWidget, public FakeCanvasHost {
public:
    PanelTestWindow()
    {
        AppContext::instance().mainWindow = this;
        AppContext::instance().canvasHost = this;
        setWindowServices({this, this});
        services.host = TPanelHost(this);
        services.window = this;
    }
    ~PanelTestWindow() override
    {
        if (AppContext::instance().mainWindow == this) {
            AppContext::instance().mainWindow = nullptr;
            AppContext::instance().canvasHost = nullptr;
            setWindowServices({});
        }
    }
    // The panel (or a panel's dialog) a test made reads this window's services, as they stand at each read.
    void hand(PanelServicesHolder& holder) { holder.setPanelServices(&services); }

    TPanelServices services;
};

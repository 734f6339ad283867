#pragma once

#include <QWidget>

#include "app/app_context.h"
#include "tests/ui/canvas/fake_canvas_host.h"

// A main window as the panels see it: a widget that hosts the canvases. It stands in the
// application context while it lives.
class PanelTestWindow : public QWidget, public FakeCanvasHost {
public:
    PanelTestWindow()
    {
        AppContext::instance().mainWindow = this;
        AppContext::instance().canvasHost = this;
    }
    ~PanelTestWindow() override
    {
        if (AppContext::instance().mainWindow == this) {
            AppContext::instance().mainWindow = nullptr;
            AppContext::instance().canvasHost = nullptr;
        }
    }
};

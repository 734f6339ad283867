#pragma once

#include <QTest>

#include <cstdint>
#include <memory>

#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/widget_child.h"

// A canvas of width x height at 600 dpi that the host follows, shown in a 420 x 320 widget, ready to paint
// and current, as the window hands a new document to the user; null when its document cannot be made or
// its window is never shown.
inline std::unique_ptr<WidgetChild> showCanvas(FakeCanvasHost& host, int32_t width = 400, int32_t height = 300)
{
    uiTestApplication();
    auto canvas = std::make_unique<WidgetChild>(&host);
    host.follow(*canvas);
    if (!canvas->initDocument(width, height, 600, 2))
        return nullptr;
    canvas->resize(420, 320);
    canvas->show();
    if (!QTest::qWaitForWindowExposed(canvas.get()))
        return nullptr;
    canvas->readyToRedud = true;
    canvas->rebuildView();
    host.current = canvas.get();
    return canvas;
}

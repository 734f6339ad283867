#pragma once

#include <QGuiApplication>

#include <cstdint>

#include "engine/uiview/list_scroll.h"

// The views draw their texts with Qt's fonts, which need the application object.
inline void ensureViewTestApplication()
{
    static int argc = 1;
    static char name[] = "test_engine_uiview";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

// A scroll bar that keeps what the view sets and is moved by the test.
class FakeListScroll : public tolv::IListScroll {
public:
    int32_t value() const override { return position; }
    void setScrollRange(int32_t rows, int32_t rowHeight, int32_t pageHeight) override
    {
        maximum = rows * rowHeight - pageHeight > 0 ? rows * rowHeight - pageHeight : 0;
        pageStep = pageHeight;
        singleStep = rowHeight;
    }

    int32_t position = 0;
    int32_t maximum = -1;
    int32_t pageStep = -1;
    int32_t singleStep = -1;
};

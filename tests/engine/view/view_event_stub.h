#pragma once

#include <cstdint>

#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/view/manga_view.h"
#include "engine/view/view_event_controller.h"

// The view's side of an event controller, as the view tests drive it: the tool and paint state
// are the test's, and the keys allow the previews unless the test says otherwise.
struct ViewEventStub : tolv::IViewEventController {
    tolv::CMangaTool* tool = nullptr;
    tolv::CMangaRedudState* redudState = nullptr;
    tolv::TShapeInput shapeInput;
    int32_t curveOption = 1;
    bool previewKeys = true;

    // Wires the stub to the view as the controller's attach does.
    void attach(tolv::CMangaView& view, tolv::CMangaTool* t, tolv::CMangaRedudState* state)
    {
        tool = t;
        redudState = state;
        view.setEventController(this);
    }
    const tolv::CMangaTool* viewTool() const override { return tool; }
    const tolv::CMangaRedudState* viewPaintState() const override { return redudState; }
    tolv::TShapeInput& viewShapeInput() override { return shapeInput; }
    bool keysAllowPreview() const override { return previewKeys; }
    void noteCurveOption(int32_t option) override { curveOption = option; }
};

#pragma once

#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/display_scale.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"
#include "tests/engine/view/view_event_stub.h"

inline constexpr uint32_t editBg = 0xff808080;
inline constexpr uint32_t editBlack = 0xff000000;
inline constexpr uint32_t editWhite = 0xffffffff;

// A 100 x 100 page with one 32-bit layer in a 400 x 320 view at zoom 1: document (x, y) shows
// at (150 + x, 110 + y). The path tool is chosen.
struct EditHandleFixture {
    tolv::TMangaSettings settings;
    tolv::CMangaSnap snap;
    tolv::CMangaDocument doc{&snap, &settings};
    tolv::CMangaView view;
    tolv::CMangaTool tool;
    ViewEventStub events;
    tolv::CMangaLayer* layer = nullptr;

    EditHandleFixture()
    {
        doc.setCanvasSize(100, 100);
        int32_t index = -1;
        layer = doc.addLayer32(index, false, false);
        view.setDocument(&doc);
        view.resize(400, 320, 1.0);
        view.transform.zoom = 1.0;
        view.screenImage.fill(editBg);
        tool.setPathTool();
        events.attach(view, &tool, nullptr);
    }
    ~EditHandleFixture()
    {
        tolv::setUiScale(1.0);
        tolv::setDevicePixelRatio(1.0);
    }
    tolv::CMangaViewOverlay& overlay() { return *view.overlay; }
    uint32_t at(int32_t x, int32_t y) const { return view.screenImage.getPixel(x, y); }
    // The rightmost pixel of an anchor's outer ring at s = 1 (radius 6 around (151 + x, 111 + y)).
    uint32_t anchorRing(double x, double y) const { return at(int32_t(151 + x) + 6, int32_t(111 + y)); }
    tolv::CMangaVector* addObject(uint32_t kind, const tolv::TPointList& points, bool round = false)
    {
        tolv::CMangaVector* object = layer->vectors.insertNew(-1);
        object->prop.kind = kind;
        object->prop.round = round ? 1 : 0;
        object->points = points;
        return object;
    }
};

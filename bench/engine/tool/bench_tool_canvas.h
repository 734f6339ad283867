#pragma once

#include <cstdint>

#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

// What a canvas window holds for the tool benchmarks: a page with one active 32-bit layer, its
// view, the undo history, the controller, the tool and the paint state. Each benchmark attaches
// the controller as its case needs and sizes the view.
struct TBenchToolCanvas {
    tolv::TMangaSettings settings;
    tolv::CMangaDocument doc{nullptr, &settings};
    tolv::CMangaView view;
    tolv::CMangaUndo history;
    tolv::CMangaEvent events;
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;

    TBenchToolCanvas(int32_t width, int32_t height)
    {
        doc.setCanvasSize(width, height);
        int32_t index = -1;
        doc.addLayer32(index, false, false);
        doc.setActiveLayer(doc.layers.count() - 1);
        view.setDocument(&doc);
        tolv::clearPhysicalKeys();
    }
    ~TBenchToolCanvas() { events.release(); }
    TBenchToolCanvas(const TBenchToolCanvas&) = delete;
    TBenchToolCanvas& operator=(const TBenchToolCanvas&) = delete;
};

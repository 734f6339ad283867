#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/page/manga_settings.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

// What a test compares of one layer: identity, place in the tree, the attributes the commands
// write, and a digest of every pixel of the image of its kind.
struct TEditLayerState {
    int32_t id = 0;
    int32_t kind = 0;
    int32_t parentId = -1;
    int32_t mode = 0;
    uint8_t alpha = 0;
    uint8_t clipping = 0;
    uint8_t locked = 0;
    uint8_t protectAlpha = 0;
    std::u16string name;
    uint64_t pixels = 0;

    bool operator==(const TEditLayerState&) const = default;
};

struct TEditDocumentState {
    std::vector<TEditLayerState> layers;
    int32_t active = -1;

    bool operator==(const TEditDocumentState&) const = default;
};

inline uint64_t editPixelDigest(const tolv::CMangaLayer& layer)
{
    // FNV-1a over the pixels of the kind's image, row by row.
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](uint32_t v) {
        for (int32_t b = 0; b < 4; ++b) {
            h ^= (v >> (8 * b)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    for (int32_t y = 0; y < layer.getHeight(); ++y)
        for (int32_t x = 0; x < layer.getWidth(); ++x) {
            if (layer.kind == tolv::CMangaLayer::kind32)
                mix(layer.image32.getPixel32(x, y));
            else if (layer.kind == tolv::CMangaLayer::kind8)
                mix(layer.image8.getPixel8(x, y));
            else if (layer.kind == tolv::CMangaLayer::kind1)
                mix(layer.image1.getPixel1(x, y));
        }
    return h;
}

// A 256 x 256 document with one empty selection, its view, its history and an event
// controller attached to them; layers are built by each test.
struct EditCommandFixture {
    tolv::TMangaSettings settings;
    tolv::CMangaDocument doc{nullptr, &settings};
    tolv::CMangaView view;
    tolv::CMangaUndo history;
    tolv::CMangaEvent events;

    explicit EditCommandFixture(int32_t side = 256)
    {
        EXPECT_TRUE(doc.setCanvasSize(side, side));
        int32_t index = -1;
        tolv::CMangaSelection* selection = doc.addSelection(index);
        EXPECT_NE(selection, nullptr);
        if (selection) {
            EXPECT_TRUE(selection->mask.resize(side, side));
        }
        view.setDocument(&doc);
        events.attach(&view, nullptr, &history, nullptr);
    }
    ~EditCommandFixture() { events.release(); }

    // A layer of the kind on top of the list, active, in the folder with the id (-1: top level).
    tolv::CMangaLayer* add(int32_t kind, int32_t parentId = -1)
    {
        doc.setActiveLayer(doc.layers.count() - 1);
        int32_t index = -1;
        tolv::CMangaLayer* layer = nullptr;
        if (kind == tolv::CMangaLayer::kind1)
            layer = doc.addLayer1(index, false);
        else if (kind == tolv::CMangaLayer::kind8)
            layer = doc.addLayer8(index, false, 0);
        else if (kind == tolv::CMangaLayer::kindFolder)
            layer = doc.addFolder(index, false);
        else if (kind == tolv::CMangaLayer::kindVector)
            layer = doc.addVectorLayer(index, false);
        else
            layer = doc.addLayer32(index, false, false);
        EXPECT_NE(layer, nullptr);
        if (layer)
            layer->parentId = parentId;
        return layer;
    }
    // Exactly the given layers multi-selected, the first of them active.
    void select(const std::vector<int32_t>& indices)
    {
        doc.setActiveLayer(indices.front());
        doc.layers.clearSelection();
        for (const int32_t i : indices)
            doc.layers.setSelected(i, true);
    }

    TEditDocumentState state() const
    {
        TEditDocumentState s;
        s.active = doc.getActiveIndex();
        for (int32_t i = 0; i < doc.layers.count(); ++i) {
            const tolv::CMangaLayer& l = *doc.getLayer(i);
            s.layers.push_back({l.id, l.kind, l.parentId, l.attributes.mode, l.attributes.alpha, l.attributes.clipping,
                                l.attributes.locked, l.attributes.protectAlpha, l.attributes.name, editPixelDigest(l)});
        }
        return s;
    }
    // Ids bottom first.
    std::vector<int32_t> ids() const
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < doc.layers.count(); ++i)
            out.push_back(doc.getLayer(i)->id);
        return out;
    }
    int32_t entries() const { return history.getUndoCount(); }
    const tolv::TMangaUndoEntry& lastEntry() const { return history.entryAt(history.getHead() - 1); }
    int32_t undo() { return history.execute(0, nullptr, doc, view, nullptr).bits(); }
    int32_t redo() { return history.execute(1, nullptr, doc, view, nullptr).bits(); }
};

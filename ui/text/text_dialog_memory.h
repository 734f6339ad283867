#pragma once

#include <QPoint>

#include <cstdint>

namespace tolv {
class CTextEngineBase;
}

// What the text dialog remembers from one use to the next within a run: the last accepted values,
// the engine and where the dialog was last closed. Nothing of it is saved to disk.
struct TTextDialogMemory {
    double size = 10.0;
    int unitIndex = 0;
    bool antiAlias = true;
    int charSpacing = 0;
    int lineSpacing = 0;
    int alignIndex = 0;
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
    bool vertical = false;
    // Taken from the paint colours at every construction until the first accept.
    uint32_t textColor = 0xFF000000u;
    uint32_t edgeColor = 0xFFFFFFFFu;
    int edgeWidth = 0;
    int rotationDegrees = 0;
    bool edgeRound = true;
    bool accepted = false;

    tolv::CTextEngineBase* engine = nullptr;
    bool shown = false;
    QPoint position;
};

TTextDialogMemory& textDialogMemory();

#pragma once

#include <QPoint>

#include "ui/text/text_dialog_model.h"

namespace tolv {
class CTextEngineBase;
}

// What the text dialog remembers from one use to the next within a run: the last accepted values,
// the engine and where the dialog was last closed. Nothing of it is saved to disk.
struct TTextDialogMemory {
    // The last accepted values; their colours are taken from the paint colours at every construction
    // until the first accept.
    TTextDialogValues values;
    bool accepted = false;

    tolv::CTextEngineBase* engine = nullptr;
    bool shown = false;
    QPoint position;
};

TTextDialogMemory& textDialogMemory();

#pragma once

#include <QKeyEvent>

class WidgetChild;

// Alt+Space would open the window menu; with a canvas it is Space held with Alt, the key chord of the
// rotate and zoom modes. A press or release of Space with Alt reaches the canvas's key table as Space
// (virtual key 0x20) and the canvas shows the cursor of the new chord. True, so that the key goes no
// further, for every Alt+Space with or without a canvas; false for any other key.
bool passAltSpaceToCanvas(const QKeyEvent& key, WidgetChild* canvas);

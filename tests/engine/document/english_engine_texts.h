#pragma once

#include <memory>

#include "text/engine_text.h"

// The engine's texts of an English run, as far as the document tests read them: the words of default
// layer, folder, mask and stencil names and of new vector shapes.
inline std::unique_ptr<tolv::TEngineTextTable> englishEngineTexts()
{
    return std::make_unique<tolv::TEngineTextTable>(tolv::TEngineTextTable{{0, u"Layer"},
                                                                           {1, u"Paste"},
                                                                           {2, u"Folder"},
                                                                           {3, u"Mask"},
                                                                           {4, u"Stencil"},
                                                                           {21, u"Rect"},
                                                                           {22, u"Ellipse"},
                                                                           {23, u"Polygon"},
                                                                           {24, u"Line"},
                                                                           {25, u"Frame"},
                                                                           {26, u"Stroke"}});
}

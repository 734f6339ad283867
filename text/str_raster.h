#pragma once

#include <QString>

class LanguageContext;

// The rasterize texts: the rasterize dialog, the comic export wizard's options page and summary, and the
// export dialog's colour check box, by id.
QString StrRaster(const LanguageContext& context, int id);

#pragma once

#include <QString>

class LanguageContext;

// The canvas size dialog's texts (anchor buttons, size rows, comic-guide button, check box, title) and the
// export dialog's current-size label, by id. The unit labels of the size rows are not texts of a catalog.
QString StrResize(const LanguageContext& context, int id);

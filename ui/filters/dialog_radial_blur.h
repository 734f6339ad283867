#pragma once

#include "ui/filters/filter_dialog_frame.h"

// Filter > Radial Blur: a dialog without parameters whose OK applies nothing; the command is never
// offered in the menu.
class DialogRadialBlur : public DialogFilterFrame {
    Q_OBJECT

public:
    explicit DialogRadialBlur(WidgetChild* canvas);
};

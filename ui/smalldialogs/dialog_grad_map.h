#pragma once

#include "ui/dialogs/dialog_placement.h"

// An empty frame for a gradation-map dialog: OK and Cancel under the title "Gradation Map", which no
// language changes.
class DialogGradMap : public DialogPlacedBase {
    Q_OBJECT

public:
    explicit DialogGradMap(QWidget* parent = nullptr);

    // The dialog's own texts: the title for id 0, nothing for any other.
    static QString text(int id);

public slots:
    void accept() override;
    void reject() override;
};

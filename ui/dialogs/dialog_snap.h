#pragma once

#include "ui/dialogs/dialog_placement.h"

class QLineEdit;

// The name under which the current snap guide is kept with the document: one line edit, OK and Cancel.
class DialogSnap : public DialogPlacedBase {
    Q_OBJECT

public:
    explicit DialogSnap(QWidget* parent = nullptr);

    // The field's text, set and focused before the dialog shows.
    void setName(const QString& name);
    QString name() const;
    // Forgets the remembered position, as at program start; for tests.
    static void resetMemory();

    QLineEdit* nameEdit = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

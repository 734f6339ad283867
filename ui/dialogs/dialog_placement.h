#pragma once

#include <QDialog>
#include <QPoint>

// Where a small dialog last stood (its client area's top-left), kept while the program runs: the next
// opening comes back there.
struct TDialogPlacement {
    QPoint position;
    bool stored = false;
};

// The placement of the dialogs of one class, kept for as long as the program runs.
template <class Dialog>
TDialogPlacement& placementOf()
{
    static TDialogPlacement placement;
    return placement;
}

// Moves the dialog to its stored position, or centres it on the main window's geometry when none is
// stored yet (or when there is no main window, leaves it where it is); kept on the screen either way.
void placeDialog(QWidget& dialog, const TDialogPlacement& placement);
// Stores the dialog's position for its next opening.
void rememberDialogPlacement(const QWidget& dialog, TDialogPlacement& placement);

// A small dialog that comes back where it last stood: placed after the dialog's own show handling,
// remembered before it hides. The placement is the dialog's own and outlives every instance.
class DialogPlacedBase : public QDialog {
    Q_OBJECT

public:
    DialogPlacedBase(TDialogPlacement& placement, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TDialogPlacement& placement_;
};

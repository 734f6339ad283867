#pragma once

#include <QDialog>

#include "ui/dialogs/dialog_position.h"

class QLineEdit;

// Asks for the name of a brush group, to add a group or to rename one. It reopens where it was
// last closed during the run.
class DialogBrushFolder : public DialogPlacedByKind<QDialog> {
    Q_OBJECT

public:
    explicit DialogBrushFolder(QWidget* parent = nullptr);

    QString name() const;
    void setName(const QString& name);
    QSize sizeHint() const override { return QSize(200, 1); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* nameEdit_ = nullptr;
};

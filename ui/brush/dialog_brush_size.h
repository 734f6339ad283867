#pragma once

#include <QDialog>

#include <vector>

#include "ui/dialogs/dialog_position.h"

class QPushButton;
class QTextEdit;

// Edits the preset brush sizes as text, one size a line, with a button that puts back the default
// list. It reopens where it was last closed during the run.
class DialogBrushSize : public DialogPlacedByKind<QDialog> {
    Q_OBJECT

public:
    // current: the presets shown when the dialog opens.
    explicit DialogBrushSize(const std::vector<double>& current, QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(350, 400); }
    // The lines that read as numbers above 0 and at most 1000, in the order typed.
    std::vector<double> sizes() const;

    QPushButton* initButton = nullptr;
    QTextEdit* textEdit = nullptr;

public slots:
    void onButtonInit(bool checked);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showSizes(const std::vector<double>& sizes);

    std::vector<double> current_;
};

// The sizes a preset text holds: each non-empty line that reads as a number above 0 and at most
// 1000, in order, neither sorted nor de-duplicated.
std::vector<double> parseBrushSizeList(const QString& text);
// The 24 presets offered when no list was stored, and by the dialog's button.
const std::vector<double>& defaultBrushSizeList();

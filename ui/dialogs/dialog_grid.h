#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTabWidget;

// The canvas grid's spacing: tab 0 in pixels (x, y and the subdivisions, 1 to 10), tab 1 in
// centimetres (x, y). The caller fills the fields and reads them back as text, bringing them into range.
class DialogGrid : public QDialog {
    Q_OBJECT

public:
    explicit DialogGrid(QWidget* parent = nullptr);

    QTabWidget* tabs = nullptr;
    QLineEdit* pixelX = nullptr;
    QLineEdit* pixelY = nullptr;
    QComboBox* subdivisions = nullptr;
    QLineEdit* cmX = nullptr;
    QLineEdit* cmY = nullptr;
};

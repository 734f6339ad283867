#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;

// The grid dialog's "Pixel" page: width and height in document pixels and the subdivisions, 1 to 10.
class WidgetGridPixel : public QWidget {
    Q_OBJECT

public:
    explicit WidgetGridPixel(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    QLineEdit* width = nullptr;
    QLineEdit* height = nullptr;
    QComboBox* subdivisions = nullptr;
};

// The grid dialog's "Cm" page: width and height in centimetres.
class WidgetGridCm : public QWidget {
    Q_OBJECT

public:
    explicit WidgetGridCm(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    QLineEdit* width = nullptr;
    QLineEdit* height = nullptr;
};

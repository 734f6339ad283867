#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;

// The two settings of posting an image to the image-sharing service: how long it stays published and
// whether its background is transparent.
class DialogPostParam : public QDialog {
    Q_OBJECT

public:
    explicit DialogPostParam(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // 3 minutes, 3 hours, 3 days or 33 days, in seconds; 3 minutes without a valid choice.
    int publicationSeconds() const;
    bool transparentBackground() const;

    QComboBox* duration = nullptr;
    QCheckBox* transparent = nullptr;

public slots:
    void showEvent(QShowEvent* event) override;
};

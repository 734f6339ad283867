#pragma once

#include <QWidget>

class QRadioButton;

// The choice between an uncompressed and a compressed TIFF file; uncompressed at first.
class WidgetTiffOptions : public QWidget {
    Q_OBJECT

public:
    explicit WidgetTiffOptions(QWidget* parent = nullptr);
    bool isCompressed() const;
    void setCompressed(bool compressed);

    QRadioButton* plainButton() const { return plain_; }
    QRadioButton* compressedButton() const { return compressed_; }

signals:
    // Once per real change of the choice.
    void changed();

public slots:
    void onRadioToggled();

private:
    QRadioButton* plain_ = nullptr;
    QRadioButton* compressed_ = nullptr;
};

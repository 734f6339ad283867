#pragma once

#include <QWidget>

class QLabel;
class QSlider;

// The JPEG quality, 5 to 100, with its value and two notes on the format's loss.
class WidgetJpegOptions : public QWidget {
    Q_OBJECT

public:
    static constexpr int minQuality = 5;
    static constexpr int maxQuality = 100;

    explicit WidgetJpegOptions(QWidget* parent = nullptr);
    // Held to 5..100; changed() follows at least once.
    void setQuality(int quality);
    int quality() const;

signals:
    void changed();

public slots:
    void onSliderChange(int value);

private:
    void updateValueLabel();

    QSlider* slider_ = nullptr;
    QLabel* value_ = nullptr;
};

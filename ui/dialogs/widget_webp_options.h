#pragma once

#include <QWidget>

#include "ui/canvasfiles/export_choices.h"

class QCheckBox;
class QLabel;
class QSlider;

// WebP quality (5 to 99), lossless compression and keeping the alpha channel. Lossless stands for
// quality 100, so the quality row is disabled while it is on.
class WidgetWebPOptions : public QWidget {
    Q_OBJECT

public:
    static constexpr int minQuality = 5;
    static constexpr int maxQuality = 99;
    // What the writer takes for a lossless file.
    static constexpr int losslessQuality = exportLosslessWebpQuality;

    explicit WidgetWebPOptions(QWidget* parent = nullptr);
    // The quality is held to 5..99; no clicked signal results.
    void setValues(int quality, bool lossless, bool keepAlpha);
    int quality() const;
    bool isLossless() const;
    bool keepsAlpha() const;

    QWidget* qualityRow() const { return qualityRow_; }
    QCheckBox* losslessBox() const { return lossless_; }
    QCheckBox* keepAlphaBox() const { return keepAlpha_; }

signals:
    void changed();

public slots:
    void onSliderChange(int value);
    void onChkLosslessClicked();
    void onChkKeepAlphaClicked();

private:
    void updateValueLabel();

    QWidget* qualityRow_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* value_ = nullptr;
    QCheckBox* lossless_ = nullptr;
    QCheckBox* keepAlpha_ = nullptr;
};

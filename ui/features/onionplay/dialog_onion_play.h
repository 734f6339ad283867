#pragma once

#include <QDialog>

#include <cstdint>
#include <vector>

#include "ui/features/onionplay/widget_onion_frame.h"

class QCheckBox;
class QComboBox;

// View > Onion skin playback: the animation frames as a loop at one of ten rates, with the measured
// rate in the title and " (cached)" while frames come from the cache.
class DialogOnionPlay : public QDialog {
    Q_OBJECT

public:
    // The player opens centred on centreOn (the main window) when one is given.
    explicit DialogOnionPlay(WidgetOnionFrame::TDocumentSource source, const QWidget* centreOn = nullptr,
                             QWidget* parent = nullptr);
    ~DialogOnionPlay() override;

    QSize sizeHint() const override;
    int speedIndex() const;
    void setSpeedIndex(int index);
    // The timer interval of a speed index; 500 ms for any other.
    static int intervalOf(int index);
    int timerId() const { return timerId_; }

    WidgetOnionFrame* player = nullptr;
    QComboBox* rate = nullptr;
    QCheckBox* quality = nullptr;

public slots:
    void onCombo(int index);
    void onCheckHQ();
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    const QWidget* centreOn_;
    int timerId_ = 0;
    std::vector<int64_t> tickTimes_;
};

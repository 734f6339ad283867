#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/image/image_view.h"

class WidgetChild;

// The red, green and blue histograms of a canvas's active 32-bit layer (an 8-bit layer's
// grey in all three), of the pixels a levels run would change (within the selection when there is
// one), drawn on one common scale with the columns outside a levels adjustment's black and white
// points shaded; the bins span the view, or, under a level bar, lie where a level bar of the same
// width puts their values. The owner counts once and draws again whenever the points change; a resize draws the
// last request again at the new size, since the new view's pixels hold whatever the memory held.
class WidgetHistogram : public QWidget {
    Q_OBJECT

public:
    using TBins = std::array<int32_t, 256>;

    // Gives the canvas to count at each count, null for none: the owner's bound canvas.
    using TCanvasSource = std::function<const WidgetChild*()>;
    explicit WidgetHistogram(TCanvasSource canvas, QWidget* parent = nullptr);
    // Counts the pixels with alpha of the active layer's allocated tiles, or within the selection; all
    // zero for other kinds.
    void computeHistograms();
    // Draws into the view image, only for a 32-bit or 8-bit active layer; black and white in 0..255,
    // kept for the redraw after a resize.
    void drawHistogram(int black, int white);
    // On: each bin is centred where a level bar of the histogram's width puts its value (the bar's
    // track is inset from its ends), so the bar's handles stand over their bins. Off, the default:
    // the bins span the whole view.
    void setUnderLevelBar(bool on);
    QSize sizeHint() const override;

    const TBins& red() const { return red_; }
    const TBins& green() const { return green_; }
    const TBins& blue() const { return blue_; }
    const tolv::CImageView& viewImage() const { return view_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct TMarks {
        int black;
        int white;
    };

    TCanvasSource canvas_;
    tolv::CImageView view_;
    // The points of the last drawing; none before the owner first asks.
    std::optional<TMarks> marks_;
    bool underLevelBar_ = false;
    TBins red_{};
    TBins green_{};
    TBins blue_{};
};

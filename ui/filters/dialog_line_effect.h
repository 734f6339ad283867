#pragma once

#include <cstdint>
#include <vector>

#include "engine/filter/line_effects.h"
#include "ui/filters/filter_dialog_frame.h"

class QHBoxLayout;
class QLabel;
class QSlider;
class QVBoxLayout;

namespace tolv {
class CMangaDocument;
}

// What the concentrated, parallel and urchin line dialogs share: their slider rows (the first five
// always length, length randomness, line width, density and density randomness), Reset and Update
// Randomness, values kept for the run, a preview 150 ms after the last change (at once on a handle
// release) drawn into the canvas's preview buffers, and on OK the lines drawn into a mask and filled
// into the active layer in the foreground colour as one undo entry.
class DialogLineEffect : public DialogFilterFrame {
    Q_OBJECT

public:
    static constexpr int tickMsec = 50;
    static constexpr int64_t previewDelayMsec = 150;

    enum class ValueText { percent, pixels, aspect };
    // A row's label and how its value reads; its range and first value are the filter's parameter of the
    // row's place.
    struct TRowSpec {
        int textId;
        ValueText text = ValueText::percent;
    };
    // The values a dialog keeps for the run; empty values mean the initial ones.
    struct TMemory {
        std::vector<int> values;
        uint64_t seed = 0;
    };
    // One drawing of the lines: into a reduced preview's buffer of the layer's depth, or into a coverage
    // mask (OK's, and a full-size preview's).
    struct TLineDraw {
        int32_t depth = 0; // 32 or 8
        tolv::CImageTile<tolv::CImage32>* target32 = nullptr;
        tolv::CImageTile<tolv::CImage8>* target8 = nullptr;
        uint32_t colour = 0;
        uint8_t value = 0;
        tolv::TRect extent;
        double scale = 1.0;
        const tolv::CImageTile<tolv::CImage8>* selection = nullptr;
        int32_t offsetX = 0;
        int32_t offsetY = 0;
        tolv::TRect cull;
        // Null, or the pixels of the target to draw (the rest is left as it is).
        tolv::TRect clip;
        bool highQuality = false;
        // The selection's content bounds, else the document.
        tolv::TRect area;
    };

    void applyToLayer() override;
    void updatePreview() override;
    QSize sizeHint() const override;

    // With reset the kept values (and seed) become the initial ones; then every slider shows them.
    void initValues(bool reset);
    void saveValues();
    void updateLabels();
    int value(int row) const;
    // The preview scale of a zoom: 1 above 0.5, else 2^-(k-1) for the first k of 1..7 with zoom > 2^-k;
    // 1 at or below 1/128.
    static double previewScale(double zoom);
    // The document's selection mask when it has content, else null; area its bounds or the document.
    static const tolv::CImageTile<tolv::CImage8>* selectionWithContent(const tolv::CMangaDocument& document,
                                                                       tolv::TRect& area);

    std::vector<QSlider*> sliders;
    std::vector<QLabel*> valueLabels;
    QVBoxLayout* leftColumn = nullptr;
    QVBoxLayout* rightColumn = nullptr;

public slots:
    void onSliderMove(int value);
    void onSliderRelease();
    void onPushReset();
    void onPushSeed();
    // The view scrolled or zoomed: the preview draws what it shows now.
    void onDisplayAreaChange();

protected:
    DialogLineEffect(tolv::EFilterId filter, WidgetChild* canvas, int titleId, const std::vector<TRowSpec>& rows,
                     int resetTextId, int seedTextId, TMemory& memory, double widthHint);

    // The kind's own part of initValues (centre, angle), of Reset (centre, direction) and of a move.
    virtual void initExtras(bool) {}
    virtual void resetExtras() {}
    virtual void onMoved() {}
    virtual void updateExtraLabels() {}
    // The lines of the kind for one drawing.
    virtual void drawLines(const TLineDraw& draw) = 0;
    // The five shared values, the drawing's targets and culling, and the seed.
    void prepareParam(tolv::TLineEffectParam& param, const TLineDraw& draw) const;
    // A kind's line drawing at each depth; TCentre are what it takes between the scale and the colour.
    template <class TParam, class... TCentre>
    struct TDepthDraws {
        void (*draw32)(TParam&, tolv::CImageTile<tolv::CImage32>&, const tolv::TRect&, double, TCentre..., uint32_t);
        void (*draw8)(TParam&, tolv::CImageTile<tolv::CImage8>&, const tolv::TRect&, double, TCentre..., uint8_t);
    };
    // The lines drawn into the drawing's target by the function of its depth.
    template <class TParam, class... TCentre>
    static void drawAtDepth(const TLineDraw& draw, TParam& param, const TDepthDraws<TParam, TCentre...>& draws,
                            TCentre... centre)
    {
        if (draw.depth == 32)
            draws.draw32(param, *draw.target32, draw.extent, draw.scale, centre..., draw.colour);
        else if (draw.depth == 8)
            draws.draw8(param, *draw.target8, draw.extent, draw.scale, centre..., draw.value);
    }
    // The row at which a kind adds its own rows under the sliders.
    int extraRowIndex() const { return int(rows_.size()); }

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QString valueText(int row) const;

    std::vector<TRowSpec> rows_;
    TMemory& memory_;
    double widthHint_;
    int64_t changedAt_ = 0;
    bool pending_ = false;
    int timerId_ = 0;
    QMetaObject::Connection displayAreaConnection_;
};

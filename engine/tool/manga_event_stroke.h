#pragma once

#include <cstdint>

#include "engine/gesture/tablet_sample.h"
#include "engine/page/paint_context.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/stroke_point.h"

namespace tolv {

class CMangaEvent;
struct TMangaEventState;

// Stroke input in view pixels. A stroke comes either from pointer events (penPoint) or from
// tablet samples (tabletInput), never both: routesStrokesViaMouse chooses.
class CMangaEventStrokeInput {
public:
    CMangaEventStrokeInput(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventStrokeInput(const CMangaEventStrokeInput&) = delete;
    CMangaEventStrokeInput& operator=(const CMangaEventStrokeInput&) = delete;

    bool routesStrokesViaMouse() const;
    // A stroke point of button 1 or 2 (2 erases); none while the tablet draws the stroke.
    void penPoint(TPaintContext* context, int32_t button, double x, double y, double pressure);
    // A tablet sample: pressure 0 ends a stroke in progress (ended set, pen-up's flags returned)
    // and is ignored otherwise; a stroke's first point has pressure 0.0.
    RefreshFlags tabletInput(TPaintContext* context, double x, double y, double pressure, double aux, bool& ended);
    RefreshFlags tabletInputFromEvent(TPaintContext* context, double x, double y, double pressure, double aux,
                                      bool& ended);
    // The release point, in canvas pixels, to the brush stroke handler; its refresh flags.
    RefreshFlags penUp(TPaintContext* context, const TStrokePoint& point);
    // A stroke point at the view position, in canvas pixels and stamped with the time.
    TStrokePoint strokePointAt(double x, double y, double pressure, double aux) const;
    // The document area a stroke changed is rendered into the view's screen image and presented.
    void showStrokeChanges();
    // The current tool paints strokes from drags in the current key mode.
    bool takesStrokePoints() const;
    // A move's view position smoothed against the latest ones, then remembered.
    void smoothStrokeMove(double& x, double& y);

    // The window's latest tablet sample; null while there is none.
    void setTabletSample(const TTabletSample* sample) { tabletSample = sample; }
    const TTabletSample* latestTabletSample() const { return tabletSample; }
    // A tablet sample has arrived since the controller was made.
    bool hasSeenTabletInput() const { return tabletInputSeen != 0; }

private:
    // Tests set the seen flag through the controller's probe.
    friend struct TEventTestProbe;

    CMangaEvent& owner_;
    TMangaEventState& state_;
    const TTabletSample* tabletSample = nullptr;
    // A tablet position with a fractional part arrived during the current stroke.
    uint8_t subPixelSeen = 0;
    // Set by the first tablet sample that arrived; never cleared.
    uint8_t tabletInputSeen = 0;
};

} // namespace tolv

/*
 * Supplies the shared line dialog with seven rows and a centre point, and draws through the urchin
 * functions for the target's depth. The centre is taken when the values are initialised and then
 * reused by every drawing, so preview and result radiate from the same point.
 */
#include "ui/filters/dialog_line_urchin.h"

#include "ui/filters/dialog_line_concent.h"

namespace {

enum UrchinText { urchinTitle = 1200, urchinReset = 1208, urchinSeed = 1209 };
constexpr double urchinWidthHint = 500;

DialogLineEffect::TMemory& urchinMemory()
{
    static DialogLineEffect::TMemory memory;
    return memory;
}

// The order has to match enum Row, since drawLines reads the last two rows by their index, 5 and
// 6.
const std::vector<DialogLineEffect::TRowSpec>& urchinRows()
{
    static const std::vector<DialogLineEffect::TRowSpec> rows = {
        {1201}, {1202}, {1203, DialogLineEffect::ValueText::pixels}, {1204}, {1205}, {1206}, {1207},
    };
    return rows;
}

} // namespace

DialogLineUrchin::DialogLineUrchin(WidgetChild* canvas)
    : DialogLineEffect(tolv::EFilterId::lineUrchin, canvas, urchinTitle, urchinRows(), urchinReset, urchinSeed,
                       urchinMemory(), urchinWidthHint)
{
    initValues(false);
}

// Runs on opening and on Reset, whatever the flag; a selection changed in between does not move
// the centre.
void DialogLineUrchin::initExtras(bool)
{
    centre_ = lineEffectAreaCentre(canvas());
}

void DialogLineUrchin::drawLines(const TLineDraw& draw)
{
    tolv::TUrchinLineParam param;
    prepareParam(param, draw);
    param.offsetRandom = value(offsetRandom) / 100.0;
    param.fadePos = value(fadePosition) / 100.0;
    static constexpr TDepthDraws<tolv::TUrchinLineParam, double, double> urchinDraws{&tolv::drawUrchinLines32,
                                                                                     &tolv::drawUrchinLines8};
    drawAtDepth(draw, param, urchinDraws, centre_.x(), centre_.y());
}

void DialogLineUrchin::resetRemembered()
{
    urchinMemory() = {};
}

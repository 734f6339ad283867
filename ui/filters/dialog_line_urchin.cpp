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

const std::vector<DialogLineEffect::TRowSpec>& urchinRows()
{
    static const std::vector<DialogLineEffect::TRowSpec> rows = {
        {1201, 1, 100, 50}, {1202, 0, 100, 20}, {1203, 1, 100, 5, DialogLineEffect::ValueText::pixels},
        {1204, 3, 100, 30}, {1205, 0, 100, 0},  {1206, 0, 100, 0},
        {1207, 0, 100, 50},
    };
    return rows;
}

} // namespace

DialogLineUrchin::DialogLineUrchin(QWidget* parent)
    : DialogLineEffect(parent, urchinTitle, urchinRows(), urchinReset, urchinSeed, urchinMemory(), urchinWidthHint)
{
    initValues(false);
}

void DialogLineUrchin::initExtras(bool)
{
    centre_ = lineEffectAreaCentre();
}

void DialogLineUrchin::drawLines(const TLineDraw& draw)
{
    tolv::TUrchinLineParam param;
    prepareParam(param, draw);
    param.offsetRandom = value(offsetRandom) / 100.0;
    param.fadePos = value(fadePosition) / 100.0;
    const double cx = centre_.x();
    const double cy = centre_.y();
    if (draw.depth == 32)
        tolv::drawUrchinLines32(param, *draw.target32, draw.extent, draw.scale, cx, cy, draw.colour);
    else if (draw.depth == 8)
        tolv::drawUrchinLines8(param, *draw.target8, draw.extent, draw.scale, cx, cy, draw.value);
    else if (draw.depth == 1)
        tolv::drawUrchinLines1(param, *draw.target1, draw.extent, draw.scale, cx, cy, draw.value);
}

/*
 * Adds a movable centre to the line dialog that DialogLineEffect provides, and draws focus lines
 * around it. The centre is kept as a fraction of the drawing area in a static that outlives the
 * dialog, and drawLines turns it into pixels for each draw. The constructor gives the base its
 * rows and remembered values, then builds the centre widget, and calls initValues last.
 */
#include "ui/filters/dialog_line_concent.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/page/render_options.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/filters/widget_line_concent_center.h"

namespace {

enum ConcentText { concentTitle = 1000, concentReset = 1010, concentSeed = 1011, concentCentreLabel = 1012 };
constexpr double concentWidthHint = 600;
constexpr double concentAspectScale = 0.75;
constexpr uint32_t concentThumbnailBackground = 0xffffffffu;
// The centre of a first opening and of Reset: the middle of the area.
constexpr QPointF concentStartCentre(0.5, 0.5);

DialogLineEffect::TMemory& concentMemory()
{
    // Shared by all dialogs of this class until resetRemembered empties it.
    static DialogLineEffect::TMemory memory;
    return memory;
}

DialogLineConcent*& openConcent()
{
    static DialogLineConcent* dialog = nullptr;
    return dialog;
}

const std::vector<DialogLineEffect::TRowSpec>& concentRows()
{
    using Text = DialogLineEffect::ValueText;
    static const std::vector<DialogLineEffect::TRowSpec> rows = {
        {1001}, {1002}, {1003, Text::pixels}, {1004}, {1005}, {1006, Text::aspect},
    };
    return rows;
}

// The document's composite, cut to the selection's content when there is one.
tolv::CImage32 concentThumbnail(WidgetChild& child)
{
    tolv::CImage32 composite;
    // Falls back by stages: a failed render gives an empty image, while a missing selection or a
    // failed resize gives the whole composite.
    if (!child.files().renderComposite(composite, tolv::TRenderOptions()))
        return tolv::CImage32();
    tolv::TRect area;
    if (!DialogLineEffect::selectionWithContent(child.document(), area))
        return composite;
    tolv::CImage32 part;
    if (!part.resize(area.w, area.h))
        return composite;
    // Filled first, so a pixel the copy does not reach has a defined colour.
    part.fillRect(0, 0, area.w, area.h, concentThumbnailBackground);
    part.copyRect(0, 0, composite, area.x, area.y, area.w, area.h);
    return part;
}

} // namespace

QPointF lineEffectAreaCentre(const WidgetChild* canvas)
{
    if (!canvas)
        return QPointF();
    tolv::TRect area;
    DialogLineEffect::selectionWithContent(canvas->document(), area);
    // Half the size is added to the area's corner: x 100 with a width of 300 gives 250.
    return QPointF(area.x + area.w / 2, area.y + area.h / 2);
}

DialogLineConcent* DialogLineConcent::current()
{
    return openConcent();
}

QPointF& DialogLineConcent::relativeCentre()
{
    // Handed out by reference, so a write through it moves the centre for later dialogs too.
    static QPointF centre = concentStartCentre;
    return centre;
}

DialogLineConcent::DialogLineConcent(WidgetChild* canvas)
    : DialogLineEffect(tolv::EFilterId::lineConcent, canvas, concentTitle, concentRows(), concentReset, concentSeed,
                       concentMemory(), concentWidthHint)
{
    openConcent() = this;
    if (canvas)
        centreWidget = new WidgetLineConcentCenter(concentThumbnail(*canvas), this);
    else
        centreWidget = new WidgetLineConcentCenter(this);
    leftColumn->addWidget(centreWidget);
    leftColumn->addWidget(new QLabel(AppContext::instance().miscText(concentCentreLabel), this));
    leftColumn->addStretch(1);
    // Left until the widget exists, because resetExtras repaints centreWidget without a null test.
    initValues(false);
}

DialogLineConcent::~DialogLineConcent()
{
    if (openConcent() == this)
        openConcent() = nullptr;
}

void DialogLineConcent::initExtras(bool)
{
    // A starting value only: drawLines replaces it with the remembered centre.
    centre_ = lineEffectAreaCentre(canvas());
}

void DialogLineConcent::resetExtras()
{
    relativeCentre() = concentStartCentre;
    centreWidget->repaint();
}

void DialogLineConcent::drawLines(const TLineDraw& draw)
{
    tolv::TFocusLineParam param;
    prepareParam(param, draw);
    // The row holds percent: 100 becomes 0.75 and 200 becomes 1.5.
    param.aspect = value(aspect) / 100.0 * concentAspectScale;
    const QPointF rel = relativeCentre();
    // A fraction of 0.5 in an area at x 100 with a width of 400 gives 300. Nothing is clamped, so
    // a fraction outside 0..1 puts the centre outside the area.
    centre_ = QPointF(draw.area.w * rel.x() + draw.area.x, draw.area.h * rel.y() + draw.area.y);
    static constexpr TDepthDraws<tolv::TFocusLineParam, double, double> focusDraws{&tolv::drawFocusLines32,
                                                                                   &tolv::drawFocusLines8};
    drawAtDepth(draw, param, focusDraws, centre_.x(), centre_.y());
}

void DialogLineConcent::resetRemembered()
{
    concentMemory() = {};
    // The centre is not part of the memory above, so it needs a reset of its own.
    relativeCentre() = concentStartCentre;
}

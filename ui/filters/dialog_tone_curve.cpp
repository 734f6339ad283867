/*
 * Edits tone curves with the mouse and runs them as tables over the active layer. The editor
 * widget passes mouse positions to its model and draws what the model renders; at a release it
 * finds the open dialog through current() and has it preview. Preview and OK both go through
 * toneCurveRun, which picks the tables by the layer's kind, so they treat a layer alike. Settings
 * are stored as the curves' points, and the tables are rebuilt from them on loading.
 */
#include "ui/filters/dialog_tone_curve.h"

#include <vector>

#include <QComboBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/filter/filter_applier.h"
#include "engine/view/manga_preview.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"

namespace {

constexpr int toneCurveTitleText = 400;
constexpr int toneCurveResetText = 401;
// Widget rows count downwards and curve values upwards, so y is taken as 255 minus the row: the
// bottom row 255 is value 0, the top row 0 is value 255.
constexpr int toneCurveTop = 255;

// Holds the dialog that current() returns, without owning it. The constructor sets it and the
// destructor clears it.
DialogToneCurve*& openToneCurve()
{
    static DialogToneCurve* dialog = nullptr;
    return dialog;
}

// The colour curves on a 32-bit image, the composite on an 8-bit one; other kinds stay as they are.
void toneCurveRun(const tolv::CFilterApplier& applier, const tolv::ToneCurveModel& model, int32_t kind,
                  tolv::CImageTile<tolv::CImage32>& image32, tolv::CImageTile<tolv::CImage8>& image8)
{
    const tolv::TFilterDescription& filter = tolv::filterDescription(tolv::EFilterId::toneCurve);
    if (kind == tolv::CMangaLayer::kind32) {
        // The filter takes the three colour tables as one run of values, in the order red, green,
        // blue (channels 1, 2, 3). Channel 0, the composite, is not among them.
        std::vector<double> tables;
        tables.reserve(3 * tolv::toneCurveEntries);
        for (const int32_t channel : {1, 2, 3})
            tables.insert(tables.end(), model.table(channel).begin(), model.table(channel).end());
        filter.run(applier, image32, tables);
    } else if (kind == tolv::CMangaLayer::kind8) {
        filter.run(applier, image8, model.table(0));
    }
}

// The active layer's kind on the canvas; -1 without one.
int32_t toneCurveLayerKind(const WidgetChild* canvas)
{
    const tolv::CMangaLayer* layer = canvas ? canvas->filters().filterLayer() : nullptr;
    return layer ? layer->kind : -1;
}

} // namespace

WidgetToneCurve::WidgetToneCurve(QWidget* parent) : QWidget(parent), image(side, side)
{
    // Tracking brings move events without a pressed button, which the cursor shapes in
    // mouseMoveEvent depend on.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void WidgetToneCurve::resizeEvent(QResizeEvent*)
{
    // The model renders into this image, so it has to keep the widget's size.
    image.resize(width(), height());
}

void WidgetToneCurve::paintEvent(QPaintEvent*)
{
    // Rendered anew at each paint: the mouse handlers need only change the model and repaint.
    model.render(image);
    QPainter painter(this);
    image.draw(&painter);
}

void WidgetToneCurve::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Any button other than the right one counts as the primary, the middle one included.
    model.mousePress(at.x(), toneCurveTop - at.y(),
                     event->button() == Qt::RightButton ? tolv::ToneCurveModel::secondaryButton
                                                        : tolv::ToneCurveModel::primaryButton);
    repaint();
}

void WidgetToneCurve::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int x = at.x();
    const int y = toneCurveTop - at.y();
    // This also runs for moves without a button held, so the model decides whether anything is
    // being dragged. During a press the position can leave the widget: 10 pixels above the top
    // edge y is 265.
    model.mouseDrag(x, y);
    repaint();
    // Tested after the drag, so the cursor fits the curve as it now stands. The point test comes
    // first and wins where a point and the curve are both hit.
    if (model.hitPoint(x, y))
        setCursor(Qt::SizeAllCursor);
    else if (model.hitCurve(x, y))
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
}

void WidgetToneCurve::mouseReleaseEvent(QMouseEvent*)
{
    // The model must finish the edit before the preview, since an edited composite replaces the
    // colour curves at the release. Previewing first would show a 32-bit layer with the old ones.
    model.mouseRelease();
    repaint();
    if (DialogToneCurve* dialog = DialogToneCurve::current())
        dialog->updatePreview();
}

DialogToneCurve* DialogToneCurve::current()
{
    return openToneCurve();
}

DialogToneCurve::DialogToneCurve(WidgetChild* canvas) : DialogFilterFrame(tolv::EFilterId::toneCurve, canvas)
{
    setPreviewsAtFullSize(true);
    setKeepsLastSettings(true);
    openToneCurve() = this;
    const AppContext& context = AppContext::instance();
    editor = new WidgetToneCurve(this);
    channelBox = new QComboBox(this);
    // The order is the model's channel numbering: the box index goes straight to
    // setCurrentChannel, with 0 for the composite and 1 to 3 for the colours.
    for (const char* name : {"RGB", "R", "G", "B"})
        channelBox->addItem(QString::fromLatin1(name));
    resetButton = new QPushButton(context.miscText(toneCurveResetText), this);
    auto* side = new QVBoxLayout;
    side->addWidget(channelBox);
    side->addWidget(resetButton);
    side->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(editor);
    top->addLayout(side);
    top->addStretch(1);
    auto* bottom = new QHBoxLayout;
    addPresetButtons(*bottom);
    addOkCancelRow(*this, *bottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    setWindowTitle(context.miscText(toneCurveTitleText));
    // activated comes from the user's choice and not from setCurrentIndex. That is why fromJson
    // sets the model's channel itself.
    connect(channelBox, &QComboBox::activated, this, &DialogToneCurve::onComboSelect);
    connect(resetButton, &QPushButton::clicked, this, &DialogToneCurve::onReset);
}

DialogToneCurve::~DialogToneCurve()
{
    // Clears the slot only if no newer dialog has taken it over.
    if (openToneCurve() == this)
        openToneCurve() = nullptr;
}

QString DialogToneCurve::settingsDirectory() const
{
    return QStringLiteral("dialogSettings/DialogToneCurve/");
}

void DialogToneCurve::onComboSelect(int channel)
{
    // Changes which curve is shown and edited, not the curves themselves, so no preview is needed.
    editor->model.setCurrentChannel(channel);
    editor->repaint();
}

void DialogToneCurve::onReset(bool)
{
    // Just the curve chosen in the box is reset.
    editor->model.reset(editor->model.currentChannel());
    editor->repaint();
    updatePreview();
}

void DialogToneCurve::updatePreview()
{
    previewWith([this](TFilterPreviewRun& run) {
        toneCurveRun(run.applier, editor->model, run.layerKind, run.image32, run.image8);
    });
}

void DialogToneCurve::applyToLayer()
{
    applyWith(FilterProgress::none, [this](TLayerFilterRun& run) {
        toneCurveRun(run.applier, editor->model, run.layer.kind, run.layer.image32, run.layer.image8);
    });
}

QJsonObject DialogToneCurve::toJson() const
{
    // datx[c][j] and daty[c][j] together are point j of curve c, with the composite at c = 0. A
    // curve through (0, 0) and (255, 255) is stored as [0, 255] in both. fromJson relies on this
    // pairing.
    QJsonArray xs;
    QJsonArray ys;
    for (int32_t c = 0; c < tolv::ToneCurveModel::kChannels; ++c) {
        QJsonArray x;
        QJsonArray y;
        for (const tolv::TPoint2& p : editor->model.channel(c).points) {
            x.append(p.x);
            y.append(p.y);
        }
        xs.append(x);
        ys.append(y);
    }
    return QJsonObject{{QStringLiteral("datx"), xs}, {QStringLiteral("daty"), ys}};
}

void DialogToneCurve::fromJson(const QJsonObject& json)
{
    // A missing key gives an empty array. Without datx no curve is touched; with fewer curves than
    // the model has, the rest keep their points. A y value missing beside its x reads as 0.
    const QJsonArray xs = json.value(QStringLiteral("datx")).toArray();
    const QJsonArray ys = json.value(QStringLiteral("daty")).toArray();
    // The model has four curves: arrays beyond them are passed over.
    const int count = std::min(int(xs.size()), int(tolv::ToneCurveModel::kChannels));
    for (int c = 0; c < count; ++c) {
        tolv::ToneCurveChannel& channel = editor->model.channel(c);
        const QJsonArray x = xs.at(c).toArray();
        const QJsonArray y = ys.at(c).toArray();
        channel.points.clear();
        for (int j = 0; j < x.size(); ++j)
            channel.points.push_back(tolv::TPoint2{x.at(j).toDouble(), y.at(j).toDouble()});
        // rebuildTable brings the points into the square and makes fewer than two the identity.
        channel.rebuildTable();
    }
    if (acceptedKinds().takes(toneCurveLayerKind(canvas()))) {
        // Box and model go back to the composite together; moving one alone would leave the box
        // naming a curve other than the one being edited.
        channelBox->setCurrentIndex(0);
        editor->model.setCurrentChannel(0);
    }
    editor->repaint();
    updatePreview();
}

void DialogToneCurve::showEvent(QShowEvent* event)
{
    // The colour curves matter to a 32-bit layer alone, so on other kinds the choice is locked.
    // Without a canvas the box stays as it is.
    if (canvas())
        channelBox->setEnabled(toneCurveLayerKind(canvas()) == tolv::CMangaLayer::kind32);
    DialogFilterFrame::showEvent(event);
}

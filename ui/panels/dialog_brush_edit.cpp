/*
 * Keeps a working copy of a brush and its controls in step, both ways. setBrush fills the controls
 * from the record; onUpdateControl reads them back, and applySliders does so for the two width
 * sliders alone. The width text and the type box write the record in their own slots, a type
 * change going through setBrush again. A moved option slider marks a change as pending, which the
 * dialog's timer applies after a rest. runBrushEditDialog copies the record out after OK, once a
 * last onUpdateControl has taken in what is still only in the controls.
 */
#include "ui/panels/dialog_brush_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QShowEvent>
#include <QSlider>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <span>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/number_text.h"
#include "engine/base/numeric.h"
#include "ui/brush/brush_option_labels.h"
#include "ui/common/dialog_buttons.h"
#include "ui/panels/widget_brush_edit.h"
#include "ui/panels/widget_trackbar_simple.h"

namespace {

// One entry of a type list: its text and kind, and for the plain family the values a switch to it
// stores (opacity, minimum ratio, registered size, size and opacity by pressure).
struct TBrushEditType {
    int textId;
    uint32_t kind;
    double opacity;
    double minR;
    double size;
    bool widthByPressure;
    bool opacityByPressure;
};

// The pen has to stay first, since brushEditEntry returns 0 for the edge in pixels. Read a row
// like this: picking text 3, kBrushAir, stores opacity 0.3, minimum ratio 0.8 and size 70, with
// pressure driving opacity but not size.
constexpr TBrushEditType brushEditPlainTypes[] = {
    {2, tolv::kBrushPen, 1.0, 0.0, 10, true, false},   {3, tolv::kBrushAir, 0.3, 0.8, 70, false, true},
    {4, tolv::kBrushEraser, 1.0, 0.5, 20, true, true}, {13, tolv::kBrushWaterColor, 0.7, 0.5, 80, true, true},
    {10, tolv::kBrushBlur, 1.0, 0.8, 50, true, true},  {30, tolv::kBrushSmudge, 1.0, 0.0, 50, true, false},
    {33, tolv::kBrushEdge, 1.0, 0.6, 15, true, false},
};
// The zeros are not stored: onTypeSelect takes values from a row in the plain family only, and
// elsewhere uses just the kind.
constexpr TBrushEditType brushEditTipTypes[] = {
    {17, tolv::kBrushBitmap, 0, 0, 0, false, false},  {36, tolv::kBrushBitmapWaterColor, 0, 0, 0, false, false},
    {22, tolv::kBrushScatter, 0, 0, 0, false, false}, {29, tolv::kBrushScatterWaterColor, 0, 0, 0, false, false},
    {35, tolv::kBrushPattern, 0, 0, 0, false, false},
};
constexpr TBrushEditType brushEditScriptTypes[] = {{31, tolv::kBrushScript, 0, 0, 0, false, false}};

constexpr int brushEditNameText = 0;
constexpr int brushEditTypeText = 1;
constexpr int brushEditWidthText = 5;
constexpr int brushEditMinWidthText = 6;
constexpr int brushEditSizeByPressureText = 7;
constexpr int brushEditOpacityByPressureText = 8;
constexpr int brushEditTitleText = 9;
constexpr int brushEditOptionsText = 11;
constexpr int brushEditSoftEdgeText = 16;
constexpr int brushEditFadeText = 32;

// Stretch factors of the labelled rows: name, control, width edit, trailing cell.
constexpr int brushEditLabelStretch = 10;
constexpr int brushEditControlStretch = 20;
constexpr int brushEditEditStretch = 4;
constexpr int brushEditTailStretch = 5;

constexpr double brushEditWidthLowest = 1.0;
constexpr double brushEditWidthTrack = 500.0;
constexpr double brushEditWidthMost = 1000.0;
// The record keeps the minimum width as a ratio, the slider and its label as percent: 0.8 shows as
// 80.
constexpr double brushEditPercent = 100.0;
// From this width on the sliders give whole pixels.
constexpr double brushEditWholeWidth = 15.0;

std::span<const TBrushEditType> brushEditTypes(DialogBrushEdit::Family family)
{
    switch (family) {
    case DialogBrushEdit::Family::tipImage:
        return brushEditTipTypes;
    case DialogBrushEdit::Family::script:
        return brushEditScriptTypes;
    case DialogBrushEdit::Family::plain:
        break;
    }
    return brushEditPlainTypes;
}

DialogBrushEdit::Family brushEditFamily(uint32_t kind)
{
    // Tested before the range, so scripts get their own list wherever their number lies. Whatever
    // neither test takes, unknown numbers included, counts as plain.
    if (kind == tolv::kBrushScript)
        return DialogBrushEdit::Family::script;
    if (kind >= tolv::kBrushBitmap && kind <= tolv::kBrushRibbon)
        return DialogBrushEdit::Family::tipImage;
    return DialogBrushEdit::Family::plain;
}

// The entry shown for a kind; the edge in pixels shows as the pen, plain and ribbon brushes none.
int brushEditEntry(DialogBrushEdit::Family family, uint32_t kind)
{
    if (kind == tolv::kBrushEdgePixels)
        return 0;
    const std::span<const TBrushEditType> types = brushEditTypes(family);
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i].kind == kind)
            return int(i);
    // The combo box takes -1 as nothing selected, and onTypeSelect ignores that index.
    return -1;
}

bool brushEditHasOptions(uint32_t kind)
{
    return kind == tolv::kBrushWaterColor || kind == tolv::kBrushEdge || kind == tolv::kBrushEdgePixels
        || kind == tolv::kBrushBlur || kind >= tolv::kBrushScript;
}

QLabel* brushEditLabel(int textId, QWidget* parent)
{
    return new QLabel(AppContext::instance().brushEditText(textId), parent);
}

} // namespace

DialogBrushEdit::DialogBrushEdit(QWidget* parent) : DialogPlacedByKind(parent)
{
    canvas = new WidgetBrushEdit(this);
    QHBoxLayout* nameRow = buildNameRow();
    QHBoxLayout* typeRow = buildTypeRow();
    QHBoxLayout* widthRow = buildWidthRow();
    QHBoxLayout* minWidthRow = buildMinWidthRow();
    QHBoxLayout* checkRow = buildPressureChecks();
    buildOptionsGroup();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(canvas);
    layout->addLayout(nameRow);
    layout->addLayout(typeRow);
    layout->addLayout(widthRow);
    layout->addLayout(minWidthRow);
    layout->addLayout(checkRow);
    layout->addWidget(optionsGroup);
    layout->addStretch(1);
    addOkCancelRow(*this, *layout);

    connectControls();
    setWindowTitle(AppContext::instance().brushEditText(brushEditTitleText));
    timerId_ = startTimer(timerMsec, Qt::CoarseTimer);
}

// Rows line up when the stretches after the label add up alike: the width row's 20, 4 and 1 match
// the 20 and 5 of the rows around it.
QHBoxLayout* DialogBrushEdit::labelledRow(int textId, std::initializer_list<TRowCell> cells)
{
    auto* row = new QHBoxLayout;
    row->addWidget(brushEditLabel(textId, this), brushEditLabelStretch);
    for (const TRowCell& cell : cells)
        row->addWidget(cell.widget, cell.stretch);
    return row;
}

QHBoxLayout* DialogBrushEdit::buildNameRow()
{
    nameEdit = new QLineEdit(this);
    return labelledRow(brushEditNameText, {{nameEdit, brushEditControlStretch}});
}

QHBoxLayout* DialogBrushEdit::buildTypeRow()
{
    typeBox = new QComboBox(this);
    QHBoxLayout* row = labelledRow(brushEditTypeText, {{typeBox, brushEditControlStretch}});
    // An empty label fills the trailing cell, so the box lines up with the sliders of the rows
    // below.
    row->addWidget(new QLabel(this), brushEditTailStretch);
    fillTypeList(Family::plain);
    return row;
}

QHBoxLayout* DialogBrushEdit::buildWidthRow()
{
    widthSlider = new WidgetTrackbarSimple(this);
    widthSlider->view.setRange(brushEditWidthLowest, brushEditWidthTrack, brushEditWidthMost);
    widthEdit = new QLineEdit(QStringLiteral("100"), this);
    widthEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    unitLabel = new QLabel(QStringLiteral("px"), this);
    return labelledRow(brushEditWidthText,
                       {{widthSlider, brushEditControlStretch}, {widthEdit, brushEditEditStretch}, {unitLabel, 1}});
}

QHBoxLayout* DialogBrushEdit::buildMinWidthRow()
{
    minWidthSlider = new WidgetTrackbarSimple(this);
    minWidthSlider->view.setRange(0, brushEditPercent, brushEditPercent);
    minWidthLabel = new QLabel(QStringLiteral("100 %"), this);
    return labelledRow(brushEditMinWidthText,
                       {{minWidthSlider, brushEditControlStretch}, {minWidthLabel, brushEditTailStretch}});
}

QHBoxLayout* DialogBrushEdit::buildPressureChecks()
{
    const AppContext& context = AppContext::instance();
    sizeByPressure = new QCheckBox(context.brushEditText(brushEditSizeByPressureText), this);
    opacityByPressure = new QCheckBox(context.brushEditText(brushEditOpacityByPressureText), this);
    fadeInOut = new QCheckBox(context.brushEditText(brushEditFadeText), this);
    softEdge = new QCheckBox(context.brushEditText(brushEditSoftEdgeText), this);
    auto* row = new QHBoxLayout;
    for (QCheckBox* check : {sizeByPressure, opacityByPressure, fadeInOut, softEdge})
        row->addWidget(check, 1);
    return row;
}

void DialogBrushEdit::buildOptionsGroup()
{
    optionsGroup = new QGroupBox(AppContext::instance().brushEditText(brushEditOptionsText), this);
    auto* groupLayout = new QVBoxLayout(optionsGroup);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(optionsGroup);
    scroll->setStyleSheet(QStringLiteral("border:0;background:transparent"));
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setContentsMargins(0, 0, 0, 0);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    content->setStyleSheet(QStringLiteral("background:transparent"));
    content->setContentsMargins(0, 0, 0, 0);
    auto* contentLayout = new QVBoxLayout(content);
    // The rows are made once, for the largest table possible; setBrush then only shows, hides and
    // fills them, so the option arrays hold no null after construction.
    for (size_t k = 0; k < size_t(rowCount); ++k)
        contentLayout->addLayout(buildOptionRow(k, content));
    contentLayout->addStretch(1);
    scroll->setWidget(content);
    groupLayout->addWidget(scroll);
}

QHBoxLayout* DialogBrushEdit::buildOptionRow(size_t k, QWidget* content)
{
    optionRows[k] = new QHBoxLayout;
    optionNames[k] = new QLabel(QStringLiteral("Test"), content);
    optionSliders[k] = new QSlider(Qt::Horizontal, content);
    optionChecks[k] = new QCheckBox(content);
    optionValues[k] = new QLabel(QStringLiteral("100"), content);
    optionRows[k]->addWidget(optionNames[k], 3);
    optionRows[k]->addWidget(optionSliders[k], 6);
    optionRows[k]->addWidget(optionChecks[k], 6);
    optionRows[k]->addWidget(optionValues[k], 1);
    // Letting go of the handle applies at once. Keys and the wheel change the value without a
    // release, and for them valueChanged starts the delay that optionTick watches.
    connect(optionSliders[k], &QSlider::sliderReleased, this, &DialogBrushEdit::onUpdateControl);
    connect(optionSliders[k], &QSlider::valueChanged, this, &DialogBrushEdit::onSlideChanged);
    connect(optionChecks[k], &QCheckBox::clicked, this, &DialogBrushEdit::onUpdateControl);
    return optionRows[k];
}

void DialogBrushEdit::connectControls()
{
    // clicked, activated and textEdited come from the user, not from setChecked, setCurrentIndex
    // or setText. setBrush and applySliders can therefore fill these controls without running the
    // slots again.
    for (QCheckBox* check : {sizeByPressure, opacityByPressure, softEdge})
        connect(check, &QCheckBox::clicked, this, &DialogBrushEdit::onUpdateControl);
    connect(typeBox, &QComboBox::activated, this, &DialogBrushEdit::onTypeSelect);
    connect(widthEdit, &QLineEdit::textEdited, this, &DialogBrushEdit::onEditWidthUp);
    for (WidgetTrackbarSimple* slider : {widthSlider, minWidthSlider}) {
        slider->onPress = [this] { onSliderTrack(); };
        slider->onMove = [this] { onSliderTrack(); };
        slider->onRelease = [this] { onSliderTrackEnd(); };
    }
}

DialogBrushEdit::~DialogBrushEdit()
{
    if (timerId_)
        killTimer(timerId_);
}

void DialogBrushEdit::fillTypeList(Family family)
{
    // The family changes together with the list, because onTypeSelect uses it to turn the box's
    // index back into a row of the same table.
    family_ = family;
    typeBox->clear();
    for (const TBrushEditType& type : brushEditTypes(family))
        typeBox->addItem(AppContext::instance().brushEditText(type.textId));
}

void DialogBrushEdit::setBrush(const tolv::TBrushInfo& record, bool selectName)
{
    // The record may be this very member: onTypeSelect changes brush and passes it back in to
    // refresh the controls.
    brush = record;
    const uint32_t kind = brush.kind;
    fillTypeList(brushEditFamily(kind));
    typeBox->setCurrentIndex(brushEditEntry(family_, kind));

    fadeInOut->setVisible(kind == tolv::kBrushPen);
    softEdge->setVisible(brush.hasSoftEdgeOption());
    const bool options = brushEditHasOptions(kind);
    optionsGroup->setVisible(options);
    if (options) {
        const tolv::TBrushParamTable& params = brush.params;
        // The count comes from the record, so it is held to the rows that exist; a negative one
        // shows none.
        const int n = std::clamp(params.count, 0, rowCount);
        const AppContext& context = AppContext::instance();
        for (int i = 0; i < rowCount; ++i) {
            const size_t k = size_t(i);
            optionNames[k]->setVisible(i < n);
            optionRows[k]->setEnabled(i < n);
            if (i >= n) {
                optionSliders[k]->hide();
                optionChecks[k]->hide();
                optionValues[k]->hide();
                continue;
            }
            // An option whose maximum is above 1 gets a slider and a value, any other a check box:
            // 0 to 100 slides, 0 to 1 is ticked. onUpdateControl later tells the two apart by
            // which control is hidden.
            const bool slider = params.max[k] > 1;
            optionSliders[k]->setVisible(slider);
            optionValues[k]->setVisible(slider);
            optionChecks[k]->setVisible(!slider);
            const int textId = brushOptionTextId(kind, i);
            // A kind without a text for this row falls back on the label stored in the record.
            optionNames[k]->setText(textId >= 0 ? context.brushEditText(textId)
                                                : QString::fromStdU16String(params.label[k]));
            optionValues[k]->setText(QString::number(params.value[k]));
            // Setting the range may move the value: the record's own value is taken first.
            const int value = params.value[k];
            optionSliders[k]->setMinimum(params.min[k]);
            optionSliders[k]->setMaximum(params.max[k]);
            optionSliders[k]->setValue(value);
            optionChecks[k]->setChecked(value == 1);
        }
        optionsGroup->resize(optionsGroup->sizeHint());
    }

    nameEdit->setText(QString::fromStdU16String(brush.name));
    sizeByPressure->setChecked(brush.pressWidth != 0);
    opacityByPressure->setChecked(brush.pressTrans != 0);
    opacityByPressure->setEnabled(kind != tolv::kBrushScript);
    fadeInOut->setChecked(brush.iriNuki != 0);
    softEdge->setChecked(brush.softEdge != 0);

    // Both sliders are set before applySliders, which reads them back into the record; in the
    // other order the brush would take over the widths the sliders held before.
    widthSlider->view.setValue(0, brush.size);
    minWidthSlider->view.setValue(0, brush.minR * brushEditPercent);
    canvas->updateBrushPreview(brush);
    applySliders();
    refreshValueLabels();
    resize(sizeHint());
    if (selectName)
        nameEdit->selectAll();
    // Filling the rows moved the sliders: that is no change of the user's.
    optionPending_ = false;
}

void DialogBrushEdit::applySliders()
{
    double width = widthSlider->view.value(0);
    // 14.6 is kept, 15.4 becomes 15 and 15.5 becomes 16. A width from the record passes through
    // here too, when setBrush runs.
    if (width >= brushEditWholeWidth)
        width = tolv::roundHalfAwayFromZero(width);
    brush.size = width;
    // Both sizes are kept equal, because onTypeSelect sets size from storedSize after a change of
    // kind.
    brush.storedSize = width;
    brush.minR = minWidthSlider->view.value(0) / brushEditPercent;
    widthEdit->setText(QString::fromStdString(tolv::doubleToString(width, 1)));
    minWidthLabel->setText(QString::number(std::round(brush.minR * brushEditPercent), 'g', 6) + QStringLiteral(" %"));
    widthSlider->repaint();
    minWidthSlider->repaint();
}

void DialogBrushEdit::refreshValueLabels()
{
    const int n = std::clamp(brush.params.count, 0, rowCount);
    // The offset is for display only: a stored 5 with an offset of -10 reads -5, while the slider
    // stays at 5.
    for (int i = 0; i < n; ++i)
        optionValues[size_t(i)]->setText(QString::number(brush.params.value[i] + brush.params.offset[i]));
}

void DialogBrushEdit::onSliderTrack()
{
    // Dragging updates the record and the texts but not the test canvas; the release redraws that
    // through onUpdateControl.
    applySliders();
}

void DialogBrushEdit::onSliderTrackEnd()
{
    onUpdateControl();
}

void DialogBrushEdit::onUpdateControl()
{
    // An emptied name field leaves the brush its former name.
    if (!nameEdit->text().isEmpty())
        brush.name = nameEdit->text().toStdU16String();
    brush.pressWidth = sizeByPressure->isChecked() ? 1 : 0;
    brush.pressTrans = opacityByPressure->isChecked() ? 1 : 0;
    brush.softEdge = softEdge->isChecked() ? 1 : 0;
    brush.iriNuki = fadeInOut->isChecked() ? 1 : 0;
    const int n = std::clamp(brush.params.count, 0, rowCount);
    for (int i = 0; i < n; ++i) {
        const size_t k = size_t(i);
        // isHidden asks whether the control itself was hidden. isVisible would also be false for
        // all of them once the dialog has closed, and runBrushEditDialog calls this after that.
        if (!optionSliders[k]->isHidden())
            brush.params.value[i] = optionSliders[k]->value();
        else if (!optionChecks[k]->isHidden())
            brush.params.value[i] = optionChecks[k]->isChecked() ? 1 : 0;
    }
    applySliders();
    refreshValueLabels();
    canvas->updateBrushPreview(brush);
}

void DialogBrushEdit::onSlideChanged(int)
{
    const int n = std::clamp(brush.params.count, 0, rowCount);
    for (int i = 0; i < n; ++i)
        optionValues[size_t(i)]->setText(QString::number(optionSliders[size_t(i)]->value() + brush.params.offset[i]));
    // The record is left alone here. Each further move restarts the wait, so a steady drag is not
    // applied by the timer in between.
    optionPending_ = true;
    optionChangedAt_ = tolv::elapsedMsec();
}

void DialogBrushEdit::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId_) {
        QDialog::timerEvent(event);
        return;
    }
    optionTick();
}

void DialogBrushEdit::optionTick()
{
    // Ticks come about every 50 ms and the rest must exceed 500: with the last move at 1000, a
    // tick at 1500 still waits and one at 1550 applies.
    if (optionPending_ && tolv::elapsedMsec() - optionChangedAt_ > optionDelayMsec) {
        onUpdateControl();
        optionPending_ = false;
    }
}

void DialogBrushEdit::onTypeSelect()
{
    if (family_ == Family::script)
        return;
    const std::span<const TBrushEditType> types = brushEditTypes(family_);
    const int index = typeBox->currentIndex();
    // activated also fires when the shown entry is picked again, which must not reset the values
    // to the table's. A brush with the edge in pixels shows as the pen but differs in kind, so
    // picking that entry does turn it into a pen.
    if (index < 0 || index >= int(types.size()) || types[size_t(index)].kind == brush.kind)
        return;
    const TBrushEditType& type = types[size_t(index)];
    brush.setKind(type.kind);
    if (family_ == Family::plain) {
        brush.alpha = type.opacity;
        brush.minR = type.minR;
        brush.storedSize = type.size;
        brush.pressWidth = type.widthByPressure ? 1 : 0;
        brush.pressTrans = type.opacityByPressure ? 1 : 0;
        if (type.kind == tolv::kBrushWaterColor)
            brush.softEdge = 0;
    }
    brush.size = brush.storedSize;
    setBrush(brush, false);
    repaint();
    // A layout whose rows were shown or hidden settles only after a change of size.
    const QSize before = size();
    resize(before.width() + 1, before.height());
    resize(before);
}

void DialogBrushEdit::onEditWidthUp()
{
    bool number = false;
    double width = widthEdit->text().toDouble(&number);
    if (!number || !std::isfinite(width))
        return;
    // Typing 5000 puts 1000 in the field. A number below 1 is left as typed and only the stored
    // width is raised to 1, so typing can go on.
    if (width > brushEditWidthMost)
        widthEdit->setText(QStringLiteral("1000"));
    width = std::clamp(width, brushEditWidthLowest, brushEditWidthMost);
    brush.size = width;
    brush.storedSize = width;
    canvas->updateBrushPreview(brush);
    widthSlider->view.setValue(0, width);
    widthSlider->repaint();
}

bool runBrushEditDialog(tolv::TBrushInfo& edited, QWidget* parent)
{
    DialogBrushEdit dialog(parent);
    dialog.setBrush(edited, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Takes in what no slot may have applied yet: the name, which has no connection of its own,
    // and an option moved within the last half second.
    dialog.onUpdateControl();
    edited = dialog.brush;
    return true;
}

/*
 * Builds the panel for a script brush's width and parameters. The constructor makes a fixed set of
 * rows, each with both a slider and a check box, and setBrush then picks which of the two shows or
 * hides the row. The controls themselves hold the edited values, so setBrush has to fill them
 * before storeValues reads them back. User actions end in onControlChanging, which just refreshes
 * the numbers, or onControlChanged, which also has the editor, if there is one, apply the
 * parameters.
 */
#include "ui/brush/widget_bs_param.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QSpacerItem>

#include "app/app_context.h"
#include "engine/base/text_helpers.h"
#include "engine/brush/script_language.h"
#include "engine/paint/brush_info.h"
#include "ui/brush/dialog_bs.h"

namespace {

constexpr int bsParamWidthText = 2022;
constexpr int bsParamSpacer = 10;

// Makes a new item on each call, because the layout it is added to takes ownership and deletes it.
QSpacerItem* bsParamSpacerItem()
{
    return new QSpacerItem(1, bsParamSpacer, QSizePolicy::Minimum, QSizePolicy::Minimum);
}

} // namespace

WidgetBSParam::WidgetBSParam(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout(this);
    title_ = new QLabel(QStringLiteral("---"), this);
    column->addWidget(title_, 0);
    column->addItem(bsParamSpacerItem());

    auto* widthRow = new QHBoxLayout();
    widthLabel_ = new QLabel(AppContext::instance().miscText(bsParamWidthText), this);
    widthSlider_ = new QSlider(Qt::Horizontal, this);
    widthSlider_->setRange(widthMinimum, widthMaximum);
    widthValue_ = new QLabel(QStringLiteral("10"), this);
    widthRow->addWidget(widthLabel_, 3);
    widthRow->addWidget(widthSlider_, 6);
    widthRow->addWidget(widthValue_, 1);
    column->addLayout(widthRow);
    column->addItem(bsParamSpacerItem());
    // These signals come from the user's handling of the slider and not from setValue, so setBrush
    // can fill the panel without starting a trial.
    connect(widthSlider_, &QSlider::sliderPressed, this, &WidgetBSParam::onControlChanged);
    connect(widthSlider_, &QSlider::sliderReleased, this, &WidgetBSParam::onControlChanged);
    connect(widthSlider_, &QSlider::sliderMoved, this, &WidgetBSParam::onControlChanging);

    for (TRow& row : rows_) {
        auto* line = new QHBoxLayout();
        row.label = new QLabel(QStringLiteral("AAA"), this);
        row.slider = new QSlider(Qt::Horizontal, this);
        row.check = new QCheckBox(this);
        row.check->hide();
        row.value = new QLabel(QStringLiteral("100"), this);
        line->addWidget(row.label, 50);
        line->addWidget(row.slider, 45);
        // Same stretch as the slider: a hidden widget takes no space, so a row splits 50:45:5
        // whichever of the two shows.
        line->addWidget(row.check, 45);
        line->addWidget(row.value, 5);
        column->addLayout(line);
        connect(row.slider, &QSlider::sliderPressed, this, &WidgetBSParam::onControlChanged);
        connect(row.slider, &QSlider::sliderReleased, this, &WidgetBSParam::onControlChanged);
        connect(row.check, &QCheckBox::clicked, this, &WidgetBSParam::onControlChanged);
        connect(row.slider, &QSlider::sliderMoved, this, &WidgetBSParam::onControlChanging);
    }
    column->addStretch();
}

void WidgetBSParam::setBrush(const tolv::TBrushInfo& brush)
{
    title_->setText(QStringLiteral("bs_lang() == \"%1\"").arg(QString::fromStdString(tolv::scriptLanguage())));
    // The cast drops the fraction and the slider bounds the result to 1..200: a size of 12.7 shows
    // as 12, and 350 as 200.
    widthSlider_->setValue(int(brush.size));
    const tolv::TBrushParamTable& params = brush.params;
    for (int i = 0; i < tolv::TBrushParamTable::kMaxParams; ++i) {
        TRow& row = rows_[i];
        // With a count of 3, rows 0 to 2 are filled and the rest are hidden without reading their
        // table entries.
        if (i >= params.count) {
            row.label->hide();
            row.slider->hide();
            row.check->hide();
            row.value->hide();
            continue;
        }
        row.label->setText(QString::fromStdU16String(tolv::shownText(params.label[i], tolv::kShownNameUnits)));
        row.label->show();
        row.value->show();
        if (params.isSwitch(i)) {
            row.slider->hide();
            row.check->show();
            row.check->setChecked(params.value[i] == 1);
        } else {
            row.slider->show();
            row.check->hide();
            // Before and after the range, so that the value ends inside the new one.
            row.slider->setValue(params.value[i]);
            row.slider->setRange(params.min[i], params.max[i]);
            row.slider->setValue(params.value[i]);
        }
    }
    // Comes last, since the numbers depend on the values and visibility set above.
    updateValueLabels();
}

// The passed record's isSwitch picks which control is read, so it must declare the same parameters
// as the one last given to setBrush.
void WidgetBSParam::storeValues(tolv::TBrushInfo& brush) const
{
    brush.size = double(widthSlider_->value());
    for (int i = 0; i < tolv::TBrushParamTable::kMaxParams; ++i) {
        if (brush.params.isSwitch(i))
            brush.params.value[i] = rows_[i].check->isChecked() ? 1 : 0;
        else
            brush.params.value[i] = rows_[i].slider->value();
    }
}

// Covers hidden controls too: setBrush leaves the enabled state alone, so a row it shows later
// matches the others.
void WidgetBSParam::setControlsEnabled(bool on)
{
    widthLabel_->setEnabled(on);
    widthSlider_->setEnabled(on);
    widthValue_->setEnabled(on);
    for (TRow& row : rows_) {
        row.label->setEnabled(on);
        row.slider->setEnabled(on);
        row.check->setEnabled(on);
        row.value->setEnabled(on);
    }
}

void WidgetBSParam::updateValueLabels()
{
    widthValue_->setText(QString::number(widthSlider_->value()));
    for (TRow& row : rows_) {
        // Visibility tells which control the row uses; with neither visible the text stays as it
        // was.
        if (row.slider->isVisible())
            row.value->setText(QString::number(row.slider->value()));
        if (row.check->isVisible())
            row.value->setText(row.check->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

void WidgetBSParam::onControlChanging()
{
    updateValueLabels();
}

void WidgetBSParam::onControlChanged()
{
    updateValueLabels();
    if (DialogBS* editor = brushScriptEditor())
        editor->applyParameters();
}

/*
 * Maps a layer's tones by three input handles and, in levels mode, two output handles, for two
 * filters that share the dialog. The trackbars' callbacks look up the open dialog and call
 * refresh, which marks the histogram and previews at once. The settings, the preset note, the
 * preview and the apply all read the bars through handles, so the bars' views are the only place
 * the values live. The output bar exists in both modes, which spares handles and fromJson a
 * special case.
 */
#include "ui/filters/dialog_level.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/document/manga_layer.h"
#include "engine/filter/filter_applier.h"
#include "engine/view/manga_preview.h"
#include "ui/common/widget_level_trackbar.h"
#include "ui/smalldialogs/widget_histogram.h"

namespace {

enum LevelText { inputText = 0, outputText = 1, levelsTitleText = 2, extractionTitleText = 3 };
// The numbers index the bar's view as well as the input array, from left to right.
enum LevelHandle { blackHandle = 0, midHandle = 1, whiteHandle = 2 };
enum LevelGridRow { histogramRow = 0, inputRow = 1, outputRow = 2 };
enum LevelGridColumn { labelColumn = 0, barColumn = 1 };

DialogLevel*& openLevel()
{
    static DialogLevel* dialog = nullptr;
    return dialog;
}

void levelCallbacks(WidgetLevelTrackbar* bar)
{
    // Finds the dialog when called instead of capturing it, so a callback that comes after the
    // destructor has emptied the slot does nothing.
    const auto refresh = [] {
        if (DialogLevel* dialog = DialogLevel::current())
            dialog->refresh();
    };
    bar->onPress = refresh;
    bar->onMove = [refresh](tolv::TrackbarView&) { refresh(); };
    bar->onRelease = refresh;
}

// The mode's kernel on a colour layer; a grey layer takes the levels' kernel in either mode.
void levelRun(const tolv::CFilterApplier& applier, int mode, int32_t kind, tolv::CImageTile<tolv::CImage32>& image32,
              tolv::CImageTile<tolv::CImage8>& image8, const tolv::TLevelsParam& param)
{
    const std::array<double, 5> values = tolv::levelsValues(param);
    const tolv::EFilterId colourFilter =
        mode == DialogLevel::extraction ? tolv::EFilterId::extract : tolv::EFilterId::level;
    // A kind that is neither 8-bit nor 32-bit is left unchanged.
    if (kind == tolv::CMangaLayer::kind8)
        tolv::filterDescription(tolv::EFilterId::level).run(applier, image8, values);
    else if (kind == tolv::CMangaLayer::kind32)
        tolv::filterDescription(colourFilter).run(applier, image32, values);
}

} // namespace

DialogLevel* DialogLevel::current()
{
    return openLevel();
}

// Any mode number other than extraction counts as levels, for the filter id as well as for mode_,
// so later code has just two cases to tell apart.
DialogLevel::DialogLevel(int mode, WidgetChild* canvas)
    : DialogFilterFrame(mode == extraction ? tolv::EFilterId::extract : tolv::EFilterId::level, canvas),
      mode_(mode == extraction ? extraction : levels)
{
    // The menu offers line extraction on colour layers only; on a grey layer the dialog maps its levels.
    setAcceptedKinds(filterKinds32And8);
    setPreviewsAtFullSize(true);
    setKeepsLastSettings(true);
    // showEvent decides by mode instead: extraction previews at once, levels wait for a moved
    // handle or loaded settings.
    setPreviewOnShow(false);
    // Set before the bars get their callbacks, since those reach the dialog through this slot.
    openLevel() = this;
    const AppContext& context = AppContext::instance();
    setWindowTitle(context.levelText(mode_ == levels ? levelsTitleText : extractionTitleText));
    auto* layout = new QVBoxLayout(this);
    // The bars stand in the histogram's column at its width, so each handle lies over its bin.
    auto* grid = new QGridLayout();
    // Hands over a getter and not the pointer, so the histogram gets the canvas as it is at the
    // time of each call.
    histogram_ = new WidgetHistogram([this] { return this->canvas(); }, this);
    histogram_->computeHistograms();
    histogram_->setUnderLevelBar(true);
    grid->addWidget(histogram_, histogramRow, barColumn);
    input_ = new WidgetLevelTrackbar(WidgetLevelTrackbar::threeHandles, this);
    grid->addWidget(new QLabel(context.levelText(inputText), this), inputRow, labelColumn);
    grid->addWidget(input_, inputRow, barColumn);
    // Made in extraction mode too, where it stays hidden and outside the grid: handles still reads
    // it.
    output_ = new WidgetLevelTrackbar(WidgetLevelTrackbar::twoHandles, this);
    if (mode_ == levels) {
        grid->addWidget(new QLabel(context.levelText(outputText), this), outputRow, labelColumn);
        grid->addWidget(output_, outputRow, barColumn);
    } else {
        output_->hide();
    }
    grid->setColumnStretch(barColumn, 1);
    layout->addLayout(grid);
    levelCallbacks(input_);
    levelCallbacks(output_);
    auto* buttonRow = new QHBoxLayout();
    addPresetButtons(*buttonRow);
    addOkCancelRow(*this, *buttonRow);
    layout->addLayout(buttonRow);
}

DialogLevel::~DialogLevel()
{
    // If another dialog has taken the slot since, it stays registered.
    if (openLevel() == this)
        openLevel() = nullptr;
}

QString DialogLevel::settingsDirectory() const
{
    return QStringLiteral("dialogSettings/DialogLevel/")
        + (mode_ == levels ? QStringLiteral("level/") : QStringLiteral("extract/"));
}

TLevelHandles DialogLevel::handles() const
{
    TLevelHandles h;
    for (size_t i = 0; i < h.input.size(); ++i)
        h.input[i] = input_->view.value(int32_t(i));
    for (size_t i = 0; i < h.output.size(); ++i)
        h.output[i] = output_->view.value(int32_t(i));
    return h;
}

QJsonObject DialogLevel::toJson() const
{
    return levelToJson(handles(), mode_ == levels);
}

void DialogLevel::fromJson(const QJsonObject& json)
{
    // Settings without a usable input change nothing, not even the output bar.
    const auto input = levelInputFromJson(json);
    if (!input)
        return;
    // Cleared from the left, then set from the right, so ascending values never put a handle above
    // its right neighbour. With 20, 128 and 230, white goes to 230 while the others are at 0, then
    // mid to 128, then black to 20.
    for (const int handle : {blackHandle, midHandle, whiteHandle})
        input_->view.setValue(handle, 0);
    for (const int handle : {whiteHandle, midHandle, blackHandle})
        input_->view.setValue(handle, (*input)[size_t(handle)]);
    input_->update();
    refresh();
    // The output is optional: without it the bar keeps its place.
    if (const auto output = levelOutputFromJson(json)) {
        output_->view.setValue(0, (*output)[0]);
        output_->view.setValue(1, (*output)[1]);
        output_->update();
        // The refresh above ran with the old output values, so the preview has to run again.
        refresh();
    }
}

QString DialogLevel::defaultPresetNote() const
{
    const TLevelHandles h = handles();
    // Rounds for the note only; the handles keep their fractions.
    const auto whole = [](double v) { return QString::number(v, 'f', 0); };
    QString note = QStringLiteral("IN: %1 / %2 / %3").arg(whole(h.input[0]), whole(h.input[1]), whole(h.input[2]));
    if (mode_ == levels)
        note += QStringLiteral("\nOUT: %1 / %2").arg(whole(h.output[0]), whole(h.output[1]));
    return note;
}

void DialogLevel::refreshHistogramMarks()
{
    // A resize also leads here, and the pointer is null until the constructor has made the
    // histogram.
    if (!histogram_)
        return;
    const TLevelHandles h = handles();
    // Marks the outer handles only, with the fraction cut off: 127.9 is marked at 127.
    histogram_->drawHistogram(int(h.input[0]), int(h.input[2]));
    histogram_->update();
}

void DialogLevel::refresh()
{
    refreshHistogramMarks();
    updatePreview();
}

void DialogLevel::updatePreview()
{
    const tolv::TLevelsParam param = levelParam(handles());
    // The lambda holds param by reference, so it must run before this method returns; the same
    // goes for the apply.
    previewWith([this, &param](TFilterPreviewRun& run) {
        levelRun(run.applier, mode_, run.layerKind, run.image32, run.image8, param);
    });
}

void DialogLevel::applyToLayer()
{
    const tolv::TLevelsParam param = levelParam(handles());
    applyWith(FilterProgress::none, [this, &param](TLayerFilterRun& run) {
        levelRun(run.applier, mode_, run.layer.kind, run.layer.image32, run.layer.image8, param);
    });
}

void DialogLevel::showEvent(QShowEvent* event)
{
    DialogFilterFrame::showEvent(event);
    // Runs after the frame's own handling, and shows the extraction for the handles as they stand.
    if (mode_ == extraction)
        refresh();
}

void DialogLevel::resizeEvent(QResizeEvent* event)
{
    DialogFilterFrame::resizeEvent(event);
    // The marks depend on the widget's size, the tones do not, so no preview is run.
    refreshHistogramMarks();
}

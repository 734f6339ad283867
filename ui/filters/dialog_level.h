#pragma once

#include "ui/filters/filter_dialog_frame.h"
#include "ui/filters/level_settings.h"

class WidgetLevelTrackbar;

// Filter > Levels (mode levels) and Filter > Extracting Lines (mode extraction): the input's black, mid
// and white handles, in levels mode the output's black and white. Every move previews at once. Each mode
// keeps its last settings and named presets in a folder of its own.
class WidgetHistogram;

class DialogLevel : public DialogFilterFrame {
    Q_OBJECT

public:
    enum Mode { levels = 0, extraction = 1 };

    explicit DialogLevel(int mode, WidgetChild* canvas);
    ~DialogLevel() override;

    void applyToLayer() override;
    void updatePreview() override;
    QString settingsDirectory() const override;
    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;
    QString defaultPresetNote() const override;

    int mode() const { return mode_; }
    TLevelHandles handles() const;
    WidgetLevelTrackbar* inputBar() const { return input_; }
    WidgetLevelTrackbar* outputBar() const { return output_; }
    // The histogram of the pixels the dialog will change, with the input range marked.
    WidgetHistogram* histogram() const { return histogram_; }
    // A handle moved: the histogram's marks and the preview follow.
    void refresh();
    // The dialog that is open, or null: the trackbars' callbacks reach it through this.
    static DialogLevel* current();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshHistogramMarks();

    int mode_;
    WidgetLevelTrackbar* input_ = nullptr;
    WidgetLevelTrackbar* output_ = nullptr;
    WidgetHistogram* histogram_ = nullptr;
};

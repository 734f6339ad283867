#pragma once

#include <QDir>
#include <QStringList>

#include <memory>

#include "ui/dialogs/dialog_setting_restorable.h"

class CreateMp4Settings;
class QDialogButtonBox;
class QLabel;
class QSlider;
class QToolButton;

namespace tolv {
class MsecTimer;
}

// Plays one recorded timelapse frame by frame with a seek bar and turns it into an MP4 video. The frames'
// sizes are read from their PNG headers while loading; each frame is read from its file when shown.
// The folder of the last video is remembered ("lastDir").
class DialogTimelapse : public DialogSettingRestorableBase {
    Q_OBJECT

public:
    DialogTimelapse(const QDir& folder, QWidget* parent = nullptr);
    ~DialogTimelapse() override;

    // The factor applied to the largest frame size for display on a screen of that height in pixels.
    static double displayScaleFor(int screenHeight);
    // Whether loading draws its progress bar at file i of count.
    static bool drawsLoadProgress(int i, int count) { return i % (count / 10 + 1) == 0; }

    // Reads the folder's PNG headers into the frame list and the job's sizes, then shows the first frame.
    void loadFrames();
    void setControlsEnabled(bool enabled);

    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;
    bool restoresLastSettings() const override { return true; }

    const QStringList& frames() const { return frameList_; }
    int currentFrame() const { return currentFrame_; }
    QSize frameArea() const;
    const QString& lastDir() const { return lastDir_; }
    // The path of the document the recording is of: its file's name without the suffix is proposed for
    // the video, in the last output folder or, before any was used, in the document's own folder (a
    // document never saved has none). Empty when it is not known, and the folder alone is proposed.
    void setDocumentPath(const QString& path);
    bool isPlaying() const { return playTimer_ != 0; }
    CreateMp4Settings& job() { return *job_; }

    QLabel* label_thumbnail = nullptr;
    QSlider* seekbar = nullptr;
    QLabel* label_pos = nullptr;
    QToolButton* button_run = nullptr;
    QToolButton* button_save = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    // Shows the frame at position (modulo the frame count).
    void onSliderMoved(int position);
    // Starts or stops playback.
    void onRunClicked(bool checked = false);
    // Asks for a file and exports the timelapse to it.
    void onSaveClicked(bool checked = false);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void drawLoadProgress(int i, int step);

    QStringList frameList_;
    QDir folder_;
    tolv::MsecTimer* loadTimer_ = nullptr;
    int playTimer_ = 0;
    int currentFrame_ = 0;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    double displayScale_ = 1.0;
    std::unique_ptr<CreateMp4Settings> job_;
    QString lastDir_;
    QString documentName_;
    QString documentFolder_;
};

/*
 * Plays a recorded timelapse and sends it to the MP4 export. A single-shot timer set by the
 * constructor starts the load, which fills the frame list, the job's size lists and the largest
 * frame size, and turns the controls on once there is a frame. From then on dragging the seek bar
 * and the play timer both go through onSliderMoved, which keeps currentFrame_, the slider and the
 * label in step. Saving settles the output path, adds the frame paths to the job and hands it to
 * runMp4Export.
 */
#include "ui/features/timelapse/dialog_timelapse.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSlider>
#include <QTimerEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/base/msec_timer.h"
#include "engine/files/desktop_folder.h"
#include "engine/io/png_read.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/file_dialogs.h"
#include "ui/features/mp4/create_mp4_settings.h"
#include "ui/features/timelapse/mp4_export.h"
#include "ui/features/timelapse/timelapse_dialog_frame.h"
#include "ui/features/timelapse/timelapse_texts.h"

namespace {

constexpr int loadDelayMs = 10;
// A lower bound, not a frame rate: a tick reads, scales and draws its frame before the event loop
// can deliver the next one, so large frames play more slowly.
constexpr int playPeriodMs = 5;
// Screens of this height and more show frames at full size; below the lower one at half size.
constexpr int fullScaleScreen = 1000;
constexpr int halfScaleScreen = 640;
constexpr int scaleRange = 480;
constexpr double halfScale = 0.5;
// The load progress bar: its height, inset and colours.
constexpr int loadBarHeight = 16;
constexpr int loadBarInset = 5;
constexpr int loadFrameWidth = 3;
const char* const loadBarColour = "#2ca9e1";
const char* const loadFrameColour = "#666666";

} // namespace

DialogTimelapse::DialogTimelapse(const QDir& folder, QWidget* parent)
    : DialogSettingRestorableBase(parent), folder_(folder), job_(std::make_unique<CreateMp4Settings>())
{
    QVBoxLayout* outer = startTimelapseDialog(*this, "DialogTimelapse", QSize(572, 514), 1);
    auto* view = new QWidget(this);
    auto* viewLayout = new QVBoxLayout(view);
    label_thumbnail = new QLabel(view);
    label_thumbnail->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    label_thumbnail->setMinimumSize(300, 0);
    label_thumbnail->setScaledContents(false);
    label_thumbnail->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_thumbnail->setTextInteractionFlags(Qt::NoTextInteraction);
    viewLayout->addWidget(label_thumbnail, 1);
    outer->addWidget(view);

    auto* seekRow = new QWidget(this);
    auto* seekLayout = new QHBoxLayout(seekRow);
    seekbar = new QSlider(Qt::Horizontal, seekRow);
    label_pos = new QLabel(seekRow);
    seekLayout->addWidget(seekbar);
    seekLayout->addWidget(label_pos);
    outer->addWidget(seekRow);

    auto* buttons = new QWidget(this);
    auto* buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    button_run = new QToolButton(buttons);
    button_run->setIcon(QIcon(QStringLiteral(":/images/icon_dialogtimelapse_play.png")));
    button_save = new QToolButton(buttons);
    button_save->setIcon(QIcon(QStringLiteral(":/images/icon_dialogtimelapse_save.png")));
    for (QToolButton* b : {button_run, button_save}) {
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        buttonLayout->addWidget(b);
    }
    buttonLayout->addStretch(1);
    outer->addWidget(buttons);
    buttonBox = addButtonRow(*this, *outer, QDialogButtonBox::Close);

    const QScreen* screen = QGuiApplication::primaryScreen();
    displayScale_ = displayScaleFor(screen ? screen->geometry().height() : fullScaleScreen);
    const AppContext& context = AppContext::instance();
    setWindowTitle(context.messageText(timelapse_text::timelapse));
    button_run->setText(context.messageText(timelapse_text::play));
    button_save->setText(context.messageText(timelapse_text::videoCreation));
    // The controls stay off until loadFrames has a frame: the load processes events, so a click
    // could otherwise reach a half-filled list.
    setControlsEnabled(false);
    connect(seekbar, &QSlider::sliderMoved, this, &DialogTimelapse::onSliderMoved);
    connect(button_run, &QToolButton::clicked, this, &DialogTimelapse::onRunClicked);
    connect(button_save, &QToolButton::clicked, this, &DialogTimelapse::onSaveClicked);
    // The load waits for the event loop, so the constructor returns and the dialog can appear
    // before loadFrames begins its long run.
    loadTimer_ = new tolv::MsecTimer(this);
    loadTimer_->setSingleShot(true);
    loadTimer_->setCallback([this] { loadFrames(); });
    loadTimer_->start(loadDelayMs);
}

// Defined here, where CreateMp4Settings is a complete type, as the unique_ptr member needs to
// delete it; the header only declares the class.
DialogTimelapse::~DialogTimelapse()
{
    if (playTimer_)
        killTimer(playTimer_);
}

// Between the two limits the scale grows in a straight line from 0.5 at 640: a height of 880 gives
// 240 / 480 * 0.5 + 0.5 = 0.75.
double DialogTimelapse::displayScaleFor(int screenHeight)
{
    if (screenHeight >= fullScaleScreen)
        return 1.0;
    if (screenHeight < halfScaleScreen)
        return halfScale;
    return double(screenHeight - halfScaleScreen) / scaleRange * halfScale + halfScale;
}

// The largest width and the largest height may come from different frames: 800x600 and 600x900 at
// scale 0.5 give 400x450. Empty until a frame is loaded; fractions are cut off.
QSize DialogTimelapse::frameArea() const
{
    return QSize(int(frameWidth_ * displayScale_), int(frameHeight_ * displayScale_));
}

void DialogTimelapse::setControlsEnabled(bool enabled)
{
    button_save->setEnabled(enabled);
    button_run->setEnabled(enabled);
    seekbar->setEnabled(enabled);
}

// Stepping past the last frame wraps to the first in onSliderMoved, so playback loops until
// stopped. Events of other timers go on to the base class.
void DialogTimelapse::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == playTimer_) {
        onSliderMoved(currentFrame_ + 1);
    } else {
        DialogSettingRestorableBase::timerEvent(event);
    }
}

void DialogTimelapse::drawLoadProgress(int i, int step)
{
    const int w = label_thumbnail->width();
    const int h = label_thumbnail->height();
    QPixmap picture(w, h);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const int top = h / 2 - loadBarHeight / 2;
    // The integer division counts the steps done, each a tenth of the inner width plus a pixel.
    // With 25 files step is 3, so file 24 is step 8; at a width of 310 that fills 8 * 31 = 248
    // pixels.
    painter.fillRect(loadBarInset, top, (i / step) * ((w - 2 * loadBarInset) / 10 + 1), loadBarHeight,
                     QColor(QLatin1String(loadBarColour)));
    painter.setPen(QPen(QColor(QLatin1String(loadFrameColour)), loadFrameWidth));
    painter.drawRect(loadBarInset, top, w - loadBarInset, loadBarHeight);
    painter.end();
    label_thumbnail->setPixmap(picture);
}

void DialogTimelapse::loadFrames()
{
    // A load asked for before the delayed one is due takes its place. Left pending, the delayed load
    // would run inside this one's event processing below and append the folder's frames a second
    // time to the list this loop is filling.
    loadTimer_->stop();
    const QFileInfoList files = folder_.entryInfoList(QDir::Files, QDir::Name);
    const int count = int(files.size());
    job_->sourceWidths.clear();
    job_->sourceHeights.clear();
    frameList_.clear();
    frameWidth_ = 0;
    frameHeight_ = 0;
    for (int i = 0; i < count; ++i) {
        const QString path = files[i].absoluteFilePath();
        int32_t w = 0;
        int32_t h = 0;
        // A file whose PNG size cannot be read is left out of all three lists, so an index means
        // the same frame in frameList_, sourceWidths and sourceHeights.
        if (tolv::readPngSize(path.toStdU16String(), &w, &h) != 0)
            continue;
        frameList_.append(path);
        job_->sourceWidths.append(w);
        job_->sourceHeights.append(h);
        frameWidth_ = std::max(frameWidth_, int(w));
        frameHeight_ = std::max(frameHeight_, int(h));
        if (drawsLoadProgress(i, count))
            drawLoadProgress(i, count / 10 + 1);
        QCoreApplication::processEvents();
    }
    const int n = int(frameList_.size());
    seekbar->setRange(0, std::max(n - 1, 0));
    seekbar->setValue(0);
    label_pos->setText(QStringLiteral("%1 / %2").arg(n ? 1 : 0).arg(n));
    // A folder without a readable frame leaves nothing to show, play or export.
    if (n) {
        onSliderMoved(0);
        setControlsEnabled(true);
    }
    QCoreApplication::processEvents();
    adjustSize();
}

void DialogTimelapse::onSliderMoved(int position)
{
    const int n = int(frameList_.size());
    if (!n)
        return;
    // The second modulo brings negative positions into range: with 5 frames, -1 gives -1, then 4,
    // and 5 gives 0.
    currentFrame_ = ((position % n) + n) % n;
    seekbar->setValue(currentFrame_);
    const QSize area = frameArea();
    const QImage frame(frameList_[currentFrame_]);
    // The file is opened anew here and may be gone or fail to decode although its header was read;
    // the label is then blank, but the position still advances.
    if (frame.isNull() || area.isEmpty()) {
        label_thumbnail->setPixmap(QPixmap());
    } else {
        // Frames of any shape are fitted into the same area and centred on black, so the picture
        // keeps its size during playback: a square frame in 400x300 becomes 300x300, drawn 50 from
        // the left.
        const QImage scaled = frame.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QImage picture(area, scaled.format());
        picture.fill(QColor(0, 0, 0, 255));
        QPainter painter(&picture);
        painter.drawImage((area.width() - scaled.width()) / 2, (area.height() - scaled.height()) / 2, scaled);
        painter.end();
        label_thumbnail->setPixmap(QPixmap::fromImage(picture));
    }
    label_pos->setText(QStringLiteral("%1 / %2").arg(currentFrame_ + 1).arg(n));
}

// playTimer_ doubles as the playing flag: 0 means stopped, which is also what startTimer returns
// when it fails.
void DialogTimelapse::onRunClicked(bool)
{
    if (playTimer_) {
        killTimer(playTimer_);
        playTimer_ = 0;
    } else {
        playTimer_ = startTimer(playPeriodMs, Qt::CoarseTimer);
    }
}

void DialogTimelapse::setDocumentPath(const QString& path)
{
    const QFileInfo document(path);
    documentName_ = path.isEmpty() ? QString() : document.completeBaseName();
    // "Untitled" and a cloud artwork's name are no places on disk.
    documentFolder_ = document.isAbsolute() ? document.absolutePath() : QString();
}

void DialogTimelapse::onSaveClicked(bool)
{
    // The remembered folder may have been removed since; the document's folder comes next, then
    // the desktop.
    if (lastDir_.isEmpty() || !QDir(lastDir_).exists())
        lastDir_ =
            !documentFolder_.isEmpty() && QDir(documentFolder_).exists() ? documentFolder_ : tolv::desktopFolder();
    const QString proposed =
        documentName_.isEmpty() ? lastDir_ : QDir(lastDir_).filePath(documentName_ + QStringLiteral(".mp4"));
    const QString path = saveFileDialog(this, QStringLiteral("Save MP4"), proposed, tr("MP4 Video File (*.mp4)"));
    if (path.isEmpty())
        return;
    lastDir_ = QFileInfo(path).absolutePath();
    saveSettings(QLatin1String(lastSettingsFile));
    // Rebuilt for each export, as the job outlives it and would otherwise gather the paths again.
    // The order matches the sizes from loadFrames.
    job_->framePaths.clear();
    for (const QString& frame : frameList_)
        job_->framePaths.append(frame.toUtf8());
    runMp4Export(this, *job_, path);
}

QJsonObject DialogTimelapse::toJson() const
{
    return QJsonObject{{QStringLiteral("lastDir"), lastDir_}};
}

void DialogTimelapse::fromJson(const QJsonObject& json)
{
    lastDir_ = json.value(QStringLiteral("lastDir")).toString();
}

/*
 * Plays the onion-skin loop from a single timer: each tick advances the player, repaints it and
 * puts the measured rate in the title. Choosing another rate replaces the timer, and ticks are
 * matched against the id kept in timerId_. The quality box is read on each tick, so its click
 * handler only has to empty the cache.
 */
#include "ui/features/onionplay/dialog_onion_play.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <array>
#include <numeric>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"

namespace {

struct TOnionRate {
    const char* text;
    int intervalMs;
};

constexpr std::array<TOnionRate, 10> onionRates{{
    {"30 fps (33ms)", 33},
    {"24 fps (42ms)", 42},
    {"12 fps (83ms)", 83},
    {"10 fps (100ms)", 100},
    {" 8 fps (125ms)", 125},
    {" 6 fps (167ms)", 167},
    {" 5 fps (200ms)", 200},
    {" 4 fps (250ms)", 250},
    {" 3 fps (333ms)", 333},
    {" 2 fps (500ms)", 500},
}};
// An index into onionRates: entry 4 is the 8 fps one, 125 ms.
constexpr int onionInitialRate = 4;
constexpr int onionSlowestMs = 500;
// Eight tick times span seven intervals, which is what the title's average covers once the list is
// full.
constexpr std::size_t onionTicksKept = 8;
constexpr int onionHintWidth = 480;
constexpr int onionHintHeight = 320;
constexpr double onionMsPerSecond = 1000.0;

} // namespace

DialogOnionPlay::DialogOnionPlay(WidgetOnionFrame::TDocumentSource source, const QWidget* centreOn, QWidget* parent)
    : QDialog(parent), centreOn_(centreOn)
{
    AppContext::removeHelpButton(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    player = new WidgetOnionFrame(std::move(source), this);
    layout->addWidget(player);
    auto* row = new QHBoxLayout;
    rate = new QComboBox(this);
    for (const TOnionRate& entry : onionRates)
        rate->addItem(QString::fromLatin1(entry.text));
    // Set before the signal is connected, so onCombo does not run here and the constructor's own
    // startTimer is the only one.
    rate->setCurrentIndex(onionInitialRate);
    quality = new QCheckBox(QStringLiteral("High Quality"), this);
    quality->setChecked(true);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    row->addWidget(rate);
    row->addWidget(quality);
    row->addWidget(box);
    layout->addLayout(row);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(rate, &QComboBox::currentIndexChanged, this, &DialogOnionPlay::onCombo);
    connect(quality, &QCheckBox::clicked, this, &DialogOnionPlay::onCheckHQ);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    timerId_ = startTimer(intervalOf(onionInitialRate), Qt::CoarseTimer);
}

DialogOnionPlay::~DialogOnionPlay() = default;

QSize DialogOnionPlay::sizeHint() const
{
    return QSize(onionHintWidth, onionHintHeight);
}

int DialogOnionPlay::speedIndex() const
{
    return rate->currentIndex();
}

void DialogOnionPlay::setSpeedIndex(int index)
{
    rate->setCurrentIndex(index);
}

// The combo reports -1 when nothing is selected; that and an index past the table get the slowest
// interval.
int DialogOnionPlay::intervalOf(int index)
{
    return index >= 0 && index < int(onionRates.size()) ? onionRates[std::size_t(index)].intervalMs : onionSlowestMs;
}

void DialogOnionPlay::onCombo(int index)
{
    // Without this the old timer would keep firing beside the new one. Zero is no timer, as
    // startTimer returns it on failure.
    if (timerId_)
        killTimer(timerId_);
    timerId_ = startTimer(intervalOf(index), Qt::CoarseTimer);
}

void DialogOnionPlay::onCheckHQ()
{
    // Cached frames are keyed by index alone, so those of the other quality would be found again.
    player->clearCache();
}

void DialogOnionPlay::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QWidget* main = centreOn_) {
        // The frame geometry includes the title bar, and move() places that same outer corner.
        QRect frame = frameGeometry();
        frame.moveCenter(main->geometry().center());
        move(frame.topLeft());
    }
}

void DialogOnionPlay::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId_) {
        QDialog::timerEvent(event);
        return;
    }
    player->advance(quality->isChecked());
    player->repaint();
    if (tickTimes_.size() >= 2) {
        // The current tick is not in the list yet. Times of 0, 125 and 250 ms give 250 / 2 = 125,
        // shown as 8.0 fps.
        const double average = double(tickTimes_.back() - tickTimes_.front()) / double(tickTimes_.size() - 1);
        // Ticks within the same millisecond average to 0, which cannot be divided by; the title
        // then stays as it was.
        if (average != 0.0) {
            QString title = QString::number(onionMsPerSecond / average, 'f', 1) + QStringLiteral(" fps");
            if (player->fromCache)
                title += QStringLiteral(" (cached)");
            setWindowTitle(title);
        }
    }
    tickTimes_.push_back(tolv::elapsedMsec());
    if (tickTimes_.size() > onionTicksKept)
        tickTimes_.erase(tickTimes_.begin());
}

void DialogOnionPlay::closeEvent(QCloseEvent* event)
{
    // The frames go with the window, not with the dialog object the opener may keep a while.
    player->clearCache();
    QDialog::closeEvent(event);
}

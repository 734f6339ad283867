#pragma once

#include <QAbstractAnimation>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QThreadPool>
#include <QUuid>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class ICanvasHost;
class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class WidgetChild;
struct AutoSaveWrite;

namespace tolv {
class CMangaDocument;
}

// The stamp of one registered canvas: its history's change counter at the stamp, when it was
// taken, and the copy written for it.
struct AutoSaveEntry {
    uint64_t changeCounter = 0;
    int64_t stampTime = 0;
    QFileInfo copyFile;
};

// Timed autosave: every 5 seconds one open canvas, the current one first, is copied into the autosave
// folder when it has changed and the interval has passed since its last stamp; the copies of an unclean
// exit are offered back at the next start. Also the dark notice shown while a copy is written.
//
// A canvas is registered at the first tick that finds it changed, with the stamp of a document never
// copied: its first copy follows once the interval has passed since then, whether it changed once or
// many times, in front or behind.
//
// The GUI thread only takes a snapshot of the document (its layers hold the live tiles, shared until
// either side writes them); the copy is written from the snapshot on a thread of its own, and the
// sidecar, the stamp and the notice's fade follow on the GUI thread when it is done. While a copy is
// being written the ticks do nothing; a save of its canvas, or the shutdown, has the copy deleted
// once written, and a canvas closed meanwhile has it deleted at the next tick.
class WidgetAutoSave : public QWidget {
    Q_OBJECT

public:
    static constexpr int tickMsec = 5000;

    WidgetAutoSave(ICanvasHost* host, QWidget* parent);
    ~WidgetAutoSave() override;

    // The folder (dataFolder + "auto_save/", made when missing) and the interval in minutes.
    void setUp(const QString& dataFolder, int minutes);
    // Once per process, after setUp: offers the copies left by an unclean exit, then starts the ticks.
    void recover(bool loggedIn);
    // After a save of the canvas to its file: deletes the copy and restamps; true when deleted.
    bool onCanvasSaved(WidgetChild* canvas);
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    // No more copies; a copy being written is waited for, then it and every registered canvas's copy
    // are deleted.
    void shutdown();
    // Blocks until the copy being written, if any, is written and stamped (or deleted).
    void waitForCopy();
    bool isWritingCopy() const { return write_ != nullptr; }
    // How long the last copy held the GUI thread to take its snapshot, in milliseconds.
    qint64 lastSnapshotMsec() const { return lastSnapshotMsec_; }

    // One tick as the timer runs it.
    void autoSaveTick();
    // The canvas due for a copy, the current one before the others; null for none.
    WidgetChild* pickCanvas() const;
    // The id as 32 lower-case hexadecimal digits.
    static QString idName(const QUuid& id);
    static QJsonObject readSidecar(const QFileInfo& file);
    static bool deleteCopyFiles(const QFileInfo& file);
    void deleteClosedCopies(bool all);

    QDir folder() const { return folder_; }
    int interval() const { return interval_; }
    bool isTimerRunning() const { return timerId_ >= 0; }
    const QHash<QUuid, AutoSaveEntry>& entries() const { return entries_; }
    // Replaces the clock (milliseconds); an empty function restores the process clock.
    void setClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }

public slots:
    void appendClosedWidgetChild(WidgetChild* canvas);

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int64_t now() const;
    // The open canvases the ticks look at, the current one first; none while autosave is off.
    QList<WidgetChild*> watchedCanvases() const;
    // Registers every watched canvas found changed for the first time.
    void registerChangedCanvases();
    // Changed since its stamp, and the interval has passed since then.
    bool isDue(WidgetChild& canvas) const;
    // In the middle of something that a copy must not cut into.
    bool isHeld(WidgetChild& canvas) const;
    // Takes the snapshot and starts its write; false when nothing was started.
    bool startCopy(WidgetChild* canvas, const QString& name);
    void finishCopy();
    static QJsonObject sidecarOf(WidgetChild* canvas);
    bool writeSidecar(const QString& name, const QJsonObject& sidecar);
    void stamp(WidgetChild* canvas, const QFileInfo& copy);
    // A recovered page of a cloud comic project opens its project again, unless one is open.
    void reopenProjectOf(const tolv::CMangaDocument& document);
    void startTimerOnce();
    void startFadeOut();
    void onAnimationStateChanged(QAbstractAnimation::State newState, QAbstractAnimation::State oldState);

    ICanvasHost* host_;
    int timerId_ = -1;
    QDir folder_;
    QHash<QUuid, AutoSaveEntry> entries_;
    QList<QUuid> closedIds_;
    bool enabled_ = false;
    bool saving_ = false;
    bool stopped_ = false;
    bool recoveryDone_ = false;
    bool paused_ = false;
    int interval_ = 300000;
    QLabel* label_ = nullptr;
    QGraphicsOpacityEffect* effect_ = nullptr;
    QPropertyAnimation* fade_ = nullptr;
    std::function<int64_t()> clock_;
    std::unique_ptr<AutoSaveWrite> write_;
    qint64 lastSnapshotMsec_ = 0;
    // One thread of its own: the writer's composite runs jobs on the shared pool and waits for them,
    // which must not happen from a thread of that pool.
    QThreadPool writer_;
    QFutureWatcher<bool> written_;
};

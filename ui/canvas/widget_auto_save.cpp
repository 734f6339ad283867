#include "ui/canvas/widget_auto_save.h"

#include <QElapsedTimer>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSaveFile>
#include <QTimerEvent>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <memory>

#include "app/app_context.h"
#include "engine/base/edit_busy.h"
#include "engine/base/elapsed_clock.h"
#include "engine/canvascmd/canvas_commands.h"
#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_event.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvasfiles/document_formats.h"
#include "ui/common/catalog_text.h"
#include "ui/kesvmodel/kesv_enums.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"

namespace {

constexpr int autoSaveNoticeMaxWidth = 640;
constexpr int autoSaveDefaultMinutes = 15;
// The interval's range in minutes: none would save at every tick, and many overflow the milliseconds.
constexpr int autoSaveMinMinutes = 1;
constexpr int autoSaveMaxMinutes = 120;
constexpr int autoSaveMsecPerMinute = 60000;

int autoSaveIntervalMsec(int minutes)
{
    return std::clamp(minutes, autoSaveMinMinutes, autoSaveMaxMinutes) * autoSaveMsecPerMinute;
}
// Sidecars are a few hundred bytes; anything far larger is not ours.
constexpr qint64 autoSaveSidecarMaxBytes = 1 << 20;

enum class BackupText { abnormalEnd = 0, openBackup = 1, creatingBackup = 2 };
constexpr auto backupText = catalogText<&AppContext::autoSaveText, BackupText>;

} // namespace

// The copy being written: the snapshot it is written from, and what its stamp and sidecar need, all
// taken when the snapshot was.
struct AutoSaveWrite {
    QUuid id;
    QPointer<WidgetChild> canvas;
    QString name;
    QString path;
    QJsonObject sidecar;
    uint64_t changeCounter = 0;
    int64_t stampTime = 0;
    std::unique_ptr<tolv::CMangaDocument> snapshot;
    QFuture<bool> done;
    // Set by a save of the canvas meanwhile: the copy is stale and goes once written.
    bool discard = false;
};

WidgetAutoSave::WidgetAutoSave(ICanvasHost* host, QWidget* parent) : QWidget(parent), host_(host)
{
    writer_.setMaxThreadCount(1);
    connect(&written_, &QFutureWatcher<bool>::finished, this, &WidgetAutoSave::finishCopy);
    setAttribute(Qt::WA_NoSystemBackground);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    label_ = new QLabel(backupText(BackupText::creatingBackup), this);
    label_->setMargin(0);
    label_->setAttribute(Qt::WA_NoSystemBackground);
    label_->setStyleSheet(QStringLiteral("color: white;"));
    layout->addWidget(label_);
    label_->adjustSize();
    if (label_->width() > autoSaveNoticeMaxWidth) {
        label_->setMaximumWidth(autoSaveNoticeMaxWidth);
        label_->setWordWrap(true);
        label_->adjustSize();
    }
    resize(label_->width() + 8, label_->height() + 8);
    effect_ = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(effect_);
    fade_ = new QPropertyAnimation(effect_, "opacity", this);
    connect(fade_, &QPropertyAnimation::stateChanged, this, &WidgetAutoSave::onAnimationStateChanged);
    hide();
}

WidgetAutoSave::~WidgetAutoSave()
{
    // The animation stops as it is destroyed with the widget; its last signal must not reach this.
    disconnect(fade_, nullptr, this, nullptr);
    disconnect(&written_, nullptr, this, nullptr);
    if (!stopped_)
        shutdown();
    waitForCopy();
}

int64_t WidgetAutoSave::now() const
{
    return clock_ ? clock_() : int64_t(tolv::elapsedMsec());
}

QString WidgetAutoSave::idName(const QUuid& id)
{
    return id.toString(QUuid::Id128);
}

void WidgetAutoSave::setUp(const QString& dataFolder, int minutes)
{
    folder_ = QDir(dataFolder + QStringLiteral("auto_save/"));
    if (!folder_.exists())
        folder_.mkpath(QStringLiteral("."));
    interval_ = autoSaveIntervalMsec(minutes);
    enabled_ = true;
}

void WidgetAutoSave::startTimerOnce()
{
    if (timerId_ == -1)
        timerId_ = startTimer(tickMsec, Qt::CoarseTimer);
}

void WidgetAutoSave::timerEvent(QTimerEvent* event)
{
    interval_ = autoSaveIntervalMsec(
        host_->settingsStore().value(QStringLiteral("env/autoSaveInterval"), autoSaveDefaultMinutes).toInt());
    if (paused_ || tolv::isEditBusy())
        return;
    if (event->timerId() != timerId_ || write_)
        return;
    deleteClosedCopies(false);
    saving_ = true;
    autoSaveTick();
    saving_ = false;
}

QList<WidgetChild*> WidgetAutoSave::watchedCanvases() const
{
    if (!host_->settingsStore().value(QStringLiteral("env/autoSave"), true).toBool())
        return {};
    QList<WidgetChild*> canvases = host_->openChildren();
    if (WidgetChild* current = host_->currentChild()) {
        canvases.removeAll(current);
        canvases.prepend(current);
    }
    // A cloud document is kept only for a user who may write its image.
    canvases.removeIf([](const WidgetChild* canvas) {
        return canvasEngine(*canvas).document->artworkId >= 0
            && !(canvas->cloudImage && canvas->cloudImage->hasPermission(Kesv::PermissionRole::writer));
    });
    return canvases;
}

void WidgetAutoSave::registerChangedCanvases()
{
    // The history's change counter never repeats, unlike its ring head or level: a canvas on which
    // nothing was ever recorded has 0. Registered with 0, as never copied, a canvas changed once is due
    // once the interval has passed, as one that goes on changing is.
    for (WidgetChild* canvas : watchedCanvases()) {
        if (entries_.contains(canvas->uuid) || canvasEngine(*canvas).history->getChangeCounter() == 0)
            continue;
        AutoSaveEntry& entry = entries_[canvas->uuid];
        entry.changeCounter = 0;
        entry.stampTime = now();
        connect(canvas, &WidgetChild::closed, this, &WidgetAutoSave::appendClosedWidgetChild);
    }
}

bool WidgetAutoSave::isDue(WidgetChild& canvas) const
{
    const auto found = entries_.constFind(canvas.uuid);
    return found != entries_.constEnd() && found->changeCounter != canvasEngine(canvas).history->getChangeCounter()
        && now() - found->stampTime >= interval_;
}

bool WidgetAutoSave::isHeld(WidgetChild& canvas) const
{
    // A floating material lives in the view's preview: the rebuild of the view would drop it.
    return canvasEngine(canvas).document->isBusy() || canvasEngine(canvas).event->strokeHandler().strokeActive
        || host_->surroundings().materialPasteOwns(&canvas);
}

WidgetChild* WidgetAutoSave::pickCanvas() const
{
    // A canvas held now stays due and is tried again at the next tick; another may go first.
    for (WidgetChild* canvas : watchedCanvases())
        if (isDue(*canvas) && !isHeld(*canvas))
            return canvas;
    return nullptr;
}

void WidgetAutoSave::stamp(WidgetChild* canvas, const QFileInfo& copy)
{
    AutoSaveEntry& entry = entries_[canvas->uuid];
    entry.changeCounter = canvasEngine(*canvas).history->getChangeCounter();
    entry.stampTime = now();
    entry.copyFile = copy;
}

void WidgetAutoSave::autoSaveTick()
{
    if (stopped_ || write_)
        return;
    registerChangedCanvases();
    WidgetChild* canvas = pickCanvas();
    if (!canvas)
        return;
    effect_->setOpacity(0.9);
    if (QWidget* area = parentWidget())
        move(area->width() - width() - 24, 28);
    show();
    raise();
    // The notice stands over the canvas in front; one behind is not shown and needs no new view.
    if (canvas == host_->currentChild())
        canvas->rebuildView();
    // Painted now, without a nested event loop: input or a close must not reach the canvas
    // while its snapshot is taken.
    repaint();
    if (!startCopy(canvas, idName(canvas->uuid)))
        startFadeOut();
}

bool WidgetAutoSave::startCopy(WidgetChild* canvas, const QString& name)
{
    const TDocumentFormats& formats = documentFormats();
    if (!formats.saveNative || !formats.isNative)
        return false;
    const tolv::CMangaDocument& live = *canvasEngine(*canvas).document;
    QElapsedTimer held;
    held.start();
    auto snapshot = std::make_unique<tolv::CMangaDocument>(live.snapState, live.settings);
    const bool taken = snapshot->shareFrom(live);
    lastSnapshotMsec_ = held.elapsed();
    if (!taken)
        return false;

    write_ = std::make_unique<AutoSaveWrite>();
    write_->id = canvas->uuid;
    write_->canvas = canvas;
    write_->name = name;
    write_->path = folder_.absoluteFilePath(name + QStringLiteral(".kzp"));
    write_->sidecar = sidecarOf(canvas);
    write_->changeCounter = canvasEngine(*canvas).history->getChangeCounter();
    write_->stampTime = now();
    write_->snapshot = std::move(snapshot);
    // The writer saves beside the target and renames over it, so a crash mid-copy keeps the last one.
    write_->done =
        QtConcurrent::run(&writer_,
                          [save = formats.saveNative, isNative = formats.isNative, document = write_->snapshot.get(),
                           path = write_->path, parts = CanvasFileCommands::tempFolderPath()] {
                              return save(*document, path, parts, false) && isNative(path);
                          });
    written_.setFuture(write_->done);
    return true;
}

void WidgetAutoSave::finishCopy()
{
    // A finished signal of an earlier copy that waitForCopy has already dealt with is not this one's.
    if (!write_ || !write_->done.isFinished())
        return;
    const std::unique_ptr<AutoSaveWrite> write = std::move(write_);
    const bool written = write->done.result();
    const QFileInfo copy(write->path);
    startFadeOut();
    if (!written)
        return;
    // A canvas saved, forgotten or closed and swept away meanwhile wants no copy.
    if (stopped_ || write->discard || !entries_.contains(write->id)) {
        deleteCopyFiles(copy);
        return;
    }
    if (!writeSidecar(write->name, write->sidecar)) {
        if (write->canvas)
            onCanvasSaved(write->canvas);
        else
            deleteCopyFiles(copy);
        return;
    }
    // The save gave the snapshot its creation time and a new revision, as a save of the live
    // document would have given it.
    if (write->canvas) {
        tolv::CMangaDocument& live = *canvasEngine(*write->canvas).document;
        if (live.createTime == 0)
            live.createTime = write->snapshot->createTime;
        live.revision = std::max(live.revision, write->snapshot->revision);
    }
    // Stamped as of the snapshot: what was painted while it was written still counts as a change.
    AutoSaveEntry& entry = entries_[write->id];
    entry.changeCounter = write->changeCounter;
    entry.stampTime = write->stampTime;
    entry.copyFile = copy;
}

void WidgetAutoSave::waitForCopy()
{
    if (!write_)
        return;
    write_->done.waitForFinished();
    finishCopy();
}

QJsonObject WidgetAutoSave::sidecarOf(WidgetChild* canvas)
{
    const tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
    QJsonObject object;
    object.insert(QStringLiteral("FilePath"), canvas->documentPath());
    object.insert(QStringLiteral("ArtworkId"), qint64(document.artworkId));
    object.insert(QStringLiteral("ArtworkType"), QString::fromStdString(document.artworkType));
    object.insert(QStringLiteral("KesvParentArtworkId"), qint64(document.parentArtworkId));
    object.insert(QStringLiteral("KesvParentVersion"), document.parentVersion);
    object.insert(QStringLiteral("KesvVersion"), document.version);
    return object;
}

bool WidgetAutoSave::writeSidecar(const QString& name, const QJsonObject& sidecar)
{
    QSaveFile file(folder_.absoluteFilePath(name + QStringLiteral(".kzp.json")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write(QJsonDocument(sidecar).toJson(QJsonDocument::Indented));
    return file.commit();
}

QJsonObject WidgetAutoSave::readSidecar(const QFileInfo& copy)
{
    QFile file(copy.absoluteFilePath() + QStringLiteral(".json"));
    if (!file.exists() || file.size() > autoSaveSidecarMaxBytes || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QJsonObject();
    const QJsonDocument document = QJsonDocument::fromJson(file.read(autoSaveSidecarMaxBytes));
    return document.isObject() ? document.object() : QJsonObject();
}

bool WidgetAutoSave::deleteCopyFiles(const QFileInfo& copy)
{
    const QString path = copy.filePath().isEmpty() ? QString() : copy.absoluteFilePath();
    if (path.isEmpty())
        return true;
    if (!QFile::remove(path))
        return false;
    QFile::remove(path + QStringLiteral(".json"));
    if (QFile::exists(path + QStringLiteral(".png")))
        QFile::remove(path + QStringLiteral(".png"));
    return true;
}

void WidgetAutoSave::deleteClosedCopies(bool all)
{
    const QList<QUuid> ids = entries_.keys();
    for (const QUuid& id : ids) {
        if (!all && !closedIds_.contains(id))
            continue;
        if (deleteCopyFiles(entries_.value(id).copyFile)) {
            entries_.remove(id);
            closedIds_.removeOne(id);
        }
    }
}

void WidgetAutoSave::appendClosedWidgetChild(WidgetChild* canvas)
{
    if (!canvas || canvas->uuid.isNull())
        return;
    closedIds_.append(canvas->uuid);
    disconnect(canvas, &WidgetChild::closed, this, &WidgetAutoSave::appendClosedWidgetChild);
}

bool WidgetAutoSave::onCanvasSaved(WidgetChild* canvas)
{
    if (!canvas || canvas->uuid.isNull() || !entries_.contains(canvas->uuid))
        return false;
    if (write_ && write_->id == canvas->uuid)
        write_->discard = true;
    const bool deleted = deleteCopyFiles(entries_.value(canvas->uuid).copyFile);
    if (canvas->hasUnsavedChanges()) {
        if (deleted) {
            entries_.remove(canvas->uuid);
            closedIds_.removeOne(canvas->uuid);
        }
    } else {
        stamp(canvas, entries_.value(canvas->uuid).copyFile);
    }
    return deleted;
}

void WidgetAutoSave::shutdown()
{
    stopped_ = true;
    if (timerId_ >= 0) {
        killTimer(timerId_);
        timerId_ = -1;
    }
    // A tick never waits on the event loop, so none can still be running here; a copy can, and
    // goes once written.
    waitForCopy();
    deleteClosedCopies(true);
}

void WidgetAutoSave::recover(bool loggedIn)
{
    if (!enabled_ || recoveryDone_)
        return;
    recoveryDone_ = true;
    const TDocumentFormats& formats = documentFormats();
    QList<QFileInfo> recoverable;
    const QFileInfoList copies = folder_.entryInfoList({QStringLiteral("*.kzp")}, QDir::Files, QDir::Unsorted);
    for (const QFileInfo& copy : copies) {
        if (!formats.isNative || !formats.isNative(copy.absoluteFilePath())) {
            deleteCopyFiles(copy);
            continue;
        }
        const QJsonObject sidecar = readSidecar(copy);
        if (!sidecar.contains(QStringLiteral("ArtworkId"))) {
            deleteCopyFiles(copy);
            continue;
        }
        const qint64 artworkId = sidecar.value(QStringLiteral("ArtworkId")).toInteger(0);
        if (artworkId < 0 || loggedIn)
            recoverable.append(copy);
    }
    if (recoverable.isEmpty()) {
        startTimerOnce();
        return;
    }
    TCanvasBoxRequest question;
    question.icon = QMessageBox::Information;
    question.text = backupText(BackupText::abnormalEnd);
    question.informativeText = backupText(BackupText::openBackup);
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    question.defaultButton = QMessageBox::Yes;
    if (showCanvasBox(question) == QMessageBox::No) {
        for (const QFileInfo& copy : recoverable)
            deleteCopyFiles(copy);
        startTimerOnce();
        return;
    }
    for (const QFileInfo& copy : recoverable) {
        // A copy that does not open stays in the folder for a later start.
        if (!host_->openDocumentPath(copy.absoluteFilePath(), false, false))
            continue;
        WidgetChild* canvas = host_->currentChild();
        if (!canvas)
            continue;
        tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
        reopenProjectOf(document);
        const QJsonValue stored = readSidecar(copy).value(QStringLiteral("FilePath"));
        canvas->setDocumentPath(stored.isString() ? stored.toString() : QStringLiteral("Untitled"));
        tolv::markDocumentRecovered(canvasEngine(*canvas));
        canvas->updateWindowTitle();
        const QString name = idName(canvas->uuid);
        const QString renamed = folder_.absoluteFilePath(name + QStringLiteral(".kzp"));
        QFile::rename(copy.absoluteFilePath(), renamed);
        QFile::rename(copy.absoluteFilePath() + QStringLiteral(".json"), renamed + QStringLiteral(".json"));
        stamp(canvas, QFileInfo(renamed));
    }
    startTimerOnce();
}

void WidgetAutoSave::reopenProjectOf(const tolv::CMangaDocument& document)
{
    if (document.parentArtworkId < 0 || host_->isProjectOpen())
        return;
    std::unique_ptr<Kesv::ImageContainerBase> project;
    switch (Kesv::artworkTypeFromString(QString::fromStdString(document.artworkType))) {
    case 3:
        project = std::make_unique<Kesv::Comic>(document.parentArtworkId);
        break;
    case 5:
        project = std::make_unique<Kesv::DraftComic>(document.parentArtworkId);
        break;
    default:
        return;
    }
    host_->openProjectNoWait(project.get());
    host_->hideProjectWindow();
}

void WidgetAutoSave::startFadeOut()
{
    fade_->stop();
    fade_->setDuration(1000);
    fade_->setStartValue(0.9);
    fade_->setEndValue(0.0);
    fade_->start();
}

void WidgetAutoSave::onAnimationStateChanged(QAbstractAnimation::State newState, QAbstractAnimation::State)
{
    if (newState == QAbstractAnimation::Stopped)
        hide();
}

void WidgetAutoSave::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 230));
}

#include "ui/canvas/widget_auto_save.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSaveFile>
#include <QTimerEvent>

#include <memory>

#include "app/app_context.h"
#include "engine/base/edit_busy.h"
#include "engine/base/elapsed_clock.h"
#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_event.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/document_formats.h"
#include "ui/canvas/widget_child.h"
#include "ui/cloud/kesv_enums.h"
#include "ui/cloud/kesv_image_container.h"

namespace {

constexpr int autoSaveNoticeMaxWidth = 640;
constexpr int autoSaveDefaultMinutes = 15;
// Sidecars are a few hundred bytes; anything far larger is not ours.
constexpr qint64 autoSaveSidecarMaxBytes = 1 << 20;

} // namespace

WidgetAutoSave::WidgetAutoSave(ICanvasHost* host, QWidget* parent)
    : QWidget(parent)
    , host_(host)
{
    setAttribute(Qt::WA_NoSystemBackground);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    label_ = new QLabel(AppContext::instance().autoSaveText(2), this);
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
    if (!stopped_)
        shutdown();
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
    interval_ = minutes * 60000;
    enabled_ = true;
}

void WidgetAutoSave::startTimerOnce()
{
    if (timerId_ == -1)
        timerId_ = startTimer(tickMsec, Qt::CoarseTimer);
}

void WidgetAutoSave::timerEvent(QTimerEvent* event)
{
    interval_ = host_->setting(QStringLiteral("env/autoSaveInterval"), autoSaveDefaultMinutes).toInt() * 60000;
    if (paused_ || tolv::isEditBusy())
        return;
    if (event->timerId() != timerId_)
        return;
    deleteClosedCopies(false);
    saving_ = true;
    autoSaveTick();
    saving_ = false;
}

WidgetChild* WidgetAutoSave::pickCanvas() const
{
    WidgetChild* canvas = host_->currentChild();
    if (!canvas || !host_->setting(QStringLiteral("env/autoSave"), true).toBool())
        return nullptr;
    // The history's change counter never repeats, unlike its ring head or level: a canvas on which
    // nothing was ever recorded has 0, and an unchanged one the counter of its stamp.
    const uint64_t counter = canvas->canvas.history->getChangeCounter();
    if (counter == 0)
        return nullptr;
    const auto found = entries_.constFind(canvas->uuid);
    if (found == entries_.constEnd())
        return canvas;
    if (found->changeCounter == counter)
        return nullptr;
    if (now() - found->stampTime < interval_)
        return nullptr;
    return canvas;
}

void WidgetAutoSave::stamp(WidgetChild* canvas, const QFileInfo& copy)
{
    AutoSaveEntry& entry = entries_[canvas->uuid];
    entry.changeCounter = canvas->canvas.history->getChangeCounter();
    entry.stampTime = now();
    entry.copyFile = copy;
}

void WidgetAutoSave::autoSaveTick()
{
    if (stopped_)
        return;
    WidgetChild* canvas = pickCanvas();
    if (!canvas)
        return;
    if (!entries_.contains(canvas->uuid)) {
        stamp(canvas, QFileInfo());
        connect(canvas, &WidgetChild::closed, this, &WidgetAutoSave::appendClosedWidgetChild);
        return;
    }
    if (canvas->canvas.document->isBusy() || canvas->canvas.event->brush.strokeActive)
        return;
    effect_->setOpacity(0.9);
    if (QWidget* area = parentWidget())
        move(area->width() - width() - 24, 28);
    show();
    raise();
    canvas->rebuildView();
    // Painted now, without a nested event loop: input or a close must not reach the canvas
    // while its copy is being written.
    repaint();
    saveCopy(canvas, idName(canvas->uuid));
    startFadeOut();
}

bool WidgetAutoSave::saveCopy(WidgetChild* canvas, const QString& name)
{
    const TDocumentFormats& formats = documentFormats();
    if (!formats.saveNative || !formats.isNative)
        return false;
    const QString path = folder_.absoluteFilePath(name + QStringLiteral(".kzp"));
    const QString parts = WidgetChild::tempFolderPath();
    // The writer saves beside the target and renames over it, so a crash mid-copy keeps the last one.
    const bool written = formats.saveNative(*canvas->canvas.document, path, parts, false) && formats.isNative(path);
    if (!written)
        return false;
    if (!writeSidecar(canvas, name)) {
        onCanvasSaved(canvas);
        return false;
    }
    stamp(canvas, QFileInfo(path));
    return true;
}

bool WidgetAutoSave::writeSidecar(WidgetChild* canvas, const QString& name)
{
    const tolv::CMangaDocument& document = *canvas->canvas.document;
    QJsonObject object;
    object.insert(QStringLiteral("FilePath"), canvas->documentPath());
    object.insert(QStringLiteral("ArtworkId"), qint64(document.artworkId));
    object.insert(QStringLiteral("ArtworkType"), QString::fromStdString(document.artworkType));
    object.insert(QStringLiteral("KesvParentArtworkId"), qint64(document.parentArtworkId));
    object.insert(QStringLiteral("KesvParentVersion"), document.parentVersion);
    object.insert(QStringLiteral("KesvVersion"), document.version);
    QSaveFile file(folder_.absoluteFilePath(name + QStringLiteral(".kzp.json")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write(QJsonDocument(object).toJson(QJsonDocument::Indented));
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
    // A tick never waits on the event loop, so none can still be running here.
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
    question.text = AppContext::instance().autoSaveText(0);
    question.informativeText = AppContext::instance().autoSaveText(1);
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
        tolv::CMangaDocument& document = *canvas->canvas.document;
        reopenProjectOf(document);
        const QJsonValue stored = readSidecar(copy).value(QStringLiteral("FilePath"));
        canvas->setDocumentPath(stored.isString() ? stored.toString() : QStringLiteral("Untitled"));
        document.setModified();
        const int32_t dpi = int32_t(document.getDpi());
        canvas->canvas.history->pushResolution(dpi, dpi, std::string());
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
        project = std::make_unique<Kesv::Comic>(document.parentArtworkId, true);
        break;
    case 5:
        project = std::make_unique<Kesv::DraftComic>(document.parentArtworkId, true);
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

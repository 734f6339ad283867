#include "ui/cloud/dialog_sync_brush_up.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <array>
#include <utility>

#include "app/app_context.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/document/manga_engine.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/safe_brush_file_name.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/script/script_folder.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_material_proxies.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesv/local_file_description.h"
#include "ui/kesvmodel/kesv_cloud_brush.h"
#include "ui/kesvmodel/kesv_material.h"
#include "ui/kesvmodel/kesv_preferences.h"
#include "ui/kesvmodel/kesv_upload.h"

namespace {

// "Reading Brush Settings...", "Uploading Brush Materials..." and "Uploading Brush Settings..."
constexpr int brushUpReadText = 5001;
constexpr int brushUpMaterialsText = 5002;
constexpr int brushUpSettingsText = 5003;

// The built-in scripts the service keeps as its own materials, tested in this order on the script's name.
struct TBrushUpBuiltInScript {
    const char* nameEnd;
    qint64 id;
};
constexpr std::array<TBrushUpBuiltInScript, 3> brushUpBuiltInScripts = {{
    {"kesv_gpen.bs", DialogSyncBrushUp::builtInGPenId},
    {"kesv_marupen.bs", DialogSyncBrushUp::builtInRoundPenId},
    {"symm_rot.bs", DialogSyncBrushUp::builtInSymmetryId},
}};
constexpr const char* brushUpBuiltInTipEnd = "cloudlamora.png";

bool brushUpNeedsMaterial(const tolv::TBrushInfo& brush)
{
    return brush.usesTipImage() || brush.kind == tolv::kBrushScript;
}

bool brushUpNameEndsWith(const std::u16string& name, const char* end)
{
    return QString::fromStdU16String(name).toLower().endsWith(QLatin1String(end));
}

// A test run of the script's main function inside the sandbox, which reads scripts from the folder only.
bool brushUpScriptRuns(const QString& folder, const std::u16string& name)
{
    const std::u16string saved = tolv::brushScriptFolder();
    tolv::setBrushScriptFolder(folder.toStdU16String());
    tolv::TBrushInfo test;
    test.setKind(tolv::kBrushScript);
    test.scriptFile = name;
    tolv::StrokeSmoother smoother;
    smoother.setBrush(&test);
    bool ran = false;
    {
        tolv::CMangaBrushEngine engine(tolv::CMangaEngine::instance().tool());
        ran = engine.callScriptMain(smoother);
    }
    tolv::setBrushScriptFolder(saved);
    return ran;
}

} // namespace

// A brush's files as its material carries them: the tip picture's description or the script's text,
// read off the GUI thread. Nothing read leaves both empty.
struct TBrushUpFiles {
    size_t index = 0;
    bool tip = false;
    std::u16string fileName;
    std::unique_ptr<Kesv::ImageFile> imageFile;
    QString script;
};

namespace {

// Reads each brush's file from its folder. It touches only the files and what it returns, so it runs on
// a worker.
std::shared_ptr<std::vector<TBrushUpFiles>> readBrushUpFiles(std::shared_ptr<std::vector<TBrushUpFiles>> wanted,
                                                             const QString& bitmapFolder, const QString& scriptFolder)
{
    for (TBrushUpFiles& files : *wanted) {
        // Only a file inside its folder is ever sent.
        if (!tolv::isBareBrushFileName(files.fileName))
            continue;
        const QString name = QString::fromStdU16String(files.fileName);
        if (files.tip) {
            const QString path = bitmapFolder + name;
            auto description = std::make_unique<Kesv::ImageFile>();
            if (QFileInfo(path).isFile() && describeLocalImageFile(path, *description))
                files.imageFile = std::move(description);
            continue;
        }
        QFile script(scriptFolder + name);
        if (script.open(QIODevice::ReadOnly))
            files.script = QString::fromUtf8(script.readAll());
    }
    return wanted;
}

} // namespace

DialogSyncBrushUp::DialogSyncBrushUp(TBrushUploadSource source, const QString& dataFolder, qint64 ownerTeamId,
                                     QWidget* parent)
    : DialogSyncUp(AppContext::instance().accountText(brushUpReadText), parent), source_(std::move(source)),
      bitmapFolder_(dataFolder + QStringLiteral("brush_bitmap/")),
      scriptFolder_(dataFolder + QStringLiteral("brush_script/")), ownerTeamId_(ownerTeamId)
{
    setObjectName(QStringLiteral("DialogSyncBrushUp"));
    connect(&filesRead_, &QFutureWatcherBase::finished, this, &DialogSyncBrushUp::onFilesRead);
    setPollAsk([this] {
        pollCursor_ = int(pendingMaterialIds_.size()) - 1;
        pollNext();
    });
}

DialogSyncBrushUp::~DialogSyncBrushUp()
{
    // The calls go before the records they fill.
    stop();
}

void DialogSyncBrushUp::stop()
{
    // A reading still under way cannot be stopped: it ends on its own, its result unread.
    filesRead_.disconnect(this);
    cancelRunning();
    stopPoll();
    pendingMaterialIds_.clear();
    pollCursor_ = -1;
    uploadingPreference_ = false;
}

void DialogSyncBrushUp::reject()
{
    stop();
    DialogSyncUp::reject();
}

void DialogSyncBrushUp::startNetworkAccess()
{
    auto wanted = std::make_shared<std::vector<TBrushUpFiles>>();
    for (size_t index = 0; index < source_.brushes.size(); ++index) {
        const tolv::TBrushInfo& brush = source_.brushes[index];
        if (!brushUpNeedsMaterial(brush) || brush.cloudId >= 0 || recordBuiltIn(index))
            continue;
        TBrushUpFiles files;
        files.index = index;
        files.tip = brush.usesTipImage();
        files.fileName = files.tip ? brush.tipFile : brush.scriptFile;
        wanted->push_back(std::move(files));
    }
    if (wanted->empty()) {
        beginPreference();
        return;
    }
    // Hundreds of tip pictures take long to read and hash: the window stays live meanwhile.
    filesRead_.setFuture(
        QtConcurrent::run(&cloudchain::preparationPool(), readBrushUpFiles, wanted, bitmapFolder_, scriptFolder_));
}

void DialogSyncBrushUp::onFilesRead()
{
    const std::shared_ptr<std::vector<TBrushUpFiles>> read = filesRead_.result();
    for (TBrushUpFiles& files : *read)
        createMaterial(files);
    if (uploads_.empty()) {
        beginPreference();
        return;
    }
    setMessage(AppContext::instance().accountText(brushUpMaterialsText));
    setProgressSteps(int(uploads_.size()), 0);
    createNextMaterial();
}

bool DialogSyncBrushUp::recordBuiltIn(size_t index)
{
    const tolv::TBrushInfo& brush = source_.brushes[index];
    if (brush.usesTipImage()) {
        if (!brushUpNameEndsWith(brush.tipFile, brushUpBuiltInTipEnd))
            return false;
        recordBrush(index, builtInTipId, nullptr);
        return true;
    }
    for (const TBrushUpBuiltInScript& builtIn : brushUpBuiltInScripts) {
        if (brushUpNameEndsWith(brush.scriptFile, builtIn.nameEnd)) {
            recordBrush(index, builtIn.id, nullptr);
            return true;
        }
    }
    return false;
}

void DialogSyncBrushUp::createMaterial(TBrushUpFiles& files)
{
    const tolv::TBrushInfo& brush = source_.brushes[files.index];
    // The test run loads the script through the engine, which lives on this thread.
    const bool usable = files.tip ? files.imageFile != nullptr
                                  : !files.script.isEmpty() && brushUpScriptRuns(scriptFolder_, brush.scriptFile);
    if (!usable)
        return;
    auto material =
        newPrivateMaterial(int(Kesv::MaterialType::brush), ownerTeamId_, QString::fromStdU16String(brush.name));
    material->setScriptText(files.script);
    // A kind the service keeps no setting for (the ribbon) goes without one.
    if (isValidBrushKind(brush.kind))
        material->setDefaultSettings(brushInfoToCloudJson(brush));
    TBrushUpload upload;
    upload.index = files.index;
    upload.material = std::move(material);
    upload.imageFile = std::move(files.imageFile);
    upload.pictureRequired = upload.imageFile != nullptr;
    uploads_.push_back(std::move(upload));
}

void DialogSyncBrushUp::createNextMaterial()
{
    if (current_ >= uploads_.size()) {
        beginPreference();
        return;
    }
    uploadMaterial(uploads_[current_]);
}

void DialogSyncBrushUp::materialCreated(TMaterialUpload& upload, TCreated created)
{
    if (!hasServiceId(*upload.material))
        return;
    if (created == TCreated::notReady)
        pendingMaterialIds_.push_back(upload.material->id());
    finishCurrent();
}

void DialogSyncBrushUp::finishCurrent()
{
    TBrushUpload& upload = uploads_[current_];
    recordBrush(upload.index, upload.material->id(), upload.material.get());
    upload.material.reset();
    stepProgress();
    ++current_;
    createNextMaterial();
}

void DialogSyncBrushUp::recordBrush(size_t index, qint64 id, const Kesv::Material* material)
{
    tolv::TBrushInfo& brush = source_.brushes[index];
    brush.cloudId = id;
    if (material) {
        const QUuid& uuid = material->file().uuid();
        brush.cloudUuid = uuid.isNull() ? std::u16string() : uuid.toString(QUuid::WithBraces).toStdU16String();
    }
    if (source_.record)
        source_.record(index, brush.cloudId, brush.cloudUuid);
}

void DialogSyncBrushUp::beginPreference()
{
    setMessage(AppContext::instance().accountText(brushUpSettingsText));
    stepProgress();
    uploadingPreference_ = true;
    startPoll();
    waitAndAsk();
}

void DialogSyncBrushUp::pollNext()
{
    if (pollCursor_ >= 0) {
        polled_ =
            std::make_unique<Kesv::Material>(int(Kesv::MaterialType::brush), pendingMaterialIds_[size_t(pollCursor_)]);
        auto* fetch = newKesvCall<KesvEndpoint::MaterialFetch>(this, {polled_.get()});
        fetch->multiBrushSupported = true;
        run(fetch, &DialogSyncBrushUp::onPollFinished);
        return;
    }
    // A round without a material still unfinished ends the wait; otherwise the next round waits, and
    // past the deadline the upload fails with what the service last said about them.
    if (pendingMaterialIds_.empty())
        writePreference();
    else
        waitAndAsk();
}

void DialogSyncBrushUp::onPollFinished(KesvApiError* error, KesvApiProxy* proxy)
{
    // A refusal ends the wait for the materials with the upload.
    if (!finishRunningOrNotReady(error, proxy))
        return;
    if (!error)
        pendingMaterialIds_.erase(pendingMaterialIds_.begin() + pollCursor_);
    else
        keepNotReady(*error);
    --pollCursor_;
    pollNext();
}

void DialogSyncBrushUp::writePreference()
{
    preference_ = std::make_unique<Kesv::BrushPreference>();
    std::vector<tolv::TBrushInfo> kept;
    for (const tolv::TBrushInfo& brush : source_.brushes) {
        if (!brushUpNeedsMaterial(brush) || brush.cloudId >= 0)
            kept.push_back(brush);
    }
    preference_->setBrushes(kept);
    preference_->setGroups(source_.groups);
    putPreference(preference_.get());
}

void DialogSyncBrushUp::preferencePut()
{
    uploadingPreference_ = false;
    emit syncBrushUpFinished();
}

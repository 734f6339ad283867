#include "ui/cloud/dialog_sync_brush_down.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QMessageBox>

#include "app/app_context.h"
#include "engine/paint/brush_info.h"
#include "ui/kesv/kesv_material_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_cloud_brush_store.h"
#include "ui/kesvmodel/kesv_material.h"
#include "ui/kesvmodel/kesv_preferences.h"

namespace {

// "Downloading Brush Settings..." and "Downloading Brush Materials..."
constexpr int brushSettingsDownText = 5004;
constexpr int brushMaterialsDownText = 5005;
// "Failed to save file. Check if the file can be saved in %1."
constexpr int failedSaveText = 10190;
constexpr int brushMaterialType = int(Kesv::MaterialType::brush);

bool needsMaterial(const tolv::TBrushInfo& brush)
{
    return brush.cloudId > 0 && (brush.usesTipImage() || brush.kind == tolv::kBrushScript);
}

qint64 secondsNow()
{
    return QDateTime::currentSecsSinceEpoch();
}

} // namespace

DialogSyncBrushDown::DialogSyncBrushDown(Kesv::BrushPreference* preference, const QString& dataFolder, QWidget* parent)
    : DialogSyncDown(preference, brushSettingsDownText, brushMaterialsDownText, parent), preference_(preference),
      bitmapFolder_(dataFolder + QStringLiteral("brush_bitmap/")),
      scriptFolder_(dataFolder + QStringLiteral("brush_script/"))
{
    setObjectName(QStringLiteral("DialogSyncBrushDown"));
}

size_t DialogSyncBrushDown::entryCount()
{
    const std::vector<tolv::TBrushInfo>& brushes = preference_->brushes();
    for (size_t index = 0; index < brushes.size(); ++index) {
        if (needsMaterial(brushes[index]))
            pending_.push_back(index);
    }
    return pending_.size();
}

KesvApiProxy* DialogSyncBrushDown::newMaterialFetch(size_t entry)
{
    const tolv::TBrushInfo& brush = preference_->brushes()[pending_[entry]];
    material_ = std::make_unique<Kesv::Material>(brushMaterialType, brush.cloudId);
    auto* fetch = newKesvCall<KesvEndpoint::MaterialFetch>(this, {material_.get()});
    fetch->multiBrushSupported = true;
    return fetch;
}

DialogSyncDown::TEntryNext DialogSyncBrushDown::materialFetched(size_t entry)
{
    tolv::TBrushInfo& brush = preference_->brushes()[pending_[entry]];
    if (brush.kind == tolv::kBrushScript) {
        // The script is outside data: it is stored only when the brush sandbox would load it, and runs
        // nowhere else. The name is of this side's making; the record keeps the name only.
        const QString name = storeCloudBrushScript(*material_, scriptFolder_, secondsNow());
        if (name.isEmpty()) {
            reject();
            return TEntryNext::failed;
        }
        brush.scriptFile = name.toStdU16String();
        brush.cloudUuid.clear();
        return TEntryNext::stored;
    }
    if (material_->file().isNull()) {
        qDebug() << "BUG";
        reject();
        return TEntryNext::failed;
    }
    brush.cloudUuid = material_->file().uuid().toString(QUuid::WithBraces).toStdU16String();
    return TEntryNext::download;
}

bool DialogSyncBrushDown::storeDownload(size_t entry, const QString& downloaded)
{
    tolv::TBrushInfo& brush = preference_->brushes()[pending_[entry]];
    // A move that fails would leave the brush naming a tip that is not there: the download stops and
    // says where.
    const QString name = storeCloudBrushTip(*material_, downloaded, bitmapFolder_, secondsNow());
    if (name.isEmpty()) {
        QMessageBox box;
        box.setIcon(QMessageBox::Warning);
        box.setTextFormat(Qt::PlainText);
        box.setText(AppContext::instance().messageText(failedSaveText).arg(QDir::toNativeSeparators(bitmapFolder_)));
        runCloudBox(box);
        reject();
        return false;
    }
    brush.tipFile = name.toStdU16String();
    return true;
}

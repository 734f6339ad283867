#include "ui/kesvmodel/kesv_cloud_brush_store.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "engine/script/script_source.h"
#include "ui/kesvmodel/kesv_cloud_brush.h"
#include "ui/kesvmodel/kesv_material.h"
#include "ui/kesvmodel/kesv_resources.h"

namespace {

constexpr double bitmapBrushSize = 80.0;
// Enough for every download of one brush within one second.
constexpr int maxNameTries = 1000;

// The base name itself when nothing in the folder has it, else the first free "<base>_<n>".
QString freeName(const QString& folder, const QString& base, const QString& suffix)
{
    for (int n = 0; n < maxNameTries; ++n) {
        const QString name = n == 0 ? base + suffix : QStringLiteral("%1_%2%3").arg(base).arg(n).arg(suffix);
        if (!QFileInfo::exists(folder + name))
            return name;
    }
    return QString();
}

} // namespace

bool cloudBrushHasScript(const Kesv::Material& material)
{
    return material.file().isNull() && !material.scriptText().isEmpty();
}

bool cloudBrushRecord(const Kesv::Material& material, tolv::TBrushInfo& brush)
{
    brush = tolv::TBrushInfo();
    brush.name.clear();
    const QJsonObject& settings = material.defaultSettings();
    if (isBrushTypeName(settings.value(QStringLiteral("type")).toString())) {
        brush = brushInfoFromCloudJson(settings);
    } else if (material.file().isNull()) {
        if (material.scriptText().isEmpty())
            return false;
        brush.setScriptKind();
    } else {
        brush.setBitmapKind();
        brush.setSize(bitmapBrushSize);
        brush.storedSize = bitmapBrushSize;
    }
    if (brush.name.empty())
        brush.name = material.title().toStdU16String();
    brush.cloudId = material.id();
    return true;
}

QString storeCloudBrushScript(const Kesv::Material& material, const QString& folder, qint64 seconds)
{
    const QByteArray source = material.scriptText().toUtf8();
    std::string refusal;
    if (!tolv::scriptSourceAccepted(source.toStdString(), refusal)) {
        qWarning() << "cloud brush script refused:" << refusal.c_str();
        return QString();
    }
    QDir().mkpath(folder);
    const QString name =
        freeName(folder, QStringLiteral("%1_cloud_%2").arg(seconds).arg(material.id()), QStringLiteral(".bs"));
    if (name.isEmpty())
        return QString();
    QSaveFile file(folder + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(source) != source.size() || !file.commit())
        return QString();
    return name;
}

QString storeCloudBrushTip(const Kesv::Material& material, const QString& downloaded, const QString& folder,
                           qint64 seconds)
{
    QDir().mkpath(folder);
    const QString base =
        QStringLiteral("%1_cloud_%2_%3").arg(seconds).arg(material.id()).arg(compactUuidString(material.file().uuid()));
    const QString suffix = QFileInfo(downloaded).suffix();
    const QString name = freeName(folder, base, suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    if (name.isEmpty() || !QFile::rename(downloaded, folder + name)) {
        QFile::remove(downloaded);
        return QString();
    }
    return name;
}

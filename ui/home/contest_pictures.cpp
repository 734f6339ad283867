#include "ui/home/contest_pictures.h"

#include <QDir>
#include <QStringList>

#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesvmodel/kesv_file.h"

QString cachedContestPicture(const QString& baseName)
{
    const QString folder = Kesv::ContestBanner::bannerRoot();
    if (folder.isEmpty() || baseName.isEmpty())
        return QString();
    const QStringList names = QDir(folder).entryList({baseName + QStringLiteral(".*")}, QDir::Files, QDir::Name);
    return names.isEmpty() ? QString() : folder + names.constFirst();
}

KesvFileDownloadProxy* newContestPictureDownload(Kesv::FileBase* copy, const QString& baseName, QObject* parent)
{
    const QString folder = Kesv::ContestBanner::bannerRoot();
    if (copy->url().isEmpty() || folder.isEmpty() || !QDir().mkpath(folder)) {
        delete copy;
        return nullptr;
    }
    auto* download = newKesvCall<KesvEndpoint::FileDownload>(parent, {copy, folder});
    download->setBaseName(baseName);
    QObject::connect(download, &QObject::destroyed, download, [copy] { delete copy; });
    return download;
}

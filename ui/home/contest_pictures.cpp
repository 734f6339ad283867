/*
 * Looks up and downloads contest pictures by base name in the banner folder. Both download
 * functions pass the same folder check before they build the call, then tie the picture object to
 * that call. The object is therefore deleted at once when the check fails, and otherwise together
 * with the download.
 */
#include "ui/home/contest_pictures.h"

#include <QDir>
#include <QStringList>

#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesvmodel/kesv_file.h"

QString cachedContestPicture(const QString& baseName)
{
    const QString folder = Kesv::ContestBanner::bannerRoot();
    if (folder.isEmpty() || baseName.isEmpty())
        return QString();
    // The filter needs a dot after the base name. With "abc.jpg" and "abc.png" both present,
    // sorting by name makes "abc.jpg" the answer.
    const QStringList names = QDir(folder).entryList({baseName + QStringLiteral(".*")}, QDir::Files, QDir::Name);
    // The two parts are joined without a separator, so bannerRoot() has to end in one.
    return names.isEmpty() ? QString() : folder + names.constFirst();
}

namespace {

// The banner folder, made; empty (and the copy deleted) when the picture has no address or the folder
// cannot be made.
QString pictureFolderFor(Kesv::FileBase* copy)
{
    const QString folder = Kesv::ContestBanner::bannerRoot();
    if (copy->url().isEmpty() || folder.isEmpty() || !QDir().mkpath(folder)) {
        delete copy;
        return QString();
    }
    return folder;
}

// The download writes under the base name and owns the copy, which goes with it.
void ownCopy(KesvFileDownloadProxy& download, Kesv::FileBase* copy, const QString& baseName)
{
    download.setBaseName(baseName);
    // QObject emits destroyed() from its own destructor, after those of the derived classes, so
    // the copy outlasts the download's whole teardown.
    QObject::connect(&download, &QObject::destroyed, &download, [copy] { delete copy; });
}

} // namespace

KesvFileDownloadProxy* newContestPictureDownload(Kesv::FileBase* copy, const QString& baseName, QObject* parent)
{
    const QString folder = pictureFolderFor(copy);
    if (folder.isEmpty())
        return nullptr;
    auto* download = newKesvCall<KesvEndpoint::FileDownload>(parent, {copy, folder});
    ownCopy(*download, copy, baseName);
    return download;
}

KesvFileDownloadProxy* startContestPictureDownload(Kesv::FileBase* copy, const QString& baseName, QObject* owner,
                                                   const std::function<void(const QString& path)>& downloaded)
{
    const QString folder = pictureFolderFor(copy);
    if (folder.isEmpty())
        return nullptr;
    // The callback is captured by value, because the answer may come after this function has
    // returned.
    const auto answered = [downloaded](KesvResultOf<KesvEndpoint::FileDownload> result) {
        if (result)
            downloaded(result.record()->localFilePath());
    };
    return kesvCall<KesvEndpoint::FileDownload>(
        owner, {copy, folder}, answered, {},
        [copy, baseName](KesvFileDownloadProxy& call) { ownCopy(call, copy, baseName); });
}

#pragma once

#include <QString>

#include <functional>

class KesvFileDownloadProxy;
class QObject;

namespace Kesv {
class FileBase;
} // namespace Kesv

// The contest pictures (banners, tag pictures) are kept in the banner folder under a name made from the
// hash of their address, so that no address from outside chooses a file name and two addresses with the
// same last segment never share a copy.

// The cached copy under that base name, with any suffix; empty when there is none.
QString cachedContestPicture(const QString& baseName);

// A download of the picture into the banner folder under the base name, unsent. It owns the copy, which
// goes with it. Null (and the copy deleted) when the picture has no address or the folder cannot be made.
KesvFileDownloadProxy* newContestPictureDownload(Kesv::FileBase* copy, const QString& baseName, QObject* parent);
// The same download made below the owner and sent: the path of the written copy reaches `downloaded`
// while the owner lives; a failure ends it without a message. Null (the copy deleted) when nothing went
// out.
KesvFileDownloadProxy* startContestPictureDownload(Kesv::FileBase* copy, const QString& baseName, QObject* owner,
                                                   const std::function<void(const QString& path)>& downloaded);

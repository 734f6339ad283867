#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

#include "ui/kesvmodel/kesv_resource_base.h"

class QWidget;

namespace Kesv {
class ArtworkBase;
class BookBase;
class ImageBase;
} // namespace Kesv

// The cloud browser and image dialogs that the main window's cloud commands run: the artwork list, an
// image's details and versions, the download that opens a version, and the posting of a local file.
// Their library installs them; while one is not installed its command ends where it would have run it,
// as a dialog closed without a choice. Tests install their own.

// What the artwork list closed with: the chosen artwork as the resource of its kind (not yet loaded),
// or null; the version chosen in it (-1 the artwork's own); whether it is to open in the reference
// window; its count of annotations the user has not read (-1 unknown).
struct TArtworkListChoice {
    std::unique_ptr<Kesv::ResourceBase> artwork;
    int version = -1;
    bool asReference = false;
    int unreadAnnotations = -1;
};
// The modal artwork list, its type filter fixed when type is above 0, offering to open an illustration
// in the reference window when asked.
using TArtworkListDialog = std::function<TArtworkListChoice(QWidget* parent, int type, bool allowOpenAsReference)>;
// The image's details; true when the user changed the artwork there.
using TImageDetailDialog = std::function<bool(QWidget* parent, Kesv::ImageBase& image)>;
// The image's version list: accepted with a version, to open in a canvas or as a reference.
struct TImageVersionChoice {
    bool accepted = false;
    int version = -1;
    bool asReference = false;
};
using TImageVersionListDialog = std::function<TImageVersionChoice(QWidget* parent, Kesv::ImageBase& image)>;
// A version of a cloud image brought down into a private file: the file's path (empty when nothing came)
// and the version it holds; or, for an image that has no version yet, nothing with noVersion set.
struct TCloudDocument {
    QString path;
    int version = -1;
    bool noVersion = false;
    // The downloaded file's type as the service named it.
    QString contentType;
};
// Reads the image anew into the record and downloads its version (-1 the latest) into a private file,
// which the caller opens and removes.
using TImageOpenDialog = std::function<TCloudDocument(QWidget* parent, Kesv::ArtworkBase& artwork, int version)>;
// Asks title, description and age restriction for the native file at the path, posts it with its
// pixel size and opens the user's posts page; true when the post was made.
using TSubmitLocalFileDialog = std::function<bool(QWidget* parent, const QString& path, QSize pixelSize)>;

// The artwork list in its posting mode: the user posts finished artworks of their own from it (and, in
// Japanese, sends comics to publishers) until they close it.
using TArtworkPostListDialog = std::function<void(QWidget* parent)>;

// What the artwork list hands to the main window: a book to preview in a window that stays after the
// list closes, and an artwork whose details changed, for the canvases that show it.
using TBookPreview = std::function<void(const Kesv::BookBase& book)>;
using TArtworkChanged = std::function<void(const Kesv::ArtworkBase& artwork)>;

struct TCloudArtworkDialogs {
    TArtworkListDialog artworkList;
    TArtworkPostListDialog artworkPostList;
    TImageDetailDialog imageDetail;
    TImageVersionListDialog versionList;
    TImageOpenDialog imageOpen;
    TSubmitLocalFileDialog submitLocalFile;
    TBookPreview bookPreview;
    TArtworkChanged artworkChanged;
};

// The installed dialogs; assign a member to install it, an empty function to remove it.
TCloudArtworkDialogs& cloudArtworkDialogs();
// Installs the library's own dialogs of both tables (and of the sync table); the program does it once
// at start.
void installCloudDialogs();

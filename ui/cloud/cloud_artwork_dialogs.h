#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace Kesv {
class ArtworkBase;
class ImageBase;
class ResourceBase;
} // namespace Kesv

// The cloud browser and image dialogs that the main window's cloud commands run: the artwork list, an
// image's details and versions, the download that opens a version, and the posting of a local file.
// Their library installs them; while one is not installed its command ends where it would have run it,
// as a dialog closed without a choice. Tests install their own.

// The modal artwork list, its type filter fixed when type is above 0: the chosen artwork as the
// resource of its kind (the caller owns it), or null.
using TArtworkListDialog = std::function<std::unique_ptr<Kesv::ResourceBase>(QWidget* parent, int type)>;
// The image's details; true when the user changed the artwork there.
using TImageDetailDialog = std::function<bool(QWidget* parent, Kesv::ImageBase& image)>;
// The image's version list: accepted with a version, to open in a canvas or as a reference.
struct TImageVersionChoice {
    bool accepted = false;
    int version = -1;
    bool asReference = false;
};
using TImageVersionListDialog = std::function<TImageVersionChoice(QWidget* parent, Kesv::ImageBase& image)>;
// Downloads the version of the artwork and opens it as a canvas; true when it opened.
using TImageOpenDialog = std::function<bool(QWidget* parent, Kesv::ArtworkBase& artwork, int version)>;
// Asks title, description and age restriction for the native file at the path, posts it with its
// pixel size and opens the user's posts page; true when the post was made.
using TSubmitLocalFileDialog = std::function<bool(QWidget* parent, const QString& path, QSize pixelSize)>;

struct TCloudArtworkDialogs {
    TArtworkListDialog artworkList;
    TImageDetailDialog imageDetail;
    TImageVersionListDialog versionList;
    TImageOpenDialog imageOpen;
    TSubmitLocalFileDialog submitLocalFile;
};

// The installed dialogs; assign a member to install it, an empty function to remove it.
TCloudArtworkDialogs& cloudArtworkDialogs();

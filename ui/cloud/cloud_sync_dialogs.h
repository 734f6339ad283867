#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/paint/brush_info.h"
#include "engine/uiview/brush_list_view.h"

class MaterialItemModel;
class QDialog;
class QWidget;

namespace Kesv {
class BrushPreference;
class MaterialPreference;
} // namespace Kesv

// The dialogs that carry the user's brushes and materials to and from the service together with their
// files: their library installs them; while one is not installed its command runs as if the dialog
// failed. Tests install their own.

// Downloads the set the document names (its folder), brush files included, into the document; true
// on success.
using TBrushDownloadDialog = std::function<bool(QWidget* parent, Kesv::BrushPreference& set)>;
// The brush list an upload works on: copies of the panel's brushes and groups, and how a brush that got a
// cloud material is recorded on the panel's brush at the same place, the list then saved.
struct TBrushUploadSource {
    std::vector<tolv::TBrushInfo> brushes;
    std::vector<tolv::BrushGroup> groups;
    std::function<void(size_t index, int64_t cloudId, const std::u16string& cloudUuid)> record;
};
// Makes the dialog that uploads the brush list as the user's own set. The caller owns it and runs it
// modally: accepted on success; it emits rejected() on failure or cancel.
using TBrushUploadDialog = std::function<QDialog*(TBrushUploadSource source)>;
// Downloads the material set the document names (its folder and partner marks), files included, into
// the document's own tree, beside the library of the model it is bound to; true on success.
using TMaterialDownloadDialog = std::function<bool(QWidget* parent, Kesv::MaterialPreference& set)>;
// Uploads the library of the model as the user's own set, new materials first; true on success.
using TMaterialUploadDialog = std::function<bool(QWidget* parent, MaterialItemModel& library)>;

struct TCloudSyncDialogs {
    TBrushDownloadDialog brushDown;
    TBrushUploadDialog brushUp;
    TMaterialDownloadDialog materialDown;
    TMaterialUploadDialog materialUp;
};

// The installed dialogs; assign a member to install it, an empty function to remove it.
TCloudSyncDialogs& cloudSyncDialogs();

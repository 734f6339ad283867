#pragma once

#include <QString>

#include "engine/paint/brush_info.h"

namespace Kesv {
class Material;
}

// A fetched brush material made into a local brush: its record, and its script or tip picture stored in
// the brush folders under a name that records its cloud id. The cloud brush list, the link handler and
// the brush set download share these steps.

// The record of the material: the settings when their type is one the program knows, else a script
// brush (a material without a file) or a bitmap brush of size 80 (a material with one); the name falls
// back to the title and the cloud id is the material's. False, the record as far as it came, when the
// material is a script brush without a script.
bool cloudBrushRecord(const Kesv::Material& material, tolv::TBrushInfo& brush);

// Whether the material's brush lives in a script it carries rather than in a tip picture.
bool cloudBrushHasScript(const Kesv::Material& material);

// The script stored as "<seconds>_cloud_<id>.bs" in the folder (ending in "/"), or with "_<n>" before
// the suffix when that name is taken. The script is outside data: it is stored only when the brush
// sandbox accepts it (bounded, source, compiles), and written whole or not at all. The name on success;
// empty, nothing left behind, otherwise.
QString storeCloudBrushScript(const Kesv::Material& material, const QString& folder, qint64 seconds);

// The downloaded tip picture moved to "<seconds>_cloud_<id>_<uuid without braces and dashes>.<suffix>"
// in the folder, or with "_<n>" before the suffix when that name is taken. The name on success; empty
// when the move failed, the downloaded file then removed.
QString storeCloudBrushTip(const Kesv::Material& material, const QString& downloaded, const QString& folder,
                           qint64 seconds);

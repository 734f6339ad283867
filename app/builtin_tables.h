#pragma once

#include <QString>

#include <span>

// Fixed tables and names that several parts of the interface read: the Perlin-noise filter's presets,
// the new-comic pane's page templates, the material library's names and drag formats, and the file
// of a dialog's last settings.

// One entry of the noise dialog's preset list: its item data, the filter-catalog id of its text and
// the settings as a compact JSON object with its keys in alphabetical order.
struct TNoisePreset {
    int data;
    int textId;
    const char* json;
};

// The twelve presets in list order (after the list's empty first entry).
std::span<const TNoisePreset> noisePresets();
// The preset of the item data (100 to 111); null for any other.
const TNoisePreset* findNoisePreset(int data);

// One page template of the new-comic pane: a catalog label (of the new-image catalog, or of the
// comic project catalog), shown with ": 350dpi" or ": 600dpi" when showDpi is set; sizes in
// centimetres, an inner size of -1 for no safe line. The background is left (0), transparent (1) or
// white (2); the pane offers the rows of its group.
struct TComicTemplate {
    int labelId;
    bool showDpi;
    int dpi;
    double outerWidth;
    double outerHeight;
    double innerWidth;
    double innerHeight;
    double bleed;
    int background = 0;
    int group = 0;
    bool projectLabel = false;
};

std::span<const TComicTemplate> comicTemplates();

// The material library inside the per-user data folder, the marker of its folders, its settings
// file, and the drag formats of a material folder and of a material item.
inline const QString materialLibraryFolderName = QStringLiteral("material2");
inline const QString materialInitMarkerName = QStringLiteral("doInitialize.txt");
inline const QString materialSettingsFileName = QStringLiteral("material.ini");
inline const QString materialFolderMimeType = QStringLiteral("application/vnd.emberlyn.materialitemmodel.folder");
inline const QString materialItemMimeType = QStringLiteral("application/vnd.emberlyn.materialitemmodel.material");

// The file in a restorable dialog's settings folder that holds its last settings.
inline const QString dialogDefaultPresetFileName = QStringLiteral("default.json");

// The annotation detail panel's comment editor, which its key filter finds by this name.
inline const QString annotationCommentEditorName = QStringLiteral("___AnnotationCommentTextEdit___");

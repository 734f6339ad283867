#pragma once

#include <QString>

class WindowPanels;

// The brush, brush size and palette panels' contents from and into their files in the data folder: the
// brush list with its active entry (Brush2.ini, taking over an older list file), its groups
// (BrushGroup.ini), the brush sizes (BrushSize.ini) and the palette (Palette.ini).
class PanelFiles {
public:
    explicit PanelFiles(WindowPanels& panels) : panels_(panels) {}
    PanelFiles(const PanelFiles&) = delete;
    PanelFiles& operator=(const PanelFiles&) = delete;

    // The data folder the files are in, known once the window has made it.
    void setFolder(const QString& dataFolder) { folder_ = dataFolder; }
    // Every file into its panel, which must be built; the brushes before their groups.
    void loadAll();
    // Every panel into its file.
    void saveAll();
    // The brush list and its groups are left alone while their panel is not built.
    void saveBrushes();
    void saveBrushGroups();
    void saveBrushSizes();
    void savePalettes();

private:
    void loadBrushes();
    void loadBrushGroups();
    void loadBrushSizes();
    void loadPalettes();

    WindowPanels& panels_;
    QString folder_;
};

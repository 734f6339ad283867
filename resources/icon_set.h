// The icons of the program, by resource file name, and their rendering at a pixel scale.
#pragma once

#include <QImage>

#include <span>
#include <string_view>

class QPainter;

namespace tolv::icons {

struct TIconSpec {
    const char* name;        // file name under :/images/
    int size;                // side (the width of a tall icon) in pixels at 1x
    void (*draw)(QPainter&); // draws in icon units, 0..size across and 0..height down
    int height = 0;          // 0: a square icon
};

std::span<const TIconSpec> iconTable();
// The canvas's tool cursors: 32 units, each drawn with its acting point on the cursor's hot spot.
std::span<const TIconSpec> cursorIconTable();
// The tool bar's tool icons: 20 units, light on the dark tool bar.
std::span<const TIconSpec> toolIconTable();
// The buttons of the option, cloud, undo and annotation bars: 16 units.
std::span<const TIconSpec> barIconTable();
// The 3D perspective editor's buttons (16 units) and its axis handles (12 units on a blue key).
std::span<const TIconSpec> editor3DIconTable();
// The layer list's row marks: lock, draft, clip arrow, folders, edge effect and the gear.
std::span<const TIconSpec> layerListIconTable();
// The buttons of the panels and dialogs (16 units) and the pictures of the new-canvas, key-capture and About
// dialogs.
std::span<const TIconSpec> panelIconTable();
// The home dialog's start actions and user area, and the cloud material browser's buttons: 16 units.
std::span<const TIconSpec> cloudIconTable();
// The style sheet's images, named "stylesheet/<file>" (they go under :/stylesheet/images/).
std::span<const TIconSpec> styleImageTable();
// Searches every table.
const TIconSpec* findIcon(std::string_view name);

// The icon drawn at `scale` pixels per unit on a transparent image.
QImage renderIcon(const TIconSpec& spec, int scale);

} // namespace tolv::icons

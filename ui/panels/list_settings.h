#pragma once

#include <vector>

#include "engine/page/manga_palette.h"

class QSettings;

// The preset brush sizes and the palette in their settings files: one INI group per entry, named
// by its position ("0", "1", ...), reading up to the first group without its first key. The files
// come back from the cloud sync and older versions, so what they give is held to the ranges the
// program uses and their length is bounded.

// The sizes of the file, each held to the brush's 1..1000; the 24 default sizes when it gives none.
std::vector<double> readBrushSizeSettings(QSettings& file);
// Replaces the file's whole content.
void writeBrushSizeSettings(QSettings& file, const std::vector<double>& sizes);
// The 24 sizes offered when no list was stored.
std::vector<double> defaultBrushSizes();

// The colours of the file, opaque; a channel outside 0..255 is held to it, a missing one is 255.
// Channels read alike from the one-byte variant form this program writes and from plain digits.
std::vector<tolv::CMangaPalette> readPaletteSettings(QSettings& file);
// Replaces the file's whole content; an empty palette leaves the file without keys.
void writePaletteSettings(QSettings& file, const std::vector<tolv::CMangaPalette>& colours);

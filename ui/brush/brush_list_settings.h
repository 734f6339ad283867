#pragma once

#include <vector>

#include "engine/paint/brush_info.h"
#include "engine/uiview/brush_list_view.h"

class QSettings;

// The brush list and its groups in the settings files: one INI group per entry, named by its
// position ("0", "1", ...), reading up to the first missing one. Values from the file are held to
// the ranges the records allow.

// Appends the brushes of the file; a tip-image or script brush without its file is left out. The
// active index is the file's (0 when missing).
void readBrushListSettings(QSettings& file, std::vector<tolv::TBrushInfo>& brushes, int& activeIndex);
// Replaces the file's whole content.
void writeBrushListSettings(QSettings& file, const std::vector<tolv::TBrushInfo>& brushes, int activeIndex);
void readBrushGroupSettings(QSettings& file, std::vector<tolv::BrushGroup>& groups);
void writeBrushGroupSettings(QSettings& file, const std::vector<tolv::BrushGroup>& groups);

#pragma once

#include <vector>

#include "engine/paint/brush_info.h"
#include "engine/uiview/brush_list_view.h"

class QSettings;
class QString;

// The brush list and its groups in the settings files: one INI group per entry, named by its
// position ("0", "1", ...), reading up to the first missing one. Values from the file are held to
// the ranges the records allow.

// The first start after an upgrade: the older "Brush.ini" of the data folder becomes "Brush2.ini"
// when that is missing, and a list file of the older generation is kept once beside it, as
// "Brush2.ini.el1523", before anything rewrites it. A failed copy leaves things as they are.
void takeOverBrushListFile(const QString& dataFolder);
// Appends the brushes of the file; a tip-image or script brush without its file is left out. The
// active index is the file's (0 when missing). A file without a version keeps the older parameter
// layout of bitmap and scatter brushes, which are converted.
void readBrushListSettings(QSettings& file, std::vector<tolv::TBrushInfo>& brushes, int& activeIndex);
// Brushes whose group is not in a list of groupCount groups belong to no group (-1).
void confineBrushGroups(std::vector<tolv::TBrushInfo>& brushes, size_t groupCount);
// Replaces the file's whole content.
void writeBrushListSettings(QSettings& file, const std::vector<tolv::TBrushInfo>& brushes, int activeIndex);
void readBrushGroupSettings(QSettings& file, std::vector<tolv::BrushGroup>& groups);
void writeBrushGroupSettings(QSettings& file, const std::vector<tolv::BrushGroup>& groups);

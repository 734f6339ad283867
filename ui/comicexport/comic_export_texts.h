/*
 * Names the numbers under which the wizard's texts are looked up, grouped by catalog, and supplies
 * the line start shared by the summary sections. A number has meaning only together with its
 * catalog, since the groups reuse the same ones: 3 is both grey8 and quality, and 0 is both
 * rasterizeOption and viewMenu. Where a run of texts belongs to a list of choices, only its first
 * number is named.
 */
#pragma once

// The catalog texts of the comic export wizard and job, by catalog.
#include <QString>

namespace comic_export_text {
// Every line of a summary section after its heading starts so.
inline QString summaryIndent()
{
    // The line break comes first, so a heading or an earlier line needs none at its end.
    return QStringLiteral("\n  ");
}

// General messages.
constexpr int exportFileSettingsHeading = 50083;
constexpr int rasterize = 50084;
constexpr int selectFileType = 50085;
constexpr int selectSettings = 50086;
constexpr int reducePrompt = 50087;
constexpr int selectDestination = 50088;
constexpr int projectReference = 50089;
constexpr int sizeAfterReduction = 50090;
constexpr int browse = 50091;
constexpr int transparentBackground = 50092;
constexpr int createSubFolder = 50094;
constexpr int fileType = 50097;
constexpr int exportFileSettings = 50098;
constexpr int makeTransparent = 50099;
constexpr int keepOpaque = 50100;
constexpr int doNotRasterize = 50101;
constexpr int confirmHeading = 50102;
constexpr int rasterizeSettings = 50103;
constexpr int keepTextLayers = 50104;
constexpr int reduceSettings = 50105;
constexpr int doNotReduce = 50106;
constexpr int destinationSettings = 50107;
constexpr int subFolderSummary = 50108;
constexpr int openFolder = 50109;
constexpr int textLayerWarning = 50110;
// Filled by comicExportSizeLine with five values: width, unit, height, unit and resolution.
constexpr int sizeLine = 50111;
constexpr int halftoneProcess = 50122;
constexpr int halftoneLock = 50123;
constexpr int halftoneRelease = 50124;
constexpr int halftoneKeep = 50125;
constexpr int fileNameDigits = 50126;
constexpr int cmykFormat = 50127;
constexpr int profileListsNotice = 50128;
constexpr int pageNumber = 10084;
constexpr int printPageNumber = 10085;
// Position p, counted from 0, has the text 10086 + p, so 5 gives 10091; the run has to match
// positionCount, which is 6.
constexpr int positionFirst = 10086; // 10086 … 10091: lower outside … upper inside
constexpr int positionLabel = 10092;
constexpr int font = 10093;
constexpr int edge = 10094;
constexpr int blind = 10095;
constexpr int distance = 10096;
constexpr int sequenceNumber = 10097;
constexpr int ownPageNumber = 10098;
constexpr int startNumber = 10099;
constexpr int numberValue = 10100;
constexpr int pagesOnlyNote = 10101;
constexpr int vertical = 10102;
constexpr int horizontal = 10103;
constexpr int pageDirection = 10104;
constexpr int noPageNumber = 10105;
// Rasterize catalog.
constexpr int rasterizeOption = 0;
// The three colour texts are 2, 3 and 10, not a run, so they cannot be reached by adding the
// colour index to the first.
constexpr int colour32 = 2;
constexpr int grey8 = 3;
constexpr int rasterizeArea = 5;
constexpr int finishLine = 6;
constexpr int bleed = 7;
constexpr int trimMarks = 8;
constexpr int excludeText = 9;
constexpr int mono1 = 10;
constexpr int allPages = 11;
constexpr int followPage = 12;
constexpr int colourMode = 13;
// Misc catalog.
constexpr int colourManagementSettings = 800;
constexpr int cmykSoftProof = 802;
constexpr int displayProfile = 807;
constexpr int renderingIntent = 808;
// Four texts for the four values of intentCount: index 3 gives 812.
constexpr int intentFirst = 809; // 809 … 812
constexpr int blackPoint = 813;
constexpr int calibrateNotice = 815;
// Save-options catalog.
constexpr int quality = 3;
constexpr int dontCompress = 6;
constexpr int compress = 7;
// New-image catalog.
constexpr int rgbProfile = 54;
constexpr int cmykProfile = 55;
// The View menu's title.
constexpr int viewMenu = 0;
// The team comic project catalog: 1016 … 1018 by page progression 1 … 3.
constexpr int progressionFirst = 1016;
// Main catalog.
constexpr int antialiasing = 20;
} // namespace comic_export_text

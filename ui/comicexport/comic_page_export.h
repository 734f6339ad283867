#pragma once

#include <QString>

#include "engine/document/export_options.h"
#include "engine/render/comic_page.h"
#include "ui/comicexport/comic_export_settings.h"

// One downloaded page of a cloud comic project (a native document, or a draft package with the
// suffix "dci") turned into one numbered file of the chosen type: copied or re-saved as a native
// document, written as a layered PSD, or rendered flat in its colour depth with its page number.

// Every choice a page export reads, taken from the wizard once the user finished it.
struct ComicPageExportChoices : ComicFileChoices {
    tolv::TExportOptions options;
    // The page converted through the chosen profiles: soft-proofed flat images, a CMYK PSD.
    bool useCmyk = false;
    QString rgbProfilePath;
    QString cmykProfilePath;
    int renderingIntent = 0;
    bool blackPointCompensation = false;
    double factor = 1.0;
    tolv::HalftoneExport halftone = tolv::HalftoneExport::bake;
    int fileNameLength = 4;
    // The project's resolution, which a rasterized PSD takes.
    int projectDpi = 0;
    bool printPageNumber = false;
    tolv::PageNumberPosition numberPosition = tolv::PageNumberPosition::lowerOutside;
    tolv::TPageNumberStyle numberStyle;
    double numberEdgeWidthMm = 0.0;
    double numberHSpaceCm = 0.3;
    double numberVSpaceCm = 0.5;
};

// The choices of a finished wizard as the page export reads them; the export options take the
// area, the exclude-text flag and the CMYK flag, the background is set per format. The profile files
// are those the wizard's lists name.
ComicPageExportChoices comicPageChoices(const ComicExportSettings& settings, int projectDpi,
                                        const QString& rgbProfilePath = QString(),
                                        const QString& cmykProfilePath = QString());

struct ComicPageSource {
    // The page's 1-based place in the project's item list: the number of its file.
    int index = 0;
    QString path;
    // -1: no number is printed.
    int printNumber = -1;
    tolv::PageSide side = tolv::PageSide::none;
    // The page's finish colour mode (2 grayscale, 3 monochrome).
    int colorMode = 0;
};

// Writes the page into the destination folder, which must exist. Work files go into a folder of
// their own under workFolder and are removed whatever the outcome; the downloaded file is never
// changed. The output is written beside its name and renamed over it only when whole, so a failed
// page leaves no half file and an earlier file of the same name stays. False on any failure.
bool exportComicPage(const ComicPageExportChoices& choices, const ComicPageSource& page, const QString& destination,
                     const QString& workFolder);

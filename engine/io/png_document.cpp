/*
 * Moves pages between PNG files and a document. On import, a finished read's kind picks which of
 * its images becomes the document, and resolution and colour profile follow only once that has
 * worked. On export, the options are resolved first, since their rectangle sizes the file; depth
 * and background then choose the PNG form, and the document renders bands that a callback feeds
 * row by row to one writer.
 */
#include "engine/io/png_document.h"

#include "engine/colour/color_management.h"
#include "engine/document/export_options.h"
#include "engine/document/manga_document.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/image/png_write.h"
#include "engine/io/png_read.h"
#include "engine/tile/image_tile.h"

namespace tolv {

namespace {

// PNG keywords are 1 to 79 Latin-1 characters.
constexpr size_t pngDocumentMaxProfileName = 79;

// Keeps printable ASCII only, narrower than the keyword rule: the UTF-8 name "Café RGB" loses both
// bytes of its é and becomes "Caf RGB".
std::string pngDocumentProfileName(const std::string& description)
{
    std::string name;
    for (char c : description) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 32 && u < 127 && name.size() < pngDocumentMaxProfileName)
            name.push_back(c);
    }
    // Trimming follows the length cut, so a space kept as the 79th character goes too, leaving 78.
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    while (!name.empty() && name.front() == ' ')
        name.erase(name.begin());
    return name.empty() ? std::string("ICC profile") : name;
}

// The user pointer must be the export's CPngWriter. The first failing row ends the band, and its
// code is returned to the renderer.
template <class Band>
int32_t pngDocumentWriteBand(Band& band, void* user)
{
    auto* writer = static_cast<CPngWriter*>(user);
    for (int32_t y = 0; y < band.height; ++y)
        if (const int32_t code = writer->writeRow(band.rowRead(y)))
            return code;
    return PNG_WRITE_OK;
}

} // namespace

bool applyToDocument(const TPNGReadInfo& info, CMangaDocument& document)
{
    bool made = false;
    switch (info.kind) {
    case 0:
        made = info.image1 && document.initFromImage1(*info.image1);
        break;
    case 1:
        made = info.image8 && document.initFromImage8(*info.image8);
        break;
    case 2:
        made = info.image32 && document.initFromImage32(*info.image32);
        break;
    default:
        break;
    }
    // A failed read has kind -1 and ends here too, before resolution or colour settings are
    // touched.
    if (!made)
        return false;
    document.setDpi(info.getResolution());
    if (!info.iccProfile.empty()) {
        CColorManagement& colour = document.getColorManagement();
        colour.setRgbProfile(info.iccProfile.data(), info.iccProfile.size());
        colour.setEnabled(true);
    }
    return true;
}

int32_t exportDocumentPng(const std::u16string& path, CMangaDocument& document, TExportOptions& options,
                          int32_t depthKind, bool embedProfile, bool skipSrgbCheck)
{
    if (depthKind < 0 || depthKind > 2 || !options.resolveRect(document))
        return PNG_WRITE_NO_OPTIONS;
    // The top byte is alpha, and anything above zero counts as opaque: 0x80ffffff gives grey or
    // RGB, 0x00ffffff a palette or RGBA.
    const bool opaque = (options.background >> 24) != 0;
    TPngForm form = TPngForm::rgba;
    switch (depthKind) {
    case 0:
        form = opaque ? TPngForm::gray1 : TPngForm::palette1;
        // The form is already chosen, so clearing the alpha here doesn't turn it into a palette.
        // The caller's options keep this change.
        if (opaque)
            options.background = 0x00ffffffu;
        break;
    case 1:
        form = opaque ? TPngForm::gray8 : TPngForm::palette8;
        break;
    default:
        form = opaque ? TPngForm::rgb : TPngForm::rgba;
        break;
    }
    CColorManagement& colour = document.getColorManagement();
    TPngProfile profile;
    const bool withProfile = depthKind == 2 && embedProfile && colour.isEnabled() && colour.hasRgbProfile()
        && (skipSrgbCheck || !isFaultySrgbProfile(colour.rgbProfileBytes()));
    if (withProfile) {
        profile.name = pngDocumentProfileName(colour.getRgbProfileName());
        // Borrowed from the document's colour management, not copied.
        profile.bytes = &colour.rgbProfileBytes();
    }
    CPngWriter writer;
    const TRect rect = options.getRect();
    int32_t code = writer.begin(path, rect.w, rect.h, form, int32_t(document.getDpi()),
                                withProfile ? &profile : nullptr, embedProfile && skipSrgbCheck);
    if (code)
        return code == PNG_WRITE_NO_ROW ? PNG_WRITE_NO_BAND_ROW : code;
    switch (depthKind) {
    case 0:
        code = document.renderExportBands1(options, pngDocumentWriteBand<CImage1>, &writer);
        break;
    case 1:
        code = document.renderExportBands8(options, pngDocumentWriteBand<CImage8>, &writer);
        break;
    default:
        code = document.renderExportBands32(options, pngDocumentWriteBand<CImage32>, &writer);
        break;
    }
    // The file is finished only if every band rendered without a code.
    return code ? code : writer.finish();
}

} // namespace tolv

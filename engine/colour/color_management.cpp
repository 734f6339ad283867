/*
 * Holds ICC profiles in slots and converts image pixels through Little CMS transforms built from
 * them, either straight from RGB to the monitor or, as a proof, through CMYK and back. Transforms
 * are built on demand or all at once and then kept, so a changed profile, intent or black point
 * setting reaches an existing transform only once it is dropped and built again, as
 * rebuildTransforms does. The object owns the profile and transform handles and releases them in
 * its destructor.
 */
#include "engine/colour/color_management.h"

#include <lcms2.h>

#include <cstdlib>

#include "engine/geometry/clip.h"
#include "engine/geometry/rect.h"
#include "engine/image/image32.h"

namespace tolv {

namespace {

// The program orders intents perceptual, saturation, relative, absolute; ICC orders the middle
// two the other way round.
cmsUInt32Number colourIntentToIcc(int32_t intent)
{
    switch (intent) {
    case CColorManagement::intentSaturation:
        return INTENT_SATURATION;
    case CColorManagement::intentRelative:
        return INTENT_RELATIVE_COLORIMETRIC;
    case CColorManagement::intentAbsolute:
        return INTENT_ABSOLUTE_COLORIMETRIC;
    // Any value not named above counts as perceptual.
    default:
        return INTENT_PERCEPTUAL;
    }
}

std::string colourProfileDescription(cmsHPROFILE profile)
{
    // Zero-filled, with the last byte kept out of the size passed on, so the text is terminated
    // even when the profile gives no description or a long one.
    char text[256] = {};
    cmsGetProfileInfoASCII(profile, cmsInfoDescription, "\0\0\0", "\0\0\0", text, sizeof(text) - 1);
    return std::string(text);
}

cmsHPROFILE colourOpenProfile(const uint8_t* data, size_t length)
{
    if (!data || length == 0 || length > colorProfileMaxBytes)
        return nullptr;
    return cmsOpenProfileFromMem(data, cmsUInt32Number(length));
}

// Row buffers of one conversion, freed together.
struct TColourRows {
    // Null until allocated; free accepts null, so convertRect can return early with only some of
    // the rows made.
    uint8_t* rgbIn = nullptr;
    uint16_t* cmyk = nullptr;
    uint8_t* rgbOut = nullptr;
    ~TColourRows()
    {
        std::free(rgbIn);
        std::free(cmyk);
        std::free(rgbOut);
    }
};

} // namespace

CColorManagement::CColorManagement()
{
    // The built-in profile has a handle but no entry in bytes_, a state that copyProfiles treats
    // as an empty slot.
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    profiles_[slotDefaultMonitor] = srgb;
    if (srgb)
        descriptions_[slotDefaultMonitor] = colourProfileDescription(srgb);
}

CColorManagement::~CColorManagement()
{
    release();
}

void CColorManagement::release()
{
    dropTransforms();
    // Empties the built-in sRGB slot as well; it is not made again here.
    for (int32_t slot = 0; slot < slotCount; ++slot) {
        if (profiles_[slot])
            cmsCloseProfile(profiles_[slot]);
        profiles_[slot] = nullptr;
        descriptions_[slot].clear();
        bytes_[slot].clear();
        bytes_[slot].shrink_to_fit();
    }
}

bool CColorManagement::setProfile(int32_t slot, const uint8_t* data, size_t length)
{
    if (slot < 0 || slot >= slotCount)
        return false;
    // A new profile may make a transform possible that failed before, so runTransform gets to try
    // again.
    for (bool& f : failed_)
        f = false;
    // The old profile goes before the new data is looked at, so refused data leaves the slot
    // empty, and data must not point into this slot's own bytes_.
    clearProfile(slot);
    cmsHPROFILE profile = colourOpenProfile(data, length);
    if (!profile)
        return false;
    profiles_[slot] = profile;
    descriptions_[slot] = colourProfileDescription(profile);
    bytes_[slot].assign(data, data + length);
    return true;
}

void CColorManagement::clearProfile(int32_t slot)
{
    if (slot < 0 || slot >= slotCount)
        return;
    if (profiles_[slot])
        cmsCloseProfile(profiles_[slot]);
    profiles_[slot] = nullptr;
    bytes_[slot].clear();
    descriptions_[slot].clear();
}

void CColorManagement::copyProfiles(const CColorManagement& other)
{
    // Copying from itself would have setProfile clear the bytes it is about to read.
    if (&other == this)
        return;
    for (int32_t slot = slotChosenMonitor; slot < slotCount; ++slot) {
        // Handles are not shared: each profile is opened anew from the kept bytes, so both objects
        // close their own.
        if (other.profiles_[slot] && !other.bytes_[slot].empty())
            setProfile(slot, other.bytes_[slot].data(), other.bytes_[slot].size());
        else
            clearProfile(slot);
    }
    enabled_ = other.enabled_;
    cmykView_ = other.cmykView_;
    intent_ = other.intent_;
    blackPointCompensation_ = other.blackPointCompensation_;
    useChosenMonitorProfile_ = other.useChosenMonitorProfile_;
    // Comes last because the intent and black point setting copied above are fixed into a
    // transform when it is made.
    rebuildTransforms();
}

void CColorManagement::buildTransform(int32_t i)
{
    if (i < 0 || i >= transformCount || transforms_[i])
        return;
    void* from = nullptr;
    void* to = nullptr;
    cmsUInt32Number inFormat = TYPE_RGB_8;
    cmsUInt32Number outFormat = TYPE_RGB_8;
    switch (i) {
    case transformRgbToMonitor:
        from = profiles_[slotRgb];
        to = getMonitorProfile();
        break;
    case transformRgbToCmyk:
        from = profiles_[slotRgb];
        to = profiles_[slotCmyk];
        outFormat = TYPE_CMYK_16;
        break;
    // CMYK to monitor, the second half of a proof; it reads the 16-bit layout that
    // transformRgbToCmyk puts out.
    default:
        from = profiles_[slotCmyk];
        to = getMonitorProfile();
        inFormat = TYPE_CMYK_16;
        break;
    }
    // With either profile missing the transform stays null, which hasTransform and runTransform
    // report as false.
    if (!from || !to)
        return;
    const cmsUInt32Number flags = blackPointCompensation_ ? cmsFLAGS_BLACKPOINTCOMPENSATION : 0;
    transforms_[i] = cmsCreateTransform(from, inFormat, to, outFormat, colourIntentToIcc(intent_), flags);
}

void CColorManagement::buildTransforms()
{
    for (int32_t i = 0; i < transformCount; ++i)
        buildTransform(i);
}

void CColorManagement::dropTransforms()
{
    for (void*& t : transforms_) {
        if (t)
            cmsDeleteTransform(t);
        t = nullptr;
    }
}

void CColorManagement::rebuildTransforms()
{
    dropTransforms();
    for (bool& f : failed_)
        f = false;
    buildTransforms();
}

bool CColorManagement::hasTransform(int32_t i)
{
    if (i < 0 || i >= transformCount)
        return false;
    // Tries a missing transform again on every call, whatever failed_ says.
    buildTransform(i);
    return transforms_[i] != nullptr;
}

bool CColorManagement::runTransform(int32_t i, const void* in, void* out, uint32_t count)
{
    if (i < 0 || i >= transformCount || failed_[i])
        return false;
    buildTransform(i);
    if (!transforms_[i]) {
        // Remembers the failure, so later calls return at once instead of building again, until
        // setProfile or rebuildTransforms clears the mark.
        failed_[i] = true;
        return false;
    }
    cmsDoTransform(transforms_[i], in, out, count);
    return true;
}

// Needs room in out for four 16-bit values per pixel. When the CMYK view is off or a transform is
// missing, out stays as it was and the caller is not told.
void CColorManagement::rgbToCmyk16(const uint8_t* in, uint16_t* out, uint32_t count)
{
    if (hasDisplayTransform() && cmykView_)
        runTransform(transformRgbToCmyk, in, out, count);
}

void CColorManagement::applyToImage(CImage32& image)
{
    applyToImageRect(image, TRect(0, 0, image.width, image.height));
}

void CColorManagement::applyToImageRect(CImage32& image, const TRect& rect)
{
    if (!enabled_ || !hasDisplayTransform())
        return;
    const bool proof = cmykView_ && canSoftProof();
    convertRect(image, rect, transforms_[transformRgbToMonitor], proof ? transforms_[transformRgbToCmyk] : nullptr,
                proof ? transforms_[transformCmykToMonitor] : nullptr);
}

void CColorManagement::applyBuiltToImageRect(CImage32& image, const TRect& rect) const
{
    // Being const, it builds nothing: only transforms made beforehand are used, and without the
    // display one the image stays unchanged.
    if (!enabled_ || !transforms_[transformRgbToMonitor])
        return;
    const bool proof = cmykView_ && transforms_[transformRgbToCmyk] && transforms_[transformCmykToMonitor];
    convertRect(image, rect, transforms_[transformRgbToMonitor], proof ? transforms_[transformRgbToCmyk] : nullptr,
                proof ? transforms_[transformCmykToMonitor] : nullptr);
}

// Packs each row's R, G, B, runs it through the display transform (or, with both CMYK
// transforms given, through CMYK and back) and puts the result back under the same alphas.
void CColorManagement::convertRect(CImage32& image, const TRect& rect, void* toMonitor, void* toCmyk,
                                   void* cmykToMonitor) const
{
    TRect r = rect;
    if (!clipRect(image.width, image.height, r))
        return;
    const size_t n = size_t(r.w);
    TColourRows rows;
    rows.rgbIn = static_cast<uint8_t*>(std::malloc(n * 3));
    rows.rgbOut = static_cast<uint8_t*>(std::malloc(n * 3));
    const bool proof = toCmyk && cmykToMonitor;
    // Four channels of two bytes: a rect 100 pixels wide takes 800 bytes here and 300 in each RGB
    // row.
    if (proof)
        rows.cmyk = static_cast<uint16_t*>(std::malloc(n * 8));
    // All rows are allocated before the first pixel changes, so a shortage of memory leaves the
    // image wholly unconverted.
    if (!rows.rgbIn || !rows.rgbOut || (proof && !rows.cmyk))
        return;
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        auto* px = reinterpret_cast<uint8_t*>(image.rowWrite(y)) + size_t(r.x) * 4;
        for (size_t i = 0; i < n; ++i) {
            // Pixels lie in memory as B, G, R, alpha while the transforms take R, G, B; the byte
            // at 4 * i + 3 is left alone.
            rows.rgbIn[3 * i] = px[4 * i + 2];
            rows.rgbIn[3 * i + 1] = px[4 * i + 1];
            rows.rgbIn[3 * i + 2] = px[4 * i];
        }
        if (proof) {
            cmsDoTransform(toCmyk, rows.rgbIn, rows.cmyk, cmsUInt32Number(n));
            cmsDoTransform(cmykToMonitor, rows.cmyk, rows.rgbOut, cmsUInt32Number(n));
        } else {
            cmsDoTransform(toMonitor, rows.rgbIn, rows.rgbOut, cmsUInt32Number(n));
        }
        for (size_t i = 0; i < n; ++i) {
            px[4 * i + 2] = rows.rgbOut[3 * i];
            px[4 * i + 1] = rows.rgbOut[3 * i + 1];
            px[4 * i] = rows.rgbOut[3 * i + 2];
        }
    }
}

void CColorManagement::takeEmbeddedProfile(const std::vector<uint8_t>& profile)
{
    setRgbProfile(profile.data(), profile.size());
    // setProfile does not touch transforms already built, so without this the image would still be
    // shown through the former profile.
    rebuildTransforms();
    // This only switches management on; a profile that yields no display transform leaves the
    // setting as it was.
    if (hasDisplayTransform())
        setEnabled(true);
}

bool inspectProfile(const uint8_t* data, size_t length, int32_t* kind, std::string* description)
{
    cmsHPROFILE profile = colourOpenProfile(data, length);
    if (!profile)
        return false;
    if (description)
        *description = colourProfileDescription(profile);
    // Taken as a number: a damaged header may hold a value the enumeration does not name.
    const uint32_t space = uint32_t(cmsGetColorSpace(profile));
    // The description and colour space have both been read by now; the handle cannot be used after
    // this.
    cmsCloseProfile(profile);
    int32_t found = -1;
    if (space == uint32_t(cmsSigRgbData))
        found = 0;
    else if (space == uint32_t(cmsSigCmykData))
        found = 1;
    // Kind is 0 for RGB and 1 for CMYK. A grey profile gives false and leaves kind untouched,
    // though description has already been filled in.
    if (kind && found >= 0)
        *kind = found;
    return found >= 0;
}

} // namespace tolv

#pragma once

// ICC profiles made through Little CMS for the colour tests.

#include <lcms2.h>

#include <cstdint>
#include <vector>

namespace colourfix {

inline std::vector<uint8_t> profileBytes(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    std::vector<uint8_t> bytes;
    if (profile && cmsSaveProfileToMem(profile, nullptr, &size) && size > 0) {
        bytes.resize(size);
        cmsSaveProfileToMem(profile, bytes.data(), &size);
    }
    if (profile)
        cmsCloseProfile(profile);
    return bytes;
}

inline void describe(cmsHPROFILE profile, const wchar_t* text)
{
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetWide(mlu, "en", "US", text);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, mlu);
    cmsMLUfree(mlu);
}

inline std::vector<uint8_t> srgb()
{
    return profileBytes(cmsCreate_sRGBProfile());
}

// An RGB space with wide primaries, so that its pixels change on the way to sRGB.
inline std::vector<uint8_t> wideRgb()
{
    const cmsCIExyY white = {0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries = {{0.7347, 0.2653, 1.0}, {0.1152, 0.8264, 1.0}, {0.1566, 0.0177, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(gamma);
    describe(profile, L"Wide test RGB");
    return profileBytes(profile);
}

inline std::vector<uint8_t> lab()
{
    cmsHPROFILE profile = cmsCreateLab4Profile(nullptr);
    describe(profile, L"Test Lab");
    return profileBytes(profile);
}

// A CMYK printer profile of simple tables: ink darkens lightness evenly, and any colour prints
// as grey ink on C, M and Y alike.
inline std::vector<uint8_t> cmyk()
{
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 2.1);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);
    describe(profile, L"Test CMYK");

    // CMYK to Lab: a 2-point grid over four inputs; L falls with every ink, a and b stay neutral.
    std::vector<cmsUInt16Number> toLab;
    for (int i = 0; i < 16; ++i) {
        const int inks = ((i >> 3) & 1) + ((i >> 2) & 1) + ((i >> 1) & 1) + (i & 1);
        toLab.push_back(cmsUInt16Number(0xffff * (4 - inks) / 4));
        toLab.push_back(0x8080);
        toLab.push_back(0x8080);
    }
    cmsPipeline* aToB = cmsPipelineAlloc(nullptr, 4, 3);
    cmsPipelineInsertStage(aToB, cmsAT_BEGIN, cmsStageAllocCLut16bit(nullptr, 2, 4, 3, toLab.data()));
    cmsWriteTag(profile, cmsSigAToB0Tag, aToB);
    cmsPipelineFree(aToB);

    // Lab to CMYK: C = M = Y = 1 - L, no black.
    std::vector<cmsUInt16Number> toCmyk;
    for (int i = 0; i < 8; ++i) {
        const cmsUInt16Number ink = (i & 4) ? 0 : 0xffff;
        toCmyk.insert(toCmyk.end(), {ink, ink, ink, 0});
    }
    cmsPipeline* bToA = cmsPipelineAlloc(nullptr, 3, 4);
    cmsPipelineInsertStage(bToA, cmsAT_BEGIN, cmsStageAllocCLut16bit(nullptr, 2, 3, 4, toCmyk.data()));
    cmsWriteTag(profile, cmsSigBToA0Tag, bToA);
    cmsPipelineFree(bToA);

    cmsCIEXYZ white = {0.9642, 1.0, 0.8249};
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, &white);
    return profileBytes(profile);
}

} // namespace colourfix

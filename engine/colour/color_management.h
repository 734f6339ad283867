#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolv {

class CImage32;
struct TRect;

// A document's colour management: four ICC profile slots with the bytes they were opened from,
// and three Little CMS transforms built from them on demand. Pixels are converted for display
// from the document's RGB profile to the monitor profile, or, in CMYK view, through the CMYK
// profile as a soft proof. Alpha is never touched. A new object holds only the built-in sRGB
// default monitor profile and is off, so pixels are shown as they are.
//
// Profiles, flags and transforms change on the GUI thread only. Worker threads convert through
// applyBuiltToImageRect, which runs the transforms the GUI thread built (buildTransforms) and
// neither builds one nor records a failure.
class CColorManagement {
public:
    enum : int32_t {
        slotDefaultMonitor = 0, // Little CMS's built-in sRGB
        slotChosenMonitor = 1,
        slotCmyk = 2,
        slotRgb = 3,
        slotCount = 4,
    };
    enum : int32_t {
        transformRgbToMonitor = 0,
        transformRgbToCmyk = 1,
        transformCmykToMonitor = 2,
        transformCount = 3,
    };
    // Rendering intents in the program's order.
    enum : int32_t { intentPerceptual = 0, intentSaturation = 1, intentRelative = 2, intentAbsolute = 3 };

    CColorManagement();
    CColorManagement(const CColorManagement&) = delete;
    CColorManagement& operator=(const CColorManagement&) = delete;
    ~CColorManagement();

    void release();

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isCmykView() const { return cmykView_; }
    void setCmykView(bool on) { cmykView_ = on; }
    int32_t getIntent() const { return intent_; }
    void setIntent(int32_t intent) { intent_ = intent; }
    bool getBlackPointCompensation() const { return blackPointCompensation_; }
    void setBlackPointCompensation(bool on) { blackPointCompensation_ = on; }
    bool getUseChosenMonitorProfile() const { return useChosenMonitorProfile_; }
    void setUseChosenMonitorProfile(bool on) { useChosenMonitorProfile_ = on; }

    // Opens the bytes into the slot (0..3) and keeps a copy of them; false, slot empty, when
    // Little CMS cannot open them, and false for another slot. Clears the failure flags; built
    // transforms stay until rebuildTransforms.
    bool setProfile(int32_t slot, const uint8_t* data, size_t length);
    bool setMonitorProfile(const uint8_t* data, size_t length) { return setProfile(slotChosenMonitor, data, length); }
    bool setCmykProfile(const uint8_t* data, size_t length) { return setProfile(slotCmyk, data, length); }
    bool setRgbProfile(const uint8_t* data, size_t length) { return setProfile(slotRgb, data, length); }
    void clearProfile(int32_t slot);
    void clearMonitorProfile() { clearProfile(slotChosenMonitor); }
    void clearCmykProfile() { clearProfile(slotCmyk); }
    void clearRgbProfile() { clearProfile(slotRgb); }

    bool hasMonitorProfile() const { return profiles_[slotChosenMonitor] || profiles_[slotDefaultMonitor]; }
    bool hasCmykProfile() const { return profiles_[slotCmyk] != nullptr; }
    bool hasRgbProfile() const { return profiles_[slotRgb] != nullptr; }
    // Little CMS profile handles; the monitor one is the chosen profile when it is wanted and
    // loaded, else the default.
    void* getMonitorProfile() const { return profiles_[monitorSlot()]; }
    void* getCmykProfile() const { return profiles_[slotCmyk]; }
    void* getRgbProfile() const { return profiles_[slotRgb]; }
    const std::vector<uint8_t>& chosenMonitorProfileBytes() const { return bytes_[slotChosenMonitor]; }
    const std::vector<uint8_t>& cmykProfileBytes() const { return bytes_[slotCmyk]; }
    const std::vector<uint8_t>& rgbProfileBytes() const { return bytes_[slotRgb]; }
    const std::string& getMonitorProfileName() const { return descriptions_[monitorSlot()]; }
    const std::string& getCmykProfileName() const { return descriptions_[slotCmyk]; }
    const std::string& getRgbProfileName() const { return descriptions_[slotRgb]; }

    // Makes this object equal to other: every slot holds what other's holds (empty ones
    // included), then the flags, then the transforms are rebuilt. A backup taken before the
    // colour dialog and copied back on cancel thus restores the settings exactly.
    void copyProfiles(const CColorManagement& other);

    void buildTransform(int32_t i);
    void buildTransforms();
    void dropTransforms();
    void rebuildTransforms();
    bool hasTransform(int32_t i);
    bool hasDisplayTransform() { return hasTransform(transformRgbToMonitor); }
    bool canSoftProof() { return hasTransform(transformRgbToCmyk) && hasTransform(transformCmykToMonitor); }
    bool transformFailed(int32_t i) const { return i >= 0 && i < transformCount && failed_[i]; }
    // Runs transform i over count pixels, building it first; false, and marked failed until
    // the next profile change or rebuild, when it cannot be built.
    bool runTransform(int32_t i, const void* in, void* out, uint32_t count);
    // 8-bit R, G, B triples to 16-bit C, M, Y, K quadruples, in CMYK view with a display
    // transform.
    void rgbToCmyk16(const uint8_t* in, uint16_t* out, uint32_t count);

    // Converts the image (or its rectangle) for display when enabled: a soft proof in CMYK
    // view when the CMYK side can be built, else through the display transform.
    void applyToImage(CImage32& image);
    void applyToImageRect(CImage32& image, const TRect& rect);
    // The same through the transforms already built only; safe on several threads at once.
    void applyBuiltToImageRect(CImage32& image, const TRect& rect) const;

    // The ICC profile embedded in a JPEG (APP2 "ICC_PROFILE" segments, in file order) or a PNG
    // (iCCP) file becomes the RGB profile; colour management is switched on when it gives a
    // display transform. readPngProfile is true when the file has an iCCP chunk.
    void readJpegProfile(const std::u16string& path);
    bool readPngProfile(const std::u16string& path);

private:
    int32_t monitorSlot() const
    {
        return useChosenMonitorProfile_ && profiles_[slotChosenMonitor] ? slotChosenMonitor : slotDefaultMonitor;
    }
    void takeEmbeddedProfile(const std::vector<uint8_t>& profile);
    void convertRect(CImage32& image, const TRect& rect, void* toMonitor, void* toCmyk, void* cmykToMonitor) const;

    bool enabled_ = false;
    bool cmykView_ = false;
    int32_t intent_ = intentPerceptual;
    bool blackPointCompensation_ = true;
    bool useChosenMonitorProfile_ = true;
    void* transforms_[transformCount] = {};
    void* profiles_[slotCount] = {};
    std::string descriptions_[slotCount];
    std::vector<uint8_t> bytes_[slotCount];
    bool failed_[transformCount] = {};
};

// Profiles larger than this are not opened from files or embedded data.
inline constexpr size_t colorProfileMaxBytes = size_t(16) << 20;

// Opens the bytes as a profile: kind 0 for an RGB and 1 for a CMYK profile, and its
// description (also given for other colour spaces, for which the result is false).
bool inspectProfile(const uint8_t* data, size_t length, int32_t* kind, std::string* description);

// The system colour folder, empty when it does not exist.
std::u16string getColorDirectory();
// The folders whose ".icc" and ".icm" files are offered: the system folder and the folders in it
// (where packages put theirs), the user's XDG "icc" folder and the "icc_profile" folder of the
// program's data folder.
std::vector<std::u16string> colorProfileFolders(const std::u16string& dataFolder);

// The installed RGB and CMYK profiles, with their descriptions in the same order.
struct TColorProfileList {
    std::vector<std::u16string> rgbPaths;
    std::vector<std::string> rgbNames;
    std::vector<std::u16string> cmykPaths;
    std::vector<std::string> cmykNames;

    // Adds the file when it is an RGB or CMYK profile of at most colorProfileMaxBytes and not listed yet;
    // a description already listed gains the file's name in parentheses.
    void addFile(const std::u16string& path);
    // Adds every ".icc" and ".icm" file of the folder.
    void addFolder(const std::u16string& folder);
    void shortenNames(size_t n);
    void clear();
};

} // namespace tolv

#pragma once

#include <string>
#include <vector>

#include "engine/text/font_family.h"

namespace tolv {

class CTextRendererBase;

// Turns text styles into pixels: knows a list of font families and makes renderers. The engines
// are process-wide objects made on first use that live until the program ends; their families
// too, so an enumeration forgets the older entries without destroying them.
class CTextEngineBase {
public:
    CTextEngineBase() = default;
    CTextEngineBase(const CTextEngineBase&) = delete;
    CTextEngineBase& operator=(const CTextEngineBase&) = delete;
    virtual ~CTextEngineBase() { clearFamilies(); }

    // Nothing reads it; each engine answers as it always has.
    virtual bool firstCapability() const = 0;
    // Whether the engine honours the character spacing, writes in columns and strikes out.
    virtual bool supportsCharacterSpacing() const = 0;
    virtual bool supportsVertical() const = 0;
    virtual bool supportsStrikeOut() const = 0;
    // Fills the family list and the default family.
    virtual void enumerateFamilies() = 0;
    // A new renderer bound to this engine; the caller owns it.
    virtual CTextRendererBase* createRenderer() = 0;
    virtual std::u16string name() const = 0;

    const std::vector<CFontFamilyBase*>& families() const { return families_; }
    // The family for a style that names none, or one the engine does not list; it need not be in
    // the list, and it is null only while the engine knows no font at all.
    CFontFamilyBase* defaultFamily() const { return defaultFamily_; }
    // The first listed family whose name is exactly the given one, or null.
    CFontFamilyBase* findFamily(const std::u16string& familyName) const;
    void clearFamilies();
    void appendFamily(CFontFamilyBase* family) { families_.push_back(family); }

protected:
    void setDefaultFamily(CFontFamilyBase* family) { defaultFamily_ = family; }

private:
    std::vector<CFontFamilyBase*> families_;
    CFontFamilyBase* defaultFamily_ = nullptr;
};

// The engine of styles that name none; the native engine until another is chosen.
CTextEngineBase* defaultTextEngine();
// Make the native engine (FreeType and fontconfig) or the Qt engine the default; each returns it.
CTextEngineBase* useWindowsTextEngine();
CTextEngineBase* useQtTextEngine();

} // namespace tolv

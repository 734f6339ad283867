#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/image1.h"
#include "engine/text/native_font.h"
#include "engine/text/text_engine.h"
#include "engine/text/text_renderer.h"

namespace tolv {

// A family of the native engine. Kind 2 is a named face; 1 and 0 are the system's stock fonts.
class CFontFamilyWin : public CFontFamilyBase {
public:
    enum Kind : int { kindGuiFont = 0, kindSystemFont = 1, kindNamed = 2 };

    // A named face; a name beginning with "@" is the column face of its family.
    CFontFamilyWin(const std::u16string& faceName, int faceCharset)
        : CFontFamilyBase(faceName, faceName, faceCharset, !faceName.empty() && faceName.front() == u'@'),
          kind(kindNamed)
    {
    }
    explicit CFontFamilyWin(int stockKind)
        : CFontFamilyBase(std::u16string(), std::u16string(), 0, false), kind(stockKind)
    {
    }

    int kind = kindNamed;
};

// The native text engine, named "native": the installed outline fonts through fontconfig, drawn
// with FreeType. Families covering Japanese come first under charset 128, each name once, each
// with its column face "@" + name.
class CTextEngineWin : public CTextEngineBase {
public:
    // The family that becomes the default when it is installed.
    static constexpr const char16_t* preferredDefaultFamily = u"MS UI Gothic";

    // Made and enumerated on first use; lives until the program ends.
    static CTextEngineWin* instance();

    bool firstCapability() const override { return false; }
    bool supportsCharacterSpacing() const override { return true; }
    bool supportsVertical() const override { return false; }
    bool supportsStrikeOut() const override { return true; }
    void enumerateFamilies() override;
    CTextRendererBase* createRenderer() override;
    std::u16string name() const override { return u"native"; }

private:
    CTextEngineWin() = default;
    // Every family ever made, so that styles pointing at older entries keep working.
    std::vector<std::unique_ptr<CFontFamilyBase>> made_;
};

// A 1-bit drawing surface of the native renderer; a set bit is ink.
class CDibSection {
public:
    // A surface of the size with every bit clear; false, with no surface, when it cannot be made.
    bool createMono(int32_t w, int32_t h);
    void release();
    bool exists() const { return exists_; }
    // The surface's bits, set bit ink.
    void toImage1(CImage1& image) const;
    CImage1& bits() { return bits_; }

private:
    CImage1 bits_;
    bool exists_ = false;
};

// Draws styles with the native fonts: in grey on a white canvas when smoothed, in bits otherwise,
// then through the shared layout and compositing.
class CTextRendererWin : public CTextRendererBase {
public:
    explicit CTextRendererWin(CTextEngineBase* owner) : CTextRendererBase(owner) {}

    bool renderMask(CImage1& out, const TTextStyle& style) override;
    bool render(CImage32& out, const TTextStyle& style) override;
    // The native engine has no device of its own kind; it draws nothing.
    void drawWithDevice(IFontDevice*, const std::u16string&, int32_t, int32_t, TRect*, bool) override {}

    // Opens the font of the renderer's family and flags; false when there is none.
    bool selectFont();
    // One character's rectangle at (x, y), drawn through plot when given.
    TRect drawCharacter(const std::u16string& text, size_t position, int32_t x, int32_t y,
                        const CNativeFont::Plot* plot);
    // One line with the spacing rule, drawn through plot when given.
    TRect drawLine(const std::u16string& text, int32_t x, int32_t y, const CNativeFont::Plot* plot);

private:
    // The face the family names: its own for a named native family, the engine's default for
    // any other.
    std::u16string faceName() const;
    // The line drawer of the shared layout onto a 1-bit surface.
    LineDrawer monoDrawer(CDibSection& section);

    CNativeFont font_;
};

} // namespace tolv

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/text/text_engine.h"
#include "engine/text/text_renderer.h"

class QPainter;
class QString;

namespace tolv {

// A family of Qt's font database.
class CFontFamilyQt : public CFontFamilyBase {
public:
    explicit CFontFamilyQt(const QString& familyName);
};

// The Qt text engine, named "qt": Qt's font database, QFont and QPainter.
class CTextEngineQt : public CTextEngineBase {
public:
    // Made and enumerated on first use; lives until the program ends. Needs the GUI application.
    static CTextEngineQt* instance();

    bool firstCapability() const override { return true; }
    bool supportsCharacterSpacing() const override { return true; }
    bool supportsVertical() const override { return false; }
    bool supportsStrikeOut() const override { return true; }
    void enumerateFamilies() override;
    CTextRendererBase* createRenderer() override;
    std::u16string name() const override { return u"qt"; }

private:
    CTextEngineQt() = default;
    // Every family ever made, so that styles pointing at older entries keep working.
    std::vector<std::unique_ptr<CFontFamilyBase>> made_;
};

// A QPainter a Qt renderer draws on; the painter is not owned.
class CFontDeviceQt : public IFontDevice {
public:
    explicit CFontDeviceQt(QPainter* p) : painter(p) {}
    QPainter* painter = nullptr;
};

// Draws styles with QPainter, black on a white canvas, one UTF-16 code unit at a time, through
// the shared layout and compositing.
class CTextRendererQt : public CTextRendererBase {
public:
    explicit CTextRendererQt(CTextEngineBase* owner) : CTextRendererBase(owner) {}

    bool renderMask(CImage1& out, const TTextStyle& style) override;
    bool render(CImage32& out, const TTextStyle& style) override;
    void drawWithDevice(IFontDevice* device, const std::u16string& text, int32_t x, int32_t y, TRect* out,
                        bool draw) override;

    void applyFont(QPainter& painter) const;
    // One character's rectangle: the advance by the height of its box, its box's top at y.
    TRect drawCharacter(QPainter& painter, const std::u16string& text, size_t position, int32_t x, int32_t y,
                        bool draw) const;
    TRect drawLine(QPainter& painter, const std::u16string& text, int32_t x, int32_t y, bool draw) const;

private:
    // Black text on a white canvas of the layout's size plus the margin on every side and the
    // extra rows below; false when there is no font or the text would not fit an image.
    bool drawCanvas(const TTextStyle& style, int32_t margin, int32_t extraRows, CImage32& canvas);
};

} // namespace tolv

#include "ui/kesv/kesv_api_text_engine.h"

#include "engine/text/text_renderer.h"

namespace {

// Draws nothing: the service renders this engine's text, and a render that cannot reach it
// reports failure so the caller keeps what it has.
class KesvApiTextRenderer : public tolv::CTextRendererBase {
public:
    explicit KesvApiTextRenderer(tolv::CTextEngineBase* owner) : CTextRendererBase(owner) {}
    bool renderMask(tolv::CImage1&, const tolv::TTextStyle&) override { return false; }
    bool render(tolv::CImage32&, const tolv::TTextStyle&) override { return false; }
    void drawWithDevice(tolv::IFontDevice*, const std::u16string&, int32_t, int32_t, tolv::TRect*, bool) override {}
};

} // namespace

KesvApiTextEngine* KesvApiTextEngine::instance()
{
    static KesvApiTextEngine engine;
    return &engine;
}

tolv::CTextRendererBase* KesvApiTextEngine::createRenderer()
{
    return new KesvApiTextRenderer(this);
}

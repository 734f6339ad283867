#include "ui/kesv/kesv_api_text_engine.h"

#include "app/app_context.h"
#include "engine/text/text_renderer.h"
#include "ui/kesv/kesv_font_families.h"

namespace {

// Account text "Retrieving Supported Fonts...".
constexpr int retrievingFontsText = 4002;

// Draws nothing: the service renders this engine's text, and a render that cannot reach it
// reports failure so the caller keeps what it has.
class KesvApiTextRenderer : public tolv::CTextRendererBase {
public:
    explicit KesvApiTextRenderer(tolv::CTextEngineBase* owner) : CTextRendererBase(owner) {}
    bool renderMask(tolv::CImage1&, const tolv::TTextStyle&) override { return false; }
    bool render(tolv::CImage32&, const tolv::TTextStyle&) override { return false; }
    void drawWithDevice(tolv::IFontDevice*, const std::u16string&, int32_t, int32_t, tolv::TRect*, bool) override {}
};

// The program starts without the service's list.
bool& fontListStale()
{
    static bool stale = true;
    return stale;
}

} // namespace

KesvApiTextEngine::KesvApiTextEngine() = default;
KesvApiTextEngine::~KesvApiTextEngine() = default;

KesvApiTextEngine* KesvApiTextEngine::instance()
{
    static KesvApiTextEngine engine;
    return &engine;
}

void KesvApiTextEngine::markFontListStale()
{
    fontListStale() = true;
}

bool KesvApiTextEngine::isFontListStale()
{
    return fontListStale();
}

void KesvApiTextEngine::enumerateFamilies()
{
    fontFamilies_ = std::make_unique<Kesv::FontFamilies>();
    fontListStale() = true;
    KesvTextFontListProxy proxy(fontFamilies_.get());
    if (proxy.runProxyWithDialog(AppContext::instance().accountText(retrievingFontsText)) != 1)
        return;
    clearFamilies();
    aliases_.clear();
    for (tolv::CFontFamilyBase* family : fontFamilies_->families()) {
        appendFamily(family);
        if (const auto* cloud = dynamic_cast<const KesvApiFontFamily*>(family)) {
            const QString target = QString::fromStdU16String(cloud->name);
            for (const QString& alias : cloud->aliases())
                aliases_.insert(alias, target);
        }
    }
    setDefaultFamily(fontFamilies_->defaultFamily());
    fontListStale() = false;
    previewImage_ = fontFamilies_->previewImage();
}

tolv::CTextRendererBase* KesvApiTextEngine::createRenderer()
{
    return new KesvApiTextRenderer(this);
}

#include "ui/kesv/kesv_api_text_engine.h"

#include <QJsonArray>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "engine/text/text_renderer.h"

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

namespace {

// Every family read stays until the program ends: styles and lists point at them.
std::deque<std::unique_ptr<KesvApiFontFamily>>& keptFontFamilies()
{
    static std::deque<std::unique_ptr<KesvApiFontFamily>> kept;
    return kept;
}

// A whole JSON number that fits an int; anything else is 0.
int wholeInt(const QJsonObject& json, const QString& key)
{
    const QJsonValue value = json.value(key);
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (number != std::trunc(number) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return 0;
    return int(number);
}

} // namespace

KesvApiFontFamily::KesvApiFontFamily(const QString& name, const QString& label, const QStringList& aliases,
                                     bool hasPermission, const QRect& previewRect)
    : tolv::CFontFamilyBase(name.toStdU16String(), label.toStdU16String(), 0, false), hasPermission_(hasPermission),
      previewRect_(previewRect), aliases_(aliases)
{
}

namespace Kesv {

int FontFamilies::apiId() const
{
    return int(ApiFamily::text);
}

void FontFamilies::importFromJson(const QJsonObject& json)
{
    markLoaded();
    if (json.contains(QStringLiteral("previewImage")))
        previewImage_.importFromJson(json.value(QStringLiteral("previewImage")).toObject());
    const QString defaultName = json.value(QStringLiteral("defaultName")).toString();
    families_.clear();
    const QJsonArray items = json.value(QStringLiteral("items")).toArray();
    for (const QJsonValue& element : items) {
        if (families_.size() >= maxFamilies)
            break;
        const QJsonObject item = element.toObject();
        const QJsonObject rect = item.value(QStringLiteral("previewRect")).toObject();
        const QRect previewRect(wholeInt(rect, QStringLiteral("x")), wholeInt(rect, QStringLiteral("y")),
                                wholeInt(rect, QStringLiteral("width")), wholeInt(rect, QStringLiteral("height")));
        QStringList aliases;
        for (const QJsonValue& alias : item.value(QStringLiteral("aliases")).toArray()) {
            if (aliases.size() >= maxAliases)
                break;
            aliases.append(alias.toString());
        }
        const QString name = item.value(QStringLiteral("name")).toString();
        auto family =
            std::make_unique<KesvApiFontFamily>(name, item.value(QStringLiteral("label")).toString(), aliases,
                                                item.value(QStringLiteral("hasPermission")).toBool(), previewRect);
        families_.append(family.get());
        if (name == defaultName)
            defaultFamily_ = family.get();
        keptFontFamilies().push_back(std::move(family));
    }
}

} // namespace Kesv

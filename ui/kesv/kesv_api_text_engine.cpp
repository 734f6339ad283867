#include "ui/kesv/kesv_api_text_engine.h"

#include <QJsonArray>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "engine/image/image32.h"
#include "engine/image/qimage_convert.h"
#include "engine/text/text_style.h"
#include "ui/kesv/kesv_notice.h"
#include "ui/kesv/kesv_text_render_proxy.h"

namespace {

// Account texts "Retrieving Supported Fonts...", "Drawing Entered Text..." and "Image cannot be opened.".
constexpr int retrievingFontsText = 4002;
constexpr int drawingTextText = 4003;
constexpr int imageCannotOpenText = 8320;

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

KesvApiTextRenderer* KesvApiTextEngine::createRenderer()
{
    return new KesvApiTextRenderer(this);
}

bool KesvApiTextRenderer::render(tolv::CImage32& out, const tolv::TTextStyle& style)
{
    if (style.lineCount() == 0)
        return false;
    const AppContext& context = AppContext::instance();
    auto* call = newKesvCall<KesvEndpoint::TextRender>(this, {&style});
    const bool answered = call->runProxyWithDialog(context.accountText(drawingTextText)) == 1;
    // Taken before the call goes: the picture is the call's.
    const QImage picture = answered ? call->image() : QImage();
    delete call;
    if (!answered)
        return false;
    tolv::CImage32 drawn;
    if (picture.isNull() || !tolv::fromQImage(picture, drawn)) {
        // The service answered with something that is no picture the program takes: nothing is drawn.
        KesvNotice notice;
        notice.icon = KesvNotice::Icon::warning;
        notice.text = context.accountText(imageCannotOpenText);
        presentKesvNotice(notice);
        return false;
    }
    tolv::finishRenderedText(drawn, style);
    out = drawn;
    return true;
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

#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

#include "engine/text/font_family.h"
#include "engine/text/text_engine.h"
#include "engine/text/text_renderer.h"
#include "ui/kesv/kesv_endpoints.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resource_base.h"

// The fonts the service renders: each family with its label, the other names styles may hold it by
// and where its sample lies on the shared preview sheet, the family to preselect and the sheet itself.

// A family of the cloud text engine. Families live for the rest of the program once read, since
// styles and font lists keep pointers to them.
class KesvApiFontFamily : public tolv::CFontFamilyBase {
public:
    KesvApiFontFamily(const QString& name, const QString& label, const QStringList& aliases, bool hasPermission,
                      const QRect& previewRect);

    bool hasPermission() const { return hasPermission_; }
    // The sample on the preview sheet, in sheet pixels, as the service gave it.
    const QRect& previewRect() const { return previewRect_; }
    QStringList aliases() const { return aliases_; }

private:
    bool hasPermission_;
    QRect previewRect_;
    QStringList aliases_;
};

namespace Kesv {

class FontFamilies : public ResourceBase {
public:
    // More families than the service offers; the rest of a longer reply is not read.
    static constexpr int maxFamilies = 4096;
    // More other names than a family has.
    static constexpr int maxAliases = 64;

    int apiId() const override;
    QString basePath() const override { return QStringLiteral("fonts/"); }
    QString path() const override { return basePath(); }
    // The request carries nothing of its own.
    void exportToJson(QJsonObject&) const override {}
    // "previewImage" when present, "defaultName" and "items" as new families, in reply order; never
    // fails: what is missing or mistyped reads as empty, 0 or false.
    void importFromJson(const QJsonObject& json) override;
    // The same families (shared), default family and preview sheet.
    FontFamilies* clone() const override { return new FontFamilies(*this); }

    const QList<tolv::CFontFamilyBase*>& families() const { return families_; }
    tolv::CFontFamilyBase* defaultFamily() const { return defaultFamily_; }
    const ImageFile& previewImage() const { return previewImage_; }

private:
    QList<tolv::CFontFamilyBase*> families_;
    tolv::CFontFamilyBase* defaultFamily_ = nullptr;
    ImageFile previewImage_;
};

} // namespace Kesv

// The call of the service's font list; the resource it fills is a `Kesv::FontFamilies`.
class KesvTextFontListProxy : public KesvResourceFetchProxy {
    Q_OBJECT

public:
    using KesvResourceFetchProxy::KesvResourceFetchProxy;
};

// Draws a text through the service: the picture the render call answers gives the glyphs' coverage by
// its alpha alone, and the style's colour, edge and turn are applied here. It neither measures nor draws
// on a device: the service lays the text out. One serves one drawing.
class KesvApiTextRenderer : public QObject, public tolv::CTextRendererBase {
    Q_OBJECT

public:
    explicit KesvApiTextRenderer(tolv::CTextEngineBase* owner) : CTextRendererBase(owner) {}

    bool renderMask(tolv::CImage1&, const tolv::TTextStyle&) override { return false; }
    // Sends the style under a modal wait that Cancel ends at any time. A style without lines sends
    // nothing; a failed, cancelled or unreadable answer leaves the image as it was and answers false
    // (a failure is shown, a cancel is not).
    bool render(tolv::CImage32& out, const tolv::TTextStyle& style) override;
    void drawWithDevice(tolv::IFontDevice*, const std::u16string&, int32_t, int32_t, tolv::TRect*, bool) override {}
};

// The text engine whose fonts the cloud service renders, named "cloud". Text styles made with it
// keep it, so that their text is rendered by the service again. Its families come from the service's
// font list, fetched when a font list is filled while the list is stale: at first, and again after a
// sign-in or sign-out.
class KesvApiTextEngine : public tolv::CTextEngineBase {
public:
    // The one engine, made on first use.
    static KesvApiTextEngine* instance();
    // The next fill of a font list fetches the service's list again.
    static void markFontListStale();
    static bool isFontListStale();

    ~KesvApiTextEngine() override;

    bool firstCapability() const override { return false; }
    bool supportsCharacterSpacing() const override { return true; }
    bool supportsVertical() const override { return true; }
    bool supportsStrikeOut() const override { return false; }
    // Fetches the font list under a modal wait. Only a successful fetch replaces the families, the
    // default family, the aliases and the preview sheet, and clears the stale mark; a failure is shown.
    void enumerateFamilies() override;
    KesvApiTextRenderer* createRenderer() override;
    std::u16string name() const override { return u"cloud"; }

    // The sheet every family's sample is drawn on.
    const Kesv::ImageFile& previewImage() const { return previewImage_; }
    // Other names of families, to the family name; the later family wins a name two give.
    const QMap<QString, QString>& aliases() const { return aliases_; }

private:
    KesvApiTextEngine();

    std::unique_ptr<Kesv::FontFamilies> fontFamilies_;
    Kesv::ImageFile previewImage_;
    QMap<QString, QString> aliases_;
};

namespace KesvEndpoint {
using TextFontList = KesvEndpointOf<KesvEndpointId::textFontList, KesvTextFontListProxy, Kesv::ResourceBase*>;
} // namespace KesvEndpoint

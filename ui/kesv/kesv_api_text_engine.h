#pragma once

#include <QMap>
#include <QString>

#include <memory>
#include <string>

#include "engine/text/text_engine.h"
#include "ui/kesv/kesv_file.h"

namespace Kesv {
class FontFamilies;
}

// The text engine whose fonts the cloud service renders, named "cloud". Text styles made with it
// keep it, so that their text is rendered by the service again; until the service's renderer is
// reached the engine draws nothing, and the text keeps the pictures it came with. Its families come
// from the service's font list, fetched when a font list is filled while the list is stale: at first,
// and again after a sign-in or sign-out.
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
    tolv::CTextRendererBase* createRenderer() override;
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

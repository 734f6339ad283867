/*
 * Answers text requests for the whole interface by passing a numeric id, together with the context
 * itself, to the catalog function of one dialog or panel. Because the context travels with each
 * request, a lookup follows the language set at that moment, and nothing is cached here. An id has
 * a meaning only within its own catalog, so the same number given to two accessors asks for two
 * unrelated texts. The engine works differently: it gets a table built in advance, which has to be
 * installed again after a language change.
 */
#include "app/app_context.h"

#include <QTranslator>

#include "text/engine_text.h"
#include "text/engine_text_catalog.h"
#include "text/language_table.h"
#include "text/str_border.h"
#include "text/str_brush_edit.h"
#include "text/str_env.h"
#include "text/str_gauss.h"
#include "text/str_hue.h"
#include "text/str_kesv_artwork.h"
#include "text/str_kesv_image.h"
#include "text/str_kesv_misc.h"
#include "text/str_kesv_network.h"
#include "text/str_kesv_project.h"
#include "text/str_layer_merge.h"
#include "text/str_layer_prop.h"
#include "text/str_level.h"
#include "text/str_main.h"
#include "text/str_mosaic.h"
#include "text/str_new.h"
#include "text/str_palette.h"
#include "text/str_palette_add.h"
#include "text/str_png.h"
#include "text/str_print.h"
#include "text/str_raster.h"
#include "text/str_resize.h"
#include "text/str_reso.h"
#include "text/str_restore_option.h"
#include "text/str_rotate.h"
#include "text/str_text.h"

// Fills the map that setLanguageFromName searches when the choice is "Auto". A system language
// without a table row stays absent from the map, and that search then ends with translated texts
// turned off.
AppContext::AppContext()
{
    // A later row replaces an earlier one of the same system language, so Chinese maps to Traditional;
    // the language choice tells the two apart by territory.
    for (const LanguageTableRow& row : languageTable)
        localeLanguageToKind_[row.locale] = row.kind;
}

// Defaulted here and not in the header, because destroying the unique_ptr member needs the
// complete QTranslator type, which the header only forward-declares.
AppContext::~AppContext() = default;

AppContext& AppContext::instance()
{
    // A function-local static is built by the first call, and the language guarantees a single
    // construction even when several threads arrive together.
    static AppContext context;
    return context;
}

QString AppContext::uiText(int id) const
{
    return StrMain(*this, id);
}

std::u16string AppContext::engineText(int id) const
{
    // The leading :: is needed: inside the class the plain name finds this one-argument member and
    // hides the free function.
    return ::engineText(*this, id);
}

QString AppContext::accountText(int id) const
{
    return StrKesvNetwork(*this, id);
}

QString AppContext::comicProjectText(int id) const
{
    return StrKesvProject(*this, id);
}

QString AppContext::brushEditText(int id) const
{
    return StrBrushEdit(*this, id);
}

QString AppContext::envSettingsText(int id) const
{
    return StrEnv(*this, id);
}

QString AppContext::newImageText(int id) const
{
    return StrNew(*this, id);
}

QString AppContext::gaussText(int id) const
{
    return StrGauss(*this, id);
}

QString AppContext::hueText(int id) const
{
    return StrHue(*this, id);
}

QString AppContext::layerMergeText(int id) const
{
    return StrLayerMerge(*this, id);
}

QString AppContext::layerPropText(int id) const
{
    return StrLayerProp(*this, id);
}

QString AppContext::levelText(int id) const
{
    return StrLevel(*this, id);
}

QString AppContext::mosaicText(int id) const
{
    return StrMosaic(*this, id);
}

QString AppContext::resoText(int id) const
{
    return StrReso(*this, id);
}

QString AppContext::saveOptionsText(int id) const
{
    return StrPng(*this, id);
}

QString AppContext::rasterizeText(int id) const
{
    return StrRaster(*this, id);
}

QString AppContext::restoreOptionText(int id) const
{
    return StrRestoreOption(*this, id);
}

QString AppContext::textToolText(int id) const
{
    return StrText(*this, id);
}

QString AppContext::resizeText(int id) const
{
    return StrResize(*this, id);
}

QString AppContext::borderText(int id) const
{
    return StrBorder(*this, id);
}

QString AppContext::rotateText(int id) const
{
    return StrRotate(*this, id);
}

QString AppContext::paletteText(int id) const
{
    return StrPalette(*this, id);
}

QString AppContext::paletteAddText(int id) const
{
    return StrPaletteAdd(*this, id);
}

QString AppContext::printText(int id) const
{
    return StrPrint(*this, id);
}

QString AppContext::messageText(int id) const
{
    return StrKesvMisc(*this, id);
}

QString AppContext::cloudGalleryText(int id) const
{
    return StrKesvArtwork(*this, id);
}

QString AppContext::artworkInfoText(int id) const
{
    return StrKesvImage(*this, id);
}

int AppContext::languageCount()
{
    // Counts table rows, not distinct kinds or system languages; Chinese, for one, has more than
    // one row.
    return static_cast<int>(languageTable.size());
}

QString AppContext::languageDisplayName(LanguageKind kind)
{
    for (const LanguageTableRow& row : languageTable) {
        if (row.kind == kind)
            return QString::fromLatin1(row.displayName);
    }
    return QStringLiteral("Auto");
}

QLocale AppContext::locale() const
{
    // Built anew from the current kind on each call, so installQtTranslator gets the right file
    // name only because applyLanguage sets the kind first.
    return QLocale(localeNameForKind(language()));
}

void AppContext::installEngineTexts() const
{
    // The callback goes through the engineText member and so reads the language of this context.
    // Call it after the language or the translation switch has changed, as applyLanguage and
    // setLanguageFromName do; otherwise the engine keeps the texts of the earlier choice.
    tolv::setEngineTextTable(tolv::makeEngineTextTable([this](int32_t id) { return engineText(id); }));
}

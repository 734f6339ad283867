/*
 * Looks a family up in the native engine's list, filling that list first if it is still empty.
 */
#include "engine/text/font_charset.h"

#include "engine/text/text_engine_native.h"

namespace tolv {

int fontCharsetForName(const std::u16string& familyName)
{
    CTextEngineWin* engine = CTextEngineWin::instance();
    if (engine->families().empty())
        engine->enumerateFamilies();
    const CFontFamilyBase* family = engine->findFamily(familyName);
    return family ? family->charset : 0;
}

} // namespace tolv

/*
 * Holds an engine's families as plain pointers, and one process-wide default engine, which the
 * first request sets to the native one unless a choice was made before.
 */
#include "engine/text/text_engine.h"

#include "engine/text/text_engine_native.h"
#include "engine/text/text_engine_qt.h"

namespace tolv {

namespace {

// The default engine; chosen on first use, and by the settings at start-up.
CTextEngineBase* textEngineDefault = nullptr;

} // namespace

CFontFamilyBase* CTextEngineBase::findFamily(const std::u16string& familyName) const
{
    for (CFontFamilyBase* family : families_)
        if (family->name == familyName)
            return family;
    return nullptr;
}

// The default family goes with the list, so findFamily and defaultFamily both give null until
// families are set again.
void CTextEngineBase::clearFamilies()
{
    families_.clear();
    defaultFamily_ = nullptr;
}

CTextEngineBase* defaultTextEngine()
{
    return textEngineDefault ? textEngineDefault : useWindowsTextEngine();
}

CTextEngineBase* useWindowsTextEngine()
{
    textEngineDefault = CTextEngineWin::instance();
    return textEngineDefault;
}

CTextEngineBase* useQtTextEngine()
{
    textEngineDefault = CTextEngineQt::instance();
    return textEngineDefault;
}

} // namespace tolv

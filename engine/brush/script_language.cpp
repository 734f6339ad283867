/*
 * Holds one process-wide language name in a function-local static, built on first use; an empty
 * name sets "en" again.
 */
#include "engine/brush/script_language.h"

namespace tolv {

namespace {

std::string& scriptLanguageName()
{
    static std::string name = "en";
    return name;
}

} // namespace

void setScriptLanguage(const std::string& name)
{
    scriptLanguageName() = name.empty() ? std::string("en") : name;
}

const std::string& scriptLanguage()
{
    return scriptLanguageName();
}

} // namespace tolv

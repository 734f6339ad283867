/*
 * Keeps one process-wide folder string in a function-local static, created on first use; the
 * getter returns a reference to it.
 */
#include "engine/script/script_folder.h"

namespace tolv {

namespace {

std::u16string& scriptFolderStore()
{
    static std::u16string folder;
    return folder;
}

} // namespace

void setBrushScriptFolder(const std::u16string& folder)
{
    scriptFolderStore() = folder;
}

const std::u16string& brushScriptFolder()
{
    return scriptFolderStore();
}

} // namespace tolv

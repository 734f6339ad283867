/*
 * Reduces file names from outside data to bare names, tests whether a name is already bare, and
 * joins a name to its folder. The join checks nothing, so a name with separators or ".." has to be
 * reduced or refused before it gets there.
 */
#include "engine/paint/safe_brush_file_name.h"

namespace tolv {

namespace {

bool brushNameCharKept(char16_t c)
{
    return c >= 0x20 && c != 0x7f && c != u':';
}

bool brushNameHighSurrogate(char16_t c)
{
    return c >= 0xd800 && c <= 0xdbff;
}

} // namespace

bool isBareBrushFileName(const std::u16string& name)
{
    if (name.empty() || name == u"." || name == u"..")
        return false;
    for (const char16_t c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c == u'\0')
            return false;
    }
    return true;
}

std::u16string safeBrushFileName(const std::u16string& name)
{
    const size_t slash = name.find_last_of(u"/\\");
    const std::u16string last = slash == std::u16string::npos ? name : name.substr(slash + 1);
    std::u16string kept;
    for (const char16_t c : last) {
        // Leading dots would make "..", "." or a hidden file.
        if (brushNameCharKept(c) && !(kept.empty() && c == u'.'))
            kept += c;
    }
    if (kept.size() > kMaxBrushFileNameLength) {
        const size_t dot = kept.find_last_of(u'.');
        const size_t extension = dot == std::u16string::npos ? 0 : kept.size() - dot;
        // The extension length counts its dot. One of 64 units or more is cut like ordinary text,
        // so a late dot cannot use up the whole limit.
        const bool keepExtension = extension > 0 && extension < kMaxBrushFileNameLength / 2;
        // A 200-unit name ending in ".png" keeps 124 units of stem plus 4, 128 in all. The stem
        // has at least 65 units here, so back() below has a character to read.
        const size_t keep = keepExtension ? kMaxBrushFileNameLength - extension : kMaxBrushFileNameLength;
        std::u16string stem = kept.substr(0, keep);
        // A cut through a surrogate pair would leave half a character.
        if (brushNameHighSurrogate(stem.back()))
            stem.pop_back();
        kept = keepExtension ? stem + kept.substr(dot) : stem;
    }
    return kept;
}

std::u16string brushFolderFilePath(const std::u16string& folder, const std::u16string& name)
{
    if (folder.empty() || folder.back() == u'/')
        return folder + name;
    return folder + u'/' + name;
}

} // namespace tolv

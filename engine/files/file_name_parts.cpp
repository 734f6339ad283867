/*
 * Takes paths apart with QFileInfo and searches for the last dot, then rebuilds them from those
 * parts to find an unused name.
 */
#include "engine/files/file_name_parts.h"

#include "engine/files/file_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace tolv {

std::u16string fileNameOf(const std::u16string& path)
{
    return QFileInfo(QString::fromStdU16String(path)).fileName().toStdU16String();
}

std::u16string folderOf(const std::u16string& path)
{
    // A relative path resolves against the current directory, so uniqueFilePath turns a taken
    // relative path into an absolute one.
    return QFileInfo(QString::fromStdU16String(path)).absoluteDir().absolutePath().toStdU16String() + u"/";
}

std::u16string extensionOf(const std::u16string& name)
{
    const size_t dot = name.rfind(u'.');
    // The dot stays in the result: "a.tar.gz" gives ".gz".
    return dot == std::u16string::npos ? std::u16string() : name.substr(dot);
}

std::u16string replaceExtension(const std::u16string& path, const std::u16string& extension)
{
    const size_t dot = path.rfind(u'.');
    // A path ending in "/" has an empty file name.
    if (fileNameOf(path).empty() || dot == std::u16string::npos)
        return path;
    return path.substr(0, dot) + extension;
}

std::u16string uniqueFilePath(const std::u16string& path)
{
    if (!fileExists(path))
        return path;
    const std::u16string name = fileNameOf(path);
    const std::u16string folder = folderOf(path);
    const std::u16string extension = extensionOf(name);
    const std::u16string stem = replaceExtension(name, u"");
    // With "/d/a.txt" and "/d/a_2.txt" taken, this returns "/d/a_3.txt".
    for (int n = 2;; ++n) {
        const std::u16string candidate = folder + stem + u"_" + QString::number(n).toStdU16String() + extension;
        if (!fileExists(candidate))
            return candidate;
    }
}

} // namespace tolv

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

#include <algorithm>

#include "engine/colour/color_management.h"
#include "engine/files/file.h"
#include "engine/files/file_paths.h"

namespace tolv {

namespace {

constexpr char16_t profileListSystemFolder[] = u"/usr/share/color/icc";

std::u16string profileListPath(const QString& path)
{
    return path.toStdU16String();
}

} // namespace

std::u16string getColorDirectory()
{
    const std::u16string folder(profileListSystemFolder);
    return dirExists(folder) ? folder : std::u16string();
}

std::vector<std::u16string> colorProfileFolders(const std::u16string& dataFolder)
{
    std::vector<std::u16string> folders;
    if (std::u16string system = getColorDirectory(); !system.empty()) {
        folders.push_back(system);
        // Packages keep their profiles in folders of their own there (colord/, ghostscript/, ...): the
        // system's CMYK profiles among them.
        const QDir systemDir(QString::fromUtf16(system.data(), qsizetype(system.size())));
        for (const QString& name : systemDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name))
            folders.push_back(profileListPath(systemDir.filePath(name)));
    }
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!userData.isEmpty())
        folders.push_back(profileListPath(QDir(userData).filePath("icc")));
    if (!dataFolder.empty())
        folders.push_back(profileListPath(
            QDir(QString::fromUtf16(dataFolder.data(), qsizetype(dataFolder.size()))).filePath("icc_profile")));
    return folders;
}

// Only files of a profile's size are read, and a file Little CMS cannot open adds nothing.
void TColorProfileList::addFile(const std::u16string& path)
{
    const int64_t size = fileSize(path);
    if (size <= 0 || uint64_t(size) > colorProfileMaxBytes)
        return;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    CFile file;
    if (!file.openRead(path) || !file.read(bytes.data(), size))
        return;
    int32_t kind = -1;
    std::string name;
    if (!inspectProfile(bytes.data(), bytes.size(), &kind, &name))
        return;
    std::vector<std::u16string>& paths = kind == 0 ? rgbPaths : cmykPaths;
    std::vector<std::string>& names = kind == 0 ? rgbNames : cmykNames;
    // One file reached through two folders (a link, a folder inside another) is one entry.
    const QString filePath = QString::fromStdU16String(path);
    const QString canonical = QFileInfo(filePath).canonicalFilePath();
    for (const std::u16string& listed : paths)
        if (QFileInfo(QString::fromStdU16String(listed)).canonicalFilePath() == canonical)
            return;
    // Two files that describe themselves alike (packages ship such pairs) are told apart by the file's name.
    if (std::find(names.begin(), names.end(), name) != names.end())
        name += " (" + QFileInfo(filePath).fileName().toStdString() + ")";
    paths.push_back(path);
    names.push_back(name);
}

void TColorProfileList::addFolder(const std::u16string& folder)
{
    const QDir dir(QString::fromUtf16(folder.data(), qsizetype(folder.size())));
    const QStringList files =
        dir.entryList({QStringLiteral("*.icc"), QStringLiteral("*.icm")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : files)
        addFile(profileListPath(dir.filePath(name)));
}

void TColorProfileList::shortenNames(size_t n)
{
    for (auto* names : {&rgbNames, &cmykNames})
        for (std::string& name : *names)
            if (name.size() > n)
                name = name.substr(0, n) + "...";
}

void TColorProfileList::clear()
{
    rgbPaths.clear();
    rgbNames.clear();
    cmykPaths.clear();
    cmykNames.clear();
}

} // namespace tolv

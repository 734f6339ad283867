// Build tool: draws the named icons into a folder as name.png (1x) and name@2x.png (drawn at 2x, not scaled).
// Usage: redud_icon_painter <output folder> <name.png>...
// Every name must be known, and every known icon must be asked for, so the build's file list and the
// drawings cannot drift apart.

#include "resources/icon_set.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <set>
#include <span>
#include <string>

namespace {

bool painterSave(const QImage& image, const QString& path)
{
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "redud_icon_painter: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: redud_icon_painter <output folder> <name.png>...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "redud_icon_painter: cannot create %s\n", argv[1]);
        return 1;
    }
    std::set<std::string> asked;
    for (int i = 2; i < argc; ++i) {
        const tolv::icons::TIconSpec* spec = tolv::icons::findIcon(argv[i]);
        if (spec == nullptr) {
            std::fprintf(stderr, "redud_icon_painter: no drawing for %s\n", argv[i]);
            return 1;
        }
        asked.insert(spec->name);
        const QString name = QString::fromLatin1(spec->name);
        const QString hiDpi = QString(name).replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
        if (!out.mkpath(QFileInfo(out.filePath(name)).path())) {
            std::fprintf(stderr, "redud_icon_painter: cannot create the folder of %s\n", spec->name);
            return 1;
        }
        if (!painterSave(tolv::icons::renderIcon(*spec, 1), out.filePath(name))
            || !painterSave(tolv::icons::renderIcon(*spec, 2), out.filePath(hiDpi)))
            return 1;
    }
    for (std::span<const tolv::icons::TIconSpec> table :
         {tolv::icons::iconTable(), tolv::icons::cursorIconTable(), tolv::icons::toolIconTable(),
          tolv::icons::barIconTable(), tolv::icons::editor3DIconTable(), tolv::icons::layerListIconTable(),
          tolv::icons::panelIconTable(), tolv::icons::cloudIconTable(), tolv::icons::styleImageTable()}) {
        for (const tolv::icons::TIconSpec& spec : table) {
            if (!asked.contains(spec.name)) {
                std::fprintf(stderr, "redud_icon_painter: %s is drawn but not in the build's list\n", spec.name);
                return 1;
            }
        }
    }
    return 0;
}

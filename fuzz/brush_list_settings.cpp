// The brush list and brush group files, read at every start from the per-user data folder, where a
// brush sync, an older version or any of the user's programs may have written them. Whatever the
// files hold, reading ends, and every record it gives is within the ranges a brush allows.
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <QFile>

#include "engine/paint/safe_brush_file_name.h"
#include "ui/brush/brush_list_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        std::abort();
    const QString path = folder.filePath(QStringLiteral("Brush2.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QSettings file(path, QSettings::IniFormat);
    std::vector<tolv::TBrushInfo> brushes;
    int active = 0;
    readBrushListSettings(file, brushes, active);
    for (const tolv::TBrushInfo& brush : brushes) {
        if (!(brush.size >= 1.0 && brush.size <= 1000.0) || !(brush.alpha >= 0.0 && brush.alpha <= 1.0)
            || !(brush.minR >= 0.0 && brush.minR <= 1.0) || brush.kind >= tolv::kBrushKindCount
            || brush.params.count < 0 || brush.params.count > tolv::TBrushParamTable::kMaxParams)
            std::abort();
        if (brush.usesTipImage() && !tolv::isBareBrushFileName(brush.tipFile))
            std::abort();
        if (brush.kind == tolv::kBrushScript && !tolv::isBareBrushFileName(brush.scriptFile))
            std::abort();
        if (brush.group < -1)
            std::abort();
    }
    std::vector<tolv::BrushGroup> groups;
    readBrushGroupSettings(file, groups);
    confineBrushGroups(brushes, groups.size());
    for (const tolv::TBrushInfo& brush : brushes)
        if (brush.group >= int64_t(groups.size()))
            std::abort();
    return 0;
}

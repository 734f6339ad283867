// Config.ini and Language.ini, which the user, other programs or an older version may have written.
// Whatever they hold, the options reader gives a record whose every value lies in the range its
// user accepts, and the language reader gives a name.
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "app/settings/options.h"
#include "fuzz/fuzz_check.h"

namespace {

// Both ends count as inside, so with limits 1 and 4 the values 1 and 4 pass and 5 aborts. A NaN
// fails too, since its comparisons are false. Value and limits must share one type, or T cannot be
// deduced.
template <class T>
void fuzzIn(T value, T low, T high)
{
    fuzzCheck(value >= low && value <= high);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static, so one folder serves the whole process and each input overwrites the same file in
    // it.
    static QTemporaryDir folder;
    fuzzCheck(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Config.ini"));
    {
        // The inner scope closes the file, which flushes the bytes to disk before QSettings opens
        // the same path.
        QFile file(path);
        fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const QSettings config(path, QSettings::IniFormat);
    const TOptions o = readOptions(config);
    namespace L = OptionLimits;
    fuzzCheck(std::isfinite(o.gridCmX) && std::isfinite(o.gridCmY) && std::isfinite(o.brushPressureGamma));
    fuzzIn(o.gridCmX, L::gridCmMin, L::gridCmMax);
    fuzzIn(o.gridCmY, L::gridCmMin, L::gridCmMax);
    fuzzIn(o.gridPixelX, L::gridPixelMin, L::gridPixelMax);
    fuzzIn(o.gridPixelY, L::gridPixelMin, L::gridPixelMax);
    fuzzIn(o.gridSub, L::gridSubMin, L::gridSubMax);
    fuzzIn(o.brushCorrection, 0, L::brushCorrectionMax);
    fuzzIn(o.dotPixel, L::dotPixelMin, L::dotPixelMax);
    fuzzIn(o.bucketExtend, L::extendMin, L::extendMax);
    fuzzIn(o.wandExtend, L::extendMin, L::extendMax);
    fuzzIn(o.bucketLeakLevel, L::leakLevelMin, L::leakLevelMax);
    fuzzIn(o.wandLeakLevel, L::leakLevelMin, L::leakLevelMax);
    fuzzIn(o.rotate, L::rotateMin, L::rotateMax);
    fuzzIn(o.brushPressureGamma, L::gammaMin, L::gammaMax);
    fuzzIn(o.autoSaveInterval, L::autoSaveIntervalMin, L::autoSaveIntervalMax);
    fuzzIn(o.jpeg, 0, L::qualityMax);
    fuzzIn(o.webpQuality, 0, L::qualityMax);
    // Zero is the one value refused here; no upper bound is checked.
    fuzzCheck(o.transformFilter != 0 && o.meshFilter != 0);
    // An absent unit is accepted; a stored one must be 0 or 1.
    fuzzCheck(!o.gridUnit || *o.gridUnit == 0 || *o.gridUnit == 1);
    fuzzCheck(o.recentFiles.size() <= L::recentFileCount);
    fuzzCheck(!o.uuid.isEmpty());
    // Tests for null, not empty: a name of zero length that is not null still passes.
    fuzzCheck(!readLanguageName(config).isNull());
    return 0;
}

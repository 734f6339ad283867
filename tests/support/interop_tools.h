#pragma once

// Runs the independent tools of the interoperability tests (ImageMagick, pngcheck, Debian's Python
// with psd-tools) and reads their decodings. Their paths come from the test_support_interop target,
// empty for a tool that is not installed.

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QtGlobal>
#include <cstdint>
#include <vector>

namespace interop {

struct TRun {
    int exitCode = -1;
    QByteArray out;
};

inline TRun run(const QString& program, const QStringList& arguments)
{
    TRun result;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    return result;
}

inline bool hasImageMagick()
{
    return QFile::exists(REDUD_IMAGEMAGICK_CONVERT) && QFile::exists(REDUD_IMAGEMAGICK_IDENTIFY);
}

inline bool hasPngcheck()
{
    return QFile::exists(REDUD_PNGCHECK);
}

inline bool hasPython(const char* modules)
{
    return QFile::exists(REDUD_PYTHON3) && run(REDUD_PYTHON3, {"-c", QString("import ") + modules}).exitCode == 0;
}

// ImageMagick's decoding of one image of a file as 8-bit RGBA, as 0xAARRGGBB words.
inline std::vector<uint32_t> magickPixels(const QString& source)
{
    const TRun decoded = run(REDUD_IMAGEMAGICK_CONVERT, {source, "-colorspace", "sRGB", "-depth", "8", "rgba:-"});
    std::vector<uint32_t> pixels;
    if (decoded.exitCode != 0)
        return pixels;
    for (qsizetype i = 0; i + 3 < decoded.out.size(); i += 4) {
        const auto b = [&](qsizetype k) { return uint32_t(uint8_t(decoded.out[i + k])); };
        pixels.push_back(b(3) << 24 | b(0) << 16 | b(1) << 8 | b(2));
    }
    return pixels;
}

// The test run of the project sets REDUD_REQUIRE_INTEROP, since its set-up installs every tool: there a
// missing tool is a failure, not a quiet skip. Elsewhere (a developer's machine) the test skips.
inline bool interopRequired()
{
    return qEnvironmentVariableIsSet("REDUD_REQUIRE_INTEROP");
}

} // namespace interop

// Leaves the test when a tool it needs is missing: failing where the tools are required, skipping elsewhere.
#define REDUD_NEED_INTEROP_TOOLS(present, what)                                                                        \
    do {                                                                                                               \
        if (!(present)) {                                                                                              \
            if (interop::interopRequired())                                                                            \
                FAIL() << what << " not installed";                                                                    \
            GTEST_SKIP() << what << " not installed";                                                                  \
        }                                                                                                              \
    } while (false)

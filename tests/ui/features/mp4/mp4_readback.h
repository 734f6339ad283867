#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Reads MP4 files back through the ffmpeg tools, independent of the encoder under test.
namespace mp4test {

// How long one run of an ffmpeg tool may take over a test video, even in a sanitizer build on a
// loaded machine.
constexpr int toolWaitMsec = 120000;

// The tool's standard output. A tool that cannot start, or does not finish in time (it is then
// stopped), fails the test with the reason instead of holding the run.
inline QByteArray runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted()) {
        ADD_FAILURE() << program.toStdString() << " could not be started";
        return {};
    }
    if (!p.waitForFinished(toolWaitMsec)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish within " << toolWaitMsec / 1000 << " s";
        return {};
    }
    return p.readAllStandardOutput();
}

// The video stream's fields as ffprobe reports them, frames counted by decoding.
inline QMap<QString, QString> probe(const QString& path)
{
    const QByteArray out =
        runTool(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                 QStringLiteral("v:0"), QStringLiteral("-count_frames"), QStringLiteral("-show_entries"),
                 QStringLiteral("stream=codec_name,pix_fmt,width,height,r_frame_rate,nb_read_frames"),
                 QStringLiteral("-of"), QStringLiteral("default=nw=1"), path});
    QMap<QString, QString> fields;
    for (const QByteArray& line : out.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            fields.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)).trimmed());
    }
    return fields;
}

// Every frame decoded by the ffmpeg tool as rows of red, green and blue, top row first.
struct TDecoded {
    int width = 0;
    int height = 0;
    std::vector<QByteArray> frames;
    const uint8_t* pixel(size_t frame, int x, int y) const
    {
        return reinterpret_cast<const uint8_t*>(frames[frame].constData()) + (size_t(y) * width + x) * 3;
    }
};

// Only the first frames when frames is above 0.
inline TDecoded decode(const QString& path, int width, int height, int frames = 0)
{
    QStringList args{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path};
    if (frames > 0)
        args << QStringLiteral("-frames:v") << QString::number(frames);
    args << QStringLiteral("-f") << QStringLiteral("rawvideo") << QStringLiteral("-pix_fmt") << QStringLiteral("rgb24")
         << QStringLiteral("-");
    const QByteArray all = runTool(QStringLiteral("ffmpeg"), args);
    TDecoded out{width, height, {}};
    const qsizetype size = qsizetype(width) * height * 3;
    for (qsizetype at = 0; size > 0 && at + size <= all.size(); at += size)
        out.frames.push_back(all.mid(at, size));
    return out;
}

} // namespace mp4test

/*
 * Sets up libav to write H.264 into an MP4 file, converts prepared frame buffers to the encoder's
 * planes and sends them through it. createSinkWriter hands out a writer only when the whole set-up
 * has worked. For each video frame, convertFrame fills a picture's planes, then writeFrame stamps
 * and encodes it, its packets going to a temporary file. finishFile ends the stream and renames
 * that file over the target. A writer destroyed before that frees its libav objects and deletes
 * the temporary file.
 */
#include "ui/features/mp4/mp4_sink_writer.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <thread>

#include "ui/features/mp4/create_mp4_settings.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace {

// The step labels of the set-up, in order; the status shows the last one tried.
struct TSetupStatus {
    QString& text;
    int result = 0;
    // Records the step's result; true when it succeeded.
    bool step(const char* label, int stepResult)
    {
        result = stepResult;
        // Each step overwrites the text, so after an early return it names the step that failed.
        text = QLatin1String(label) + mp4StatusCode(stepResult);
        return stepResult >= 0;
    }
};

} // namespace

// hardware_concurrency may return 0 when the count is unknown, which gives 3 here; 6 threads give
// 6 and 16 give 8. createSinkWriter allocates one picture more than this.
size_t TMp4SinkWriter::framesReadAhead()
{
    constexpr size_t fewest = 3;
    constexpr size_t most = 8;
    return std::clamp<size_t>(std::thread::hardware_concurrency(), fewest, most);
}

QString mp4StatusCode(int result)
{
    // The cast to unsigned keeps a negative error at eight digits: -22 becomes ffffffea.
    return QStringLiteral("%1").arg(uint32_t(result), 8, 16, QLatin1Char('0'));
}

TMp4SinkWriter::~TMp4SinkWriter()
{
    // The context does not own its output file, so that is closed first. fileOpen stays true here,
    // because the removal at the end depends on it.
    if (format) {
        if (fileOpen)
            avio_closep(&format->pb);
        avformat_free_context(format);
    }
    // The libav free calls accept null, so a writer whose set-up stopped halfway is destroyed the
    // same way.
    avcodec_free_context(&codec);
    for (TMp4Picture& picture : pictures) {
        sws_freeContext(picture.scaler);
        av_frame_free(&picture.frame);
    }
    av_packet_free(&packet);
    if (fileOpen && !moved)
        QFile::remove(temporaryPath);
}

int TMp4SinkWriter::encode(AVFrame* input)
{
    // The encoder buffers frames, so one frame sent may give no packet or several. Every waiting
    // packet is taken out before returning, which leaves the encoder ready for the next frame. A
    // null input starts draining; no frame may follow it.
    int result = avcodec_send_frame(codec, input);
    while (result >= 0) {
        result = avcodec_receive_packet(codec, packet);
        // EAGAIN means the encoder wants more input, AVERROR_EOF that it is drained: both end the
        // loop as success.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return 0;
        if (result < 0)
            return result;
        // The encoder counts in fortieths of a second, while the muxer may have chosen a finer
        // unit when the header was written. With a stream unit of 1/10240, timestamp 3 becomes
        // 768.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // The muxer takes over the packet's data and leaves the packet blank, so the same one
        // serves the next turn.
        result = av_interleaved_write_frame(format, packet);
    }
    return result;
}

int TMp4SinkWriter::finishFile()
{
    int result = encode(nullptr);
    if (result >= 0)
        result = av_write_trailer(format);
    // The file is closed even after an error, but an earlier error is the one returned. Clearing
    // fileOpen keeps the destructor from closing it again, and also from removing it, so a failure
    // is cleaned up below.
    const int closed = avio_closep(&format->pb);
    fileOpen = false;
    if (result >= 0)
        result = closed;
    if (result >= 0
        && std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(targetPath).constData()) != 0)
        result = AVERROR(errno);
    if (result < 0)
        QFile::remove(temporaryPath);
    else
        moved = true;
    return result;
}

int CreateMp4Settings::createSinkWriter(std::unique_ptr<TMp4SinkWriter>& writer)
{
    // An earlier writer is destroyed first. The new one stays in a local until the end, so each
    // early return destroys it and leaves the caller's pointer null.
    writer.reset();
    auto made = std::make_unique<TMp4SinkWriter>();
    TMp4SinkWriter& w = *made;
    // The encoder's own report of every run is noise in the program's output; errors still show.
    av_log_set_level(AV_LOG_ERROR);
    TSetupStatus status{statusText};
    w.targetPath = outputPath;
    // A name of its own beside the target, so that a failed export never touches an earlier video.
    w.temporaryPath =
        outputPath + QStringLiteral(".%1.part").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QByteArray target = QFile::encodeName(outputPath);
    const QByteArray temporary = QFile::encodeName(w.temporaryPath);

    // The target's extension chooses the container.
    if (!status.step("0a-", avformat_alloc_output_context2(&w.format, nullptr, nullptr, target.constData())))
        return status.result;
    // A constant 0 cannot fail: such steps only move the status text forward, so their return
    // value is not tested.
    status.step("0b-", 0);
    if (!status.step("0c-", avio_open(&w.format->pb, temporary.constData(), AVIO_FLAG_WRITE)))
        return status.result;
    // From here on the destructor closes and deletes the temporary file; when opening failed there
    // is nothing for it to remove.
    w.fileOpen = true;

    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_H264);
    w.codec = encoder ? avcodec_alloc_context3(encoder) : nullptr;
    if (!status.step("1-", !encoder ? AVERROR_ENCODER_NOT_FOUND : !w.codec ? AVERROR(ENOMEM) : 0))
        return status.result;
    status.step("2-", w.codec->codec_type == AVMEDIA_TYPE_VIDEO ? 0 : AVERROR(EINVAL));
    status.step("3-", w.codec->codec_id == AV_CODEC_ID_H264 ? 0 : AVERROR(EINVAL));
    w.codec->bit_rate = bitRate;
    status.step("4-", 0);
    w.codec->time_base = AVRational{1, framesPerSecond};
    w.codec->framerate = AVRational{framesPerSecond, 1};
    status.step("5-", 0);
    w.codec->field_order = AV_FIELD_PROGRESSIVE;
    status.step("6-", 0);
    w.codec->width = videoWidth;
    w.codec->height = videoHeight;
    // This format stores colour at half the width and height, which is why both video sides are
    // even.
    w.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // As many encoder threads as the machine suggests (libavcodec's own default is one).
    w.codec->thread_count = 0;
    status.step("7-", 0);

    w.stream = avformat_new_stream(w.format, nullptr);
    if (!status.step("8-", w.stream ? 0 : AVERROR(ENOMEM)))
        return status.result;
    w.stream->time_base = w.codec->time_base;
    w.stream->avg_frame_rate = w.codec->framerate;

    // The frame buffer's bottom-up BGRX rows become the encoder's planes at the same size, in each
    // picture.
    w.pictures.resize(TMp4SinkWriter::framesReadAhead() + 1);
    for (TMp4Picture& picture : w.pictures)
        picture.scaler = sws_getContext(videoWidth, videoHeight, AV_PIX_FMT_BGR0, videoWidth, videoHeight,
                                        AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!status.step(
            "9-",
            std::all_of(w.pictures.begin(), w.pictures.end(), [](const TMp4Picture& p) { return p.scaler != nullptr; })
                ? 0
                : AVERROR(EINVAL)))
        return status.result;
    for (TMp4Picture& picture : w.pictures)
        picture.frame = av_frame_alloc();
    w.packet = av_packet_alloc();
    if (!status.step(
            "10-",
            std::all_of(w.pictures.begin(), w.pictures.end(), [](const TMp4Picture& p) { return p.frame != nullptr; })
                    && w.packet
                ? 0
                : AVERROR(ENOMEM)))
        return status.result;
    // Format and size must be set before av_frame_get_buffer, which derives the plane sizes from
    // them.
    for (TMp4Picture& picture : w.pictures)
        picture.frame->format = AV_PIX_FMT_YUV420P;
    status.step("11-", 0);
    for (TMp4Picture& picture : w.pictures) {
        picture.frame->width = videoWidth;
        picture.frame->height = videoHeight;
    }
    status.step("12-", 0);
    int buffers = 0;
    // After the first failure no further buffer is requested, so its error is the one reported.
    for (TMp4Picture& picture : w.pictures)
        if (buffers >= 0)
            buffers = av_frame_get_buffer(picture.frame, 0);
    if (!status.step("12a-", buffers))
        return status.result;
    status.step("12b-", 0);
    w.codec->sample_aspect_ratio = AVRational{1, 1};
    status.step("12c-", 0);

    // Such a container keeps the codec parameters in its own header. The flag must be set before
    // the encoder opens, as opening produces them; they are then copied to the stream before the
    // header is written.
    if (w.format->oformat->flags & AVFMT_GLOBALHEADER)
        w.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int result = avcodec_open2(w.codec, encoder, nullptr);
    if (result >= 0)
        result = avcodec_parameters_from_context(w.stream->codecpar, w.codec);
    if (!status.step("13-", result))
        return status.result;
    if (!status.step("14-", avformat_write_header(w.format, nullptr)))
        return status.result;
    w.headerWritten = true;
    writer = std::move(made);
    return 0;
}

int CreateMp4Settings::writeFrame(TMp4SinkWriter& writer, int64_t sampleTime, TMp4Picture& picture)
{
    // Counted in the encoder's time base: frame 80 is shown at 2 seconds.
    picture.frame->pts = sampleTime;
    return writer.encode(picture.frame);
}

bool CreateMp4Settings::convertFrame(TMp4Picture& picture) const
{
    // The encoder may still hold the planes of this picture's last frame: they are then copied first.
    if (av_frame_make_writable(picture.frame) < 0)
        return false;
    // The first row in memory is the picture's bottom row: read upwards from the last one.
    const int stride = videoWidth * 4;
    // At 1920 by 1080 a row takes 7680 bytes and the last one starts at byte 8286720; the negative
    // stride then steps back one row at a time. The buffer must hold videoHeight full rows.
    const uint8_t* top = picture.frameBuffer.data() + int64_t(videoHeight - 1) * stride;
    const uint8_t* const planes[] = {top};
    const int strides[] = {-stride};
    return sws_scale(picture.scaler, planes, strides, 0, videoHeight, picture.frame->data, picture.frame->linesize) > 0;
}

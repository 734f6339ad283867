#pragma once

#include <QString>

#include <cstdint>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

// The libav objects of one running export; each is freed by the destructor, and the unfinished file
// is removed unless finishFile moved it into place.
struct TMp4SinkWriter {
    TMp4SinkWriter() = default;
    ~TMp4SinkWriter();
    TMp4SinkWriter(const TMp4SinkWriter&) = delete;
    TMp4SinkWriter& operator=(const TMp4SinkWriter&) = delete;

    // Drains the encoder, writes the trailer, closes the file and renames it over the target; 0 or
    // the first libav (or file system) error.
    int finishFile();
    // Sends one frame (null drains the encoder) and writes every packet it gives.
    int encode(AVFrame* frame);

    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    // The temporary file beside the target while the video is written, and the target.
    QString temporaryPath;
    QString targetPath;
    bool fileOpen = false;
    bool headerWritten = false;
    bool moved = false;
};

// The libav error of a failed step as eight lowercase hexadecimal digits of its 32-bit value.
QString mp4StatusCode(int result);

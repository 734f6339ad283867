#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

// One video frame on its way to the encoder: the recorded frame as read, the frame buffer it is placed in
// (bottom-up rows of blue, green, red and an ignored byte, the video's size) and the encoder's planes it
// becomes. Each picture is prepared on a read-ahead thread of its own, so the colour conversion runs
// beside the encoder rather than before it.
struct TMp4Picture {
    // Brings the frame buffer into the planes; each picture has its own, as a context serves one
    // thread at a time.
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    std::vector<uint8_t> frameBuffer;
    // The last recorded frame read into this picture; a frame of the same size and format is read
    // into its memory again.
    QImage image;
};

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
    // Recorded frames read and prepared ahead of the encoder, each on a thread of its own: reading and
    // converting a large PNG takes longer than encoding it, so there are as many as the machine has
    // threads (within bounds that keep the pictures' memory in hand).
    static size_t framesReadAhead();
    // One picture per frame read ahead and one for the frame the encoder is given; they are used in
    // turn, so the one being filled is never the one being encoded.
    std::vector<TMp4Picture> pictures;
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

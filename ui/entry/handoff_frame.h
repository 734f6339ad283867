#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The message a second start sends to the running instance: a 32-bit little-endian byte count, then
// that many bytes of UTF-16LE text, the file arguments joined by TAB. The receiver answers each frame
// with one acknowledgement byte once its paths are opened.
constexpr int handoffMaxUnits = 4096;
constexpr int handoffMaxBytes = handoffMaxUnits * 2;
constexpr char handoffAck = 0x06;

// The frames for the paths: relative paths made absolute against the sender's working folder (app
// links stay as typed), split at TABs so that no frame holds more than 4096 units. A path longer
// than that on its own cannot travel: it is left out and named in rejected.
std::vector<QByteArray> encodeHandoffFrames(const QStringList& paths, const QString& linkScheme,
                                            QStringList* rejected = nullptr);

// Reads frames from a byte stream in any cuts. A frame announcing more than 8192 bytes breaks the
// stream: nothing more is read from it. An odd byte count drops its last byte, the text ends at a
// NUL unit, and an empty frame carries no path.
class HandoffReader {
public:
    void append(const QByteArray& bytes);
    // The path lists of the frames completed since the last call, in order.
    std::vector<QStringList> takeFrames();
    // Frames completed so far, whether or not they carried paths.
    int completedFrames() const { return completed_; }
    bool broken() const { return broken_; }

private:
    QByteArray buffer_;
    std::vector<QStringList> frames_;
    int completed_ = 0;
    bool broken_ = false;
};

#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace tolv {

// Thin wrapper over a C runtime FILE. It counts the bytes it moves, and records read and write failures
// in two sticky flags so that a writer can emit many fields and test once at the end. The flags start
// set, so a file that was never opened reports failure.
class CFile {
public:
    CFile() = default;
    // A file opened for writing without a failed write is flushed to disk, then closed.
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    bool openRead(std::u16string path);
    bool openWrite(std::u16string path);
    // Writes go to the end of an existing file; a missing file is created as by openWrite.
    bool openAppend(std::u16string path);
    void close();
    // Pushes the written bytes through to the disk.
    bool flush();
    // Hands the buffered bytes to the system without waiting for the disk: for a part file that is
    // copied into the file kept and removed again, whose copy is the one made to last.
    bool flushBuffers();

    bool read(void* buffer, int64_t length);
    // read for a large block: the bytes at the current position are copied in pieces by the
    // workers of the thread pool at once (positional reads, which leave the stream alone), and
    // the stream is then set after them. Copying out of the system's file cache is what a large
    // read waits for, and one thread copies at a fraction of what several do. Blocks below a
    // piece go through read.
    bool readSpread(void* buffer, int64_t length);
    bool write(const void* data, int64_t length);
    bool writeInt32(int32_t value);
    // The first n (at most 4) bytes of value in little-endian order.
    bool writeValueBytes(int32_t value, int n);
    bool skip(int64_t offset);
    bool rewind();
    // Skips, or writes zeros, up to the next multiple of n of the byte count.
    bool skipPadding(int n);
    bool writePadding(int n);
    // Pads a block of size bytes to a multiple of 4 with 0x00 bytes, or 0xFF ones when fillOnes is set.
    bool writeAlign4(int64_t size, bool fillOnes);
    // Copies n bytes from source, inside the system where it can (copy_file_range) and through the
    // caller's buffer otherwise; failures show in the two files' flags.
    void copyFrom(CFile& source, void* buffer, int64_t bufferLength, int64_t n);
    // Appends everything left in source. An empty or exhausted source fails.
    bool appendFile(FILE* source);

    FILE* file = nullptr;
    uint64_t count = 0;
    uint8_t readFailed = 1;
    uint8_t writeFailed = 1;

private:
    bool openForWriting(const std::u16string& path, std::u16string_view mode);
};

} // namespace tolv

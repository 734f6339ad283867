#include "engine/files/file.h"

#include "engine/base/parallel_for_each.h"
#include "engine/files/file_paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace tolv {

namespace {
constexpr size_t kFileAppendChunk = 0x100000;

// A spread read hands out pieces of this size, so that a worker done early takes another.
constexpr int64_t kFileSpreadPieceBytes = int64_t(1) << 18;

struct TFileSpreadPiece {
    int descriptor = -1;
    uint8_t* buffer = nullptr;
    off_t at = 0;
    int64_t length = 0;
    bool ok = false;
};

void fileSpreadPieceJob(TParallelFuncParam* param)
{
    auto& piece = *static_cast<TFileSpreadPiece*>(param->item);
    int64_t done = 0;
    while (done < piece.length) {
        const ssize_t got =
            ::pread(piece.descriptor, piece.buffer + done, size_t(piece.length - done), piece.at + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    piece.ok = done == piece.length;
}

// Copies up to n bytes from the stream position of from to that of to inside the system, both
// streams then standing after them; the bytes copied, 0 where the system cannot copy between the
// two (other file systems, streams that are no files), and the rest is left to the caller; -1
// when the streams could not be set after the bytes copied.
int64_t fileKernelCopy(FILE* from, FILE* to, int64_t n)
{
    if (!from || !to || std::fflush(to) != 0)
        return 0;
    off_t in = ::ftello(from);
    off_t out = ::ftello(to);
    if (in < 0 || out < 0)
        return 0;
    int64_t done = 0;
    while (done < n) {
        const ssize_t got = ::copy_file_range(::fileno(from), &in, ::fileno(to), &out, size_t(n - done), 0);
        if (got <= 0)
            break;
        done += got;
    }
    if (done > 0 && (::fseeko(from, in, SEEK_SET) != 0 || ::fseeko(to, out, SEEK_SET) != 0))
        return -1;
    return done;
}
} // namespace

CFile::~CFile()
{
    // A file only read is not synced: that would wait for the disk to take whatever another
    // writer left unwritten in it.
    if (writeFailed == 0)
        flush();
    close();
}

bool CFile::openRead(std::u16string path)
{
    close();
    file = openFileW(path, u"rb");
    if (!file)
        return false;
    readFailed = 0;
    std::fseek(file, 0, SEEK_SET);
    return true;
}

bool CFile::openForWriting(const std::u16string& path, std::u16string_view mode)
{
    close();
    file = openFileW(path, mode);
    if (!file)
        return false;
    writeFailed = 0;
    if (std::fseek(file, 0, SEEK_SET) != 0) {
        close();
        return false;
    }
    return true;
}

bool CFile::openWrite(std::u16string path)
{
    return openForWriting(path, u"wb");
}

bool CFile::openAppend(std::u16string path)
{
    if (!fileExists(path))
        return openWrite(path);
    return openForWriting(path, u"ab");
}

void CFile::close()
{
    if (file)
        std::fclose(file);
    file = nullptr;
    count = 0;
}

bool CFile::flush()
{
    if (!file || std::fflush(file) != 0)
        return false;
    errno = 0;
    const int descriptor = ::fileno(file);
    if (errno != 0 || descriptor < 0)
        return false;
    return ::fsync(descriptor) == 0;
}

bool CFile::flushBuffers()
{
    return file && std::fflush(file) == 0;
}

bool CFile::read(void* buffer, int64_t length)
{
    if (length <= 0)
        return false;
    count += static_cast<uint64_t>(length);
    if (!file || !buffer || std::fread(buffer, static_cast<size_t>(length), 1, file) != 1) {
        readFailed = 1;
        return false;
    }
    return true;
}

bool CFile::readSpread(void* buffer, int64_t length)
{
    // The stream's position counts the bytes it has buffered ahead, so it is where the pieces start.
    const off_t start = file ? ::ftello(file) : off_t(-1);
    const int descriptor = file ? ::fileno(file) : -1;
    // A stream without a position (a pipe) reads as a plain read does, and so does a small block.
    if (length <= kFileSpreadPieceBytes || !buffer || start < 0 || descriptor < 0)
        return read(buffer, length);
    count += static_cast<uint64_t>(length);
    std::vector<TFileSpreadPiece> pieces;
    for (int64_t at = 0; at < length; at += kFileSpreadPieceBytes)
        pieces.push_back({descriptor, static_cast<uint8_t*>(buffer) + at, off_t(start + at),
                          std::min(kFileSpreadPieceBytes, length - at), false});
    std::vector<void*> items;
    for (TFileSpreadPiece& piece : pieces)
        items.push_back(&piece);
    runParallelForEach(&fileSpreadPieceJob, items, nullptr);
    const bool whole = std::all_of(pieces.begin(), pieces.end(), [](const TFileSpreadPiece& p) { return p.ok; });
    if (!whole || ::fseeko(file, start + off_t(length), SEEK_SET) != 0) {
        readFailed = 1;
        return false;
    }
    return true;
}

bool CFile::write(const void* data, int64_t length)
{
    if (length <= 0)
        return false;
    count += static_cast<uint64_t>(length);
    if (!file || !data || std::fwrite(data, static_cast<size_t>(length), 1, file) != 1) {
        writeFailed = 1;
        return false;
    }
    return true;
}

bool CFile::writeInt32(int32_t value)
{
    return writeValueBytes(value, 4);
}

bool CFile::writeValueBytes(int32_t value, int n)
{
    if (n > 4)
        return false;
    const uint32_t v = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 24)};
    return write(bytes, n);
}

bool CFile::skip(int64_t offset)
{
    count += static_cast<uint64_t>(offset);
    return file && ::fseeko(file, static_cast<off_t>(offset), SEEK_CUR) == 0;
}

bool CFile::rewind()
{
    count = 0;
    return file && std::fseek(file, 0, SEEK_SET) == 0;
}

bool CFile::skipPadding(int n)
{
    if (n <= 0)
        return true;
    const uint64_t r = count % static_cast<uint64_t>(n);
    return r == 0 || skip(static_cast<int64_t>(n - r));
}

bool CFile::writePadding(int n)
{
    if (n <= 0)
        return true;
    const uint64_t r = count % static_cast<uint64_t>(n);
    if (r == 0)
        return true;
    const uint8_t zeros[256] = {};
    bool ok = true;
    for (uint64_t left = n - r; left > 0;) {
        const uint64_t step = left < sizeof zeros ? left : sizeof zeros;
        ok = write(zeros, static_cast<int64_t>(step)) && ok;
        left -= step;
    }
    return ok;
}

bool CFile::writeAlign4(int64_t size, bool fillOnes)
{
    if (size < 0)
        return false;
    const int r = static_cast<int>(size % 4);
    if (r == 0)
        return true;
    const uint8_t fill = fillOnes ? 0xFF : 0x00;
    const uint8_t bytes[3] = {fill, fill, fill};
    return write(bytes, 4 - r);
}

void CFile::copyFrom(CFile& source, void* buffer, int64_t bufferLength, int64_t n)
{
    if (n <= 0)
        return;
    if (!buffer || bufferLength <= 0) {
        source.readFailed = 1;
        writeFailed = 1;
        return;
    }
    const int64_t copied = fileKernelCopy(source.file, file, n);
    if (copied < 0) {
        source.readFailed = 1;
        writeFailed = 1;
        return;
    }
    source.count += uint64_t(copied);
    count += uint64_t(copied);
    n -= copied;
    while (n > bufferLength) {
        source.read(buffer, bufferLength);
        write(buffer, bufferLength);
        n -= bufferLength;
    }
    source.read(buffer, n);
    write(buffer, n);
}

bool CFile::appendFile(FILE* source)
{
    void* buffer = std::malloc(kFileAppendChunk);
    if (!buffer)
        return false;
    bool ok = file && source;
    if (ok) {
        std::clearerr(source);
        std::clearerr(file);
    }
    bool copiedAny = false;
    while (ok) {
        const size_t got = std::fread(buffer, 1, kFileAppendChunk, source);
        if (got == 0) {
            // A source that ends exactly on a chunk boundary is complete; one that gave nothing is not.
            ok = copiedAny && !std::ferror(source);
            break;
        }
        if ((got < kFileAppendChunk && std::ferror(source)) || std::fwrite(buffer, 1, got, file) != got) {
            ok = false;
            break;
        }
        copiedAny = true;
        count += got;
        if (got < kFileAppendChunk && std::feof(source))
            break;
    }
    if (!ok)
        writeFailed = 1;
    std::free(buffer);
    return ok;
}

} // namespace tolv

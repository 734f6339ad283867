/*
 * Writes pack containers to a temporary folder, reads them back, and feeds the reader damaged
 * ones. A container is a run of chunks, a 132-byte header followed by the data, which is stored as
 * it is or as a zlib stream. The expected bytes are assembled by hand and the zlib streams for the
 * damaged files come from Qt, so a mistake shared by the writer and the reader would still show.
 * Writer tests go through open, entries and finish, and look at the target file only after finish.
 * The last test covers the zlib wrappers on their own, without a container.
 */
#include "engine/base/byte_buffer.h"
#include "engine/codec/pack_entry_header.h"
#include "engine/codec/pack_reader.h"
#include "engine/codec/pack_writer.h"
#include "engine/codec/zlib_raw.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Shifts out the lowest byte first, so the result does not depend on the host's byte order: 200000
// (0x00030D40) becomes 40 0D 03 00.
void putLE32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// A chunk assembled byte by byte, independently of the encoder under test.
Bytes chunk(const std::string& name, uint32_t compression, uint32_t stored, uint32_t raw, const Bytes& data)
{
    // Layout by offset: 0 magic, 4 total size, 8 compression, 12 stored size, 16 raw size, 20 to
    // 67 zeros, 68 to 131 name, 132 data. The sizes are taken as given and not checked against
    // data, which lets the malformed cases lie about them.
    Bytes out{'P', 'A', 'C', ' '};
    // The total includes the header. The sum is 32-bit and wraps for huge sizes: 0xFFFFFFF0 + 132
    // gives 116.
    putLE32(out, stored + 132);
    putLE32(out, compression);
    putLE32(out, stored);
    putLE32(out, raw);
    out.resize(68, 0);
    out.insert(out.end(), name.begin(), name.end());
    // Fills the 64-byte name field with zeros; a name of 63 characters keeps exactly one closing
    // zero.
    out.resize(132, 0);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes storedChunk(const std::string& name, const std::string& text)
{
    return chunk(name, 0, uint32_t(text.size()), uint32_t(text.size()), Bytes(text.begin(), text.end()));
}

Bytes joined(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A bare zlib stream, made by Qt independently of the wrapper under test.
Bytes deflated(const Bytes& plain)
{
    // qCompress puts a four-byte length before the zlib stream, which the container does not have,
    // so it is dropped. For empty input there is only that length, and the result is empty.
    const QByteArray framed = qCompress(plain.data(), qsizetype(plain.size()));
    return Bytes(framed.begin() + 4, framed.end());
}

// GoogleTest builds a new fixture for each test, so tests never see each other's files, and the
// folder goes away with the fixture.
class PackContainerTest : public ::testing::Test {
protected:
    std::u16string path(const char16_t* name) const { return dir.path().toStdU16String() + u"/" + name; }

    static std::string local(const std::u16string& file) { return QString::fromStdU16String(file).toStdString(); }

    static void put(const std::u16string& file, const Bytes& bytes)
    {
        FILE* f = std::fopen(local(file).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // fwrite returns 0 for an item of size zero, which the check would take for a failure, so
        // an empty file is just created.
        if (!bytes.empty()) {
            ASSERT_EQ(std::fwrite(bytes.data(), bytes.size(), 1, f), 1u);
        }
        std::fclose(f);
    }

    // A file that cannot be opened gives the same empty result as an empty file.
    static Bytes get(const std::u16string& file)
    {
        Bytes bytes;
        FILE* f = std::fopen(local(file).c_str(), "rb");
        if (!f)
            return bytes;
        for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f))
            bytes.push_back(uint8_t(c));
        std::fclose(f);
        return bytes;
    }

    // Reads a chunk through readPackEntry and returns its bytes; ok carries the result.
    static Bytes read(tolv::CPackReader& reader, std::string_view name, bool& ok)
    {
        tolv::TPackEntryHeader header;
        // Starts non-null on purpose: if a failing call left the pointer as it was, the check
        // below would notice.
        uint8_t* data = reinterpret_cast<uint8_t*>(&header);
        ok = tolv::readPackEntry(reader, name, header, data);
        Bytes bytes;
        if (data) {
            EXPECT_TRUE(ok);
            bytes.assign(data, data + header.rawSize);
            // The caller owns the returned buffer and must release it with free, not delete.
            std::free(data);
        }
        // An empty entry and a missing one both give no bytes here; only ok tells them apart.
        return bytes;
    }

    // Every failure must leave a null data pointer.
    Bytes readFile(const Bytes& file, std::string_view name, bool& ok, uint64_t start = 0)
    {
        // Overwrites in.bin on every call, so one test can try many files in turn.
        put(path(u"in.bin"), file);
        tolv::TPackEntryHeader header;
        uint8_t* data = reinterpret_cast<uint8_t*>(&header);
        ok = tolv::readPackEntryFromPath(path(u"in.bin"), start, name, header, data);
        Bytes bytes;
        if (!ok) {
            EXPECT_EQ(data, nullptr);
        }
        if (data) {
            bytes.assign(data, data + header.rawSize);
            std::free(data);
        }
        return bytes;
    }

    QTemporaryDir dir;
};

TEST_F(PackContainerTest, StoredChunkHasTheExactBytes)
{
    tolv::CPackWriter writer;
    ASSERT_TRUE(writer.open(path(u"a.kzb")));
    ASSERT_TRUE(tolv::writePackEntry(writer, "xyz", 3, "ab", 0));
    ASSERT_TRUE(tolv::writePackEntry(writer, nullptr, 0, "empty", 0));
    ASSERT_TRUE(tolv::finishPackWriter(writer));
    // 132 + 3 bytes for the first chunk, then a bare header: null data is accepted when the length
    // is 0.
    EXPECT_EQ(get(path(u"a.kzb")), joined({storedChunk("ab", "xyz"), storedChunk("empty", "")}));
    // Nothing is left beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.kzb"});
}

TEST_F(PackContainerTest, ChunksRoundTripInAnyOrder)
{
    Bytes big(200000);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = uint8_t((i * 7) ^ (i >> 9));
    // The longest name that fits, since the 64-byte field must keep a closing zero.
    const std::string name63(63, 'n');
    tolv::CPackWriter writer;
    ASSERT_TRUE(writer.open(path(u"c.kzb")));
    ASSERT_TRUE(tolv::writePackEntry(writer, big.data(), int64_t(big.size()), "zipped", 1));
    ASSERT_TRUE(tolv::writePackEntry(writer, "first", 5, "twice", 0));
    // Duplicate names are accepted by the writer; a lookup later returns the earlier chunk,
    // "first".
    ASSERT_TRUE(tolv::writePackEntry(writer, "second", 6, "twice", 1));
    ASSERT_TRUE(tolv::writePackEntry(writer, "long", 4, name63, 0));
    ASSERT_TRUE(tolv::writePackEntry(writer, nullptr, 0, "nothing", 1));
    // A refused entry, here for a name one character too long and then for an unknown compression,
    // must write nothing and leave the writer usable: finishing still succeeds and the other
    // chunks still read.
    EXPECT_FALSE(tolv::writePackEntry(writer, "x", 1, std::string(64, 'n'), 0));
    EXPECT_FALSE(tolv::writePackEntry(writer, "x", 1, "odd", 2));
    ASSERT_TRUE(tolv::finishPackWriter(writer));

    tolv::CPackReader reader;
    ASSERT_TRUE(reader.open(path(u"c.kzb")));
    bool ok = false;
    // The order differs from that in the file, so a lookup must not depend on where the previous
    // one left the file position.
    EXPECT_EQ(read(reader, name63, ok), Bytes({'l', 'o', 'n', 'g'}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(read(reader, "twice", ok), Bytes({'f', 'i', 'r', 's', 't'}));
    EXPECT_EQ(read(reader, "zipped", ok), big);
    EXPECT_TRUE(read(reader, "nothing", ok).empty());
    EXPECT_TRUE(ok);
    read(reader, std::string(64, 'n'), ok);
    EXPECT_FALSE(ok);
    read(reader, "odd", ok);
    EXPECT_FALSE(ok);

    // The zipped chunk's data is a bare zlib stream of the stated sizes.
    tolv::TPackEntryHeader header;
    // Finding an entry also leaves the file positioned at its data, which the direct read below
    // relies on.
    ASSERT_TRUE(tolv::findPackEntry(reader, "zipped", header));
    EXPECT_EQ(header.compression, 1u);
    EXPECT_EQ(header.rawSize, big.size());
    EXPECT_EQ(header.totalSize, header.storedSize + 132);
    Bytes stream(header.storedSize);
    ASSERT_TRUE(reader.file.read(stream.data(), int64_t(stream.size())));
    // qUncompress expects the length in front, big endian: 00 03 0D 40 is 200000. The explicit 4
    // is needed because the literal begins with a zero byte.
    EXPECT_EQ(qUncompress(QByteArray("\x00\x03\x0d\x40", 4)
                          + QByteArray(reinterpret_cast<const char*>(stream.data()), qsizetype(stream.size()))),
              QByteArray(reinterpret_cast<const char*>(big.data()), qsizetype(big.size())));
}

TEST_F(PackContainerTest, ReservedHeaderIsPatchedInPlace)
{
    tolv::CPackWriter writer;
    ASSERT_TRUE(writer.open(path(u"r.kzb")));
    ASSERT_TRUE(tolv::writePackEntry(writer, "a", 1, "before", 0));
    uint64_t offset = 0;
    ASSERT_TRUE(tolv::reservePackEntryHeader(writer, offset));
    // The first chunk takes 132 + 1 bytes, so the reserved header starts at 133.
    EXPECT_EQ(offset, 133u);
    ASSERT_TRUE(writer.file.write("streamed", 8));
    // A failed patch must leave the reservation intact, as the next call patches the same offset.
    EXPECT_FALSE(tolv::patchPackEntryHeader(writer, offset, 8, std::string(64, 's')));
    ASSERT_TRUE(tolv::patchPackEntryHeader(writer, offset, 8, "stream"));
    // Patching has to return the file position to the end, or this entry would overwrite the
    // streamed data.
    ASSERT_TRUE(tolv::writePackEntry(writer, "bc", 2, "after", 0));
    ASSERT_TRUE(tolv::finishPackWriter(writer));
    EXPECT_EQ(get(path(u"r.kzb")),
              joined({storedChunk("before", "a"), storedChunk("stream", "streamed"), storedChunk("after", "bc")}));
}

TEST_F(PackContainerTest, FailedWriteKeepsThePreviousFile)
{
    put(path(u"keep.kzb"), storedChunk("old", "data"));
    tolv::CPackWriter writer;
    ASSERT_TRUE(writer.open(path(u"keep.kzb")));
    ASSERT_TRUE(tolv::writePackEntry(writer, "new", 3, "new", 0));
    writer.file.writeFailed = 1; // as a full disk leaves it
    // Until finish succeeds the target keeps its old content; on failure the new data is
    // discarded, and the listing below shows no leftover file.
    EXPECT_FALSE(tolv::finishPackWriter(writer));
    EXPECT_EQ(get(path(u"keep.kzb")), storedChunk("old", "data"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.kzb"});

    tolv::CPackWriter nowhere;
    // Open does not create missing folders, and finishing a writer that never opened reports
    // failure.
    EXPECT_FALSE(nowhere.open(path(u"missing/x.kzb")));
    EXPECT_FALSE(tolv::finishPackWriter(nowhere));
}

TEST_F(PackContainerTest, StartOffsetSkipsWhatComesBefore)
{
    const Bytes prefix{'<', 'x', 'm', 'l', '>'};
    const Bytes file = joined({prefix, storedChunk("one", "1"), storedChunk("two", "22")});
    bool ok = false;
    EXPECT_EQ(readFile(file, "two", ok, 5), Bytes({'2', '2'}));
    EXPECT_TRUE(ok);
    // From offset 0 the reader meets "<xml" where the magic should be and fails; it does not
    // search ahead for the next chunk.
    readFile(file, "two", ok, 0);
    EXPECT_FALSE(ok);
    readFile(file, "two", ok, 1u << 20);
    EXPECT_FALSE(ok);
}

TEST_F(PackContainerTest, MalformedContainersFailCleanly)
{
    const Bytes plain(1000, 'q');
    const Bytes stream = deflated(plain);
    const Bytes good = storedChunk("name", "data");
    Bytes noZeroName = storedChunk("", "data");
    // Fills offsets 68 to 131, the whole name field, so no closing zero is left. The case then
    // asks for exactly those 64 characters, and the reader must still refuse.
    std::memset(noZeroName.data() + 68, 'm', 64);
    Bytes noMagic = good;
    noMagic[3] = 'X';
    Bytes corrupt = stream;
    corrupt[corrupt.size() / 2] ^= 0x55;
    // The last byte belongs to the Adler-32 checksum that ends a zlib stream.
    corrupt[corrupt.size() - 1] ^= 0x55;
    struct Case {
        const char* what;
        Bytes file;
        std::string name;
    };
    // The case with a stored size past the end puts a sound chunk behind the bad one. Its total
    // wraps to 116, so a reader that trusted 32-bit sums could step to a wrong place instead of
    // failing. The case that decodes to more claims 999 bytes for a stream of 1000.
    const Case cases[] = {
        {"empty file", {}, "name"},
        {"short header", Bytes(good.begin(), good.begin() + 100), "name"},
        {"truncated data", Bytes(good.begin(), good.end() - 1), "name"},
        {"foreign magic", noMagic, "name"},
        {"stored size past the end", joined({chunk("pad", 0, 0xFFFFFFF0u, 0xFFFFFFF0u, {}), good}), "name"},
        {"huge stored size of the wanted chunk", chunk("name", 0, 0xFFFFFFFFu, 0xFFFFFFFFu, Bytes(8)), "name"},
        {"stored with raw size other than stored", chunk("name", 0, 4, 8, Bytes(8)), "name"},
        {"name field without a zero byte", noZeroName, std::string(64, 'm')},
        {"unknown compression", chunk("name", 7, 4, 4, Bytes(4)), "name"},
        {"zlib bomb raw size", chunk("name", 1, uint32_t(stream.size()), 0xFFFFFFFFu, stream), "name"},
        {"zlib decodes to more", chunk("name", 1, uint32_t(stream.size()), 999, stream), "name"},
        {"corrupt zlib", chunk("name", 1, uint32_t(corrupt.size()), 1000, corrupt), "name"},
        {"empty zlib data", chunk("name", 1, 0, 10, {}), "name"},
        {"missing name", joined({good, storedChunk("other", "x")}), "nope"},
    };
    for (const Case& c : cases) {
        // Starts as true so that a call which never sets it fails the check; readFile also checks
        // that the data pointer is null.
        bool ok = true;
        readFile(c.file, c.name, ok);
        EXPECT_FALSE(ok) << c.what;
    }
    // The sound chunk behind a garbage tail still reads.
    bool ok = false;
    EXPECT_EQ(readFile(joined({good, Bytes(50, 0xEE)}), "name", ok), Bytes({'d', 'a', 't', 'a'}));
    EXPECT_TRUE(ok);
    // The counterpart of the zlib failures above: the same stream with its true raw size of 1000
    // reads.
    EXPECT_EQ(readFile(chunk("name", 1, uint32_t(stream.size()), 1000, stream), "name", ok), plain);
    EXPECT_TRUE(ok);
    // A stream that decodes to fewer bytes than the raw size gives them, followed by zero bytes.
    Bytes padded = plain;
    padded.resize(1003, 0);
    EXPECT_EQ(readFile(chunk("name", 1, uint32_t(stream.size()), 1003, stream), "name", ok), padded);
    EXPECT_TRUE(ok);
}

// A container written by another implementation (the Python check beside this file) reads in ours.
TEST_F(PackContainerTest, ReadsAForeignFile)
{
    // The file's path comes from the environment; without it the test is skipped, not failed.
    const char* foreign = std::getenv("REDUD_FOREIGN_PACK");
    if (!foreign)
        GTEST_SKIP() << "run by pack_container_check.py";
    tolv::CPackReader reader;
    ASSERT_TRUE(reader.open(QString::fromLocal8Bit(foreign).toStdU16String()));
    bool ok = false;
    std::string thumb;
    for (int i = 0; i < 50; ++i)
        thumb += "thumbnail ";
    EXPECT_EQ(read(reader, "thumb", ok), Bytes(thumb.begin(), thumb.end()));
    EXPECT_TRUE(ok);
    const std::string brush = "stored brush entry";
    EXPECT_EQ(read(reader, "brush", ok), Bytes(brush.begin(), brush.end()));
    EXPECT_TRUE(read(reader, std::string(63, 'n'), ok).empty());
    EXPECT_TRUE(ok);
}

TEST(ZlibRawTest, WrappersRoundTripAndRefuse)
{
    const std::string text = "tiles tiles tiles and more tiles";
    uint8_t packed[128];
    int64_t packedLength = 0;
    // Four bytes cannot hold the packed text, so the capacity must be respected and reported as a
    // failure.
    EXPECT_FALSE(tolv::zlibCompressRaw(text.data(), int64_t(text.size()), packed, packedLength, 4));
    ASSERT_TRUE(tolv::zlibCompressRaw(text.data(), int64_t(text.size()), packed, packedLength, sizeof packed));
    // The low digit 8 means deflate and the high digit 7 a window of 2^(7 + 8) bytes, 32 KiB.
    EXPECT_EQ(packed[0], 0x78); // zlib header, default window

    char plain[64] = {};
    int64_t plainLength = 0;
    ASSERT_TRUE(tolv::zlibUncompressRaw(packed, packedLength, plain, plainLength, int64_t(text.size())));
    EXPECT_EQ(std::string(plain, size_t(plainLength)), text);
    // The last argument is a limit on the output: the text has 32 bytes, and room for 31 is a
    // failure, not a cut result.
    EXPECT_FALSE(tolv::zlibUncompressRaw(packed, packedLength, plain, plainLength, int64_t(text.size()) - 1));
    // A stream shorter than expected gives what it holds.
    ASSERT_TRUE(tolv::zlibUncompressRaw(packed, packedLength, plain, plainLength, int64_t(text.size()) + 9));
    EXPECT_EQ(plainLength, int64_t(text.size()));
    // Cutting three bytes only damages the four-byte checksum at the end, yet the stream counts as
    // incomplete and is refused.
    EXPECT_FALSE(tolv::zlibUncompressRaw(packed, packedLength - 3, plain, plainLength, int64_t(text.size())));

    tolv::CByteBuffer buffer;
    ASSERT_TRUE(buffer.append("x", 1));
    // Output is appended, so the "x" already in the buffer stays in front.
    ASSERT_TRUE(tolv::zlibUncompressToBuffer(packed, packedLength, buffer));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), size_t(buffer.size())), "x" + text);
    const Bytes empty = deflated({});
    EXPECT_FALSE(tolv::zlibUncompressToBuffer(empty.data(), int64_t(empty.size()), buffer));
}

} // namespace

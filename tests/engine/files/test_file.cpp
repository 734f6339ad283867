#include "engine/base/thread_count.h"
#include "engine/files/byte_block.h"
#include "engine/files/color_profile_path.h"
#include "engine/files/file.h"
#include "engine/files/file_paths.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/support/fifo_deadline.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

class FileTest : public ::testing::Test {
protected:
    std::u16string path(const char16_t* name) const { return dir.path().toStdU16String() + u"/" + name; }

    // Writes the bytes with plain stdio, independently of the code under test.
    void put(const std::u16string& file, const std::vector<uint8_t>& bytes) const
    {
        FILE* f = std::fopen(QString::fromStdU16String(file).toLocal8Bit().constData(), "wb");
        ASSERT_NE(f, nullptr);
        if (!bytes.empty()) {
            ASSERT_EQ(std::fwrite(bytes.data(), bytes.size(), 1, f), 1u);
        }
        std::fclose(f);
    }

    std::vector<uint8_t> get(const std::u16string& file) const
    {
        std::vector<uint8_t> bytes;
        FILE* f = std::fopen(QString::fromStdU16String(file).toLocal8Bit().constData(), "rb");
        if (!f)
            return bytes;
        int c = 0;
        while ((c = std::fgetc(f)) != EOF)
            bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
        return bytes;
    }

    QTemporaryDir dir;
};

TEST_F(FileTest, UnopenedFileReportsFailureEverywhere)
{
    tolv::CFile file;
    EXPECT_EQ(file.readFailed, 1);
    EXPECT_EQ(file.writeFailed, 1);
    uint8_t byte = 0;
    EXPECT_FALSE(file.read(&byte, 1));
    EXPECT_FALSE(file.write(&byte, 1));
    EXPECT_FALSE(file.skip(4));
    EXPECT_FALSE(file.rewind());
    EXPECT_FALSE(file.flush());
    EXPECT_FALSE(file.appendFile(nullptr));
    EXPECT_FALSE(file.openRead(path(u"missing")));
}

TEST_F(FileTest, WritesLittleEndianFieldsPaddingAndCounts)
{
    const std::u16string target = path(u"out.bin");
    {
        tolv::CFile file;
        ASSERT_TRUE(file.openWrite(target));
        EXPECT_EQ(file.writeFailed, 0);
        EXPECT_TRUE(file.writeInt32(0x11223344));
        EXPECT_TRUE(file.writeValueBytes(0x0A0B0C0D, 3));
        EXPECT_FALSE(file.writeValueBytes(0x0A0B0C0D, 5));
        EXPECT_EQ(file.count, 7u);
        EXPECT_TRUE(file.writePadding(4));      // one zero byte
        EXPECT_TRUE(file.writeAlign4(8, true)); // nothing
        EXPECT_TRUE(file.writeAlign4(5, true)); // three 0xFF
        EXPECT_EQ(file.count, 11u);
        EXPECT_TRUE(file.flush());
        EXPECT_EQ(file.writeFailed, 0);
    }
    EXPECT_EQ(get(target), (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11, 0x0D, 0x0C, 0x0B, 0, 0xFF, 0xFF, 0xFF}));
}

TEST_F(FileTest, ReadingPastTheEndSetsTheStickyFlagAndStillCounts)
{
    const std::u16string source = path(u"in.bin");
    put(source, {1, 2, 3, 4, 5, 6});
    tolv::CFile file;
    ASSERT_TRUE(file.openRead(source));
    EXPECT_EQ(file.readFailed, 0);
    uint8_t bytes[16] = {};
    EXPECT_FALSE(file.read(bytes, 0));
    EXPECT_EQ(file.count, 0u);
    EXPECT_EQ(file.readFailed, 0);
    EXPECT_TRUE(file.read(bytes, 2));
    EXPECT_EQ(bytes[1], 2);
    EXPECT_TRUE(file.skip(1));
    EXPECT_EQ(file.count, 3u);
    EXPECT_TRUE(file.skipPadding(4)); // skips byte 4
    EXPECT_TRUE(file.read(bytes, 1));
    EXPECT_EQ(bytes[0], 5);
    EXPECT_FALSE(file.read(bytes, 10)); // only one byte left
    EXPECT_EQ(file.readFailed, 1);
    EXPECT_EQ(file.count, 15u);
    // A later good read does not clear the flag; only reopening does.
    ASSERT_TRUE(file.rewind());
    EXPECT_EQ(file.count, 0u);
    EXPECT_TRUE(file.read(bytes, 1));
    EXPECT_EQ(file.readFailed, 1);
    ASSERT_TRUE(file.openRead(source));
    EXPECT_EQ(file.readFailed, 0);
}

// A spread read gives the bytes a plain read would, from wherever earlier reads left the stream
// (its buffer read ahead of the position), leaves the stream after them, and counts them; a block
// running past the end fails with the sticky flag. The same with the pool off and on, with 1, 2
// and 8 threads, for a block of one piece, of a piece and a bit and of many.
TEST_F(FileTest, SpreadReadGivesThePlainBytesFromAnyPositionAndFailsPastTheEnd)
{
    GlobalPoolGuard poolGuard;
    const bool savedSwitch = tolv::isMultiThreadEnabled();
    constexpr int64_t piece = int64_t(1) << 18;
    std::vector<uint8_t> bytes(size_t(5 * piece + 1234));
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t((i * 7919u) >> 3 ^ i);
    const std::u16string source = path(u"spread.bin");
    put(source, bytes);
    for (const auto& [parallel, threads] :
         {std::pair{false, 1}, std::pair{true, 1}, std::pair{true, 2}, std::pair{true, 8}})
        for (const int64_t length : {piece, piece + 3, 4 * piece + 1000}) {
            tolv::setMultiThreadEnabled(parallel);
            poolGuard.pool()->setMaxThreadCount(threads);
            const std::string what =
                "threads " + std::to_string(parallel ? threads : 0) + " length " + std::to_string(length);
            tolv::CFile file;
            ASSERT_TRUE(file.openRead(source));
            uint8_t head[7] = {};
            ASSERT_TRUE(file.read(head, 7));
            std::vector<uint8_t> block(static_cast<size_t>(length));
            ASSERT_TRUE(file.readSpread(block.data(), length)) << what;
            EXPECT_TRUE(std::equal(block.begin(), block.end(), bytes.begin() + 7)) << what;
            EXPECT_EQ(file.count, uint64_t(7 + length)) << what;
            uint8_t next = 0;
            ASSERT_TRUE(file.read(&next, 1)) << what;
            EXPECT_EQ(next, bytes[size_t(7 + length)]) << what;
            EXPECT_EQ(file.readFailed, 0) << what;
            // What is left is shorter than the block.
            std::vector<uint8_t> tooLong(bytes.size());
            EXPECT_FALSE(file.readSpread(tooLong.data(), int64_t(tooLong.size()))) << what;
            EXPECT_EQ(file.readFailed, 1) << what;
        }
    tolv::setMultiThreadEnabled(savedSwitch);
    // A pipe has no position to read pieces at: its bytes come as a plain read gives them.
    int ends[2] = {-1, -1};
    ASSERT_EQ(::pipe(ends), 0);
    std::thread writer([&] {
        FILE* in = ::fdopen(ends[1], "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), in);
        std::fclose(in);
    });
    tolv::CFile piped;
    piped.file = ::fdopen(ends[0], "rb");
    piped.readFailed = 0;
    std::vector<uint8_t> fromPipe(static_cast<size_t>(2 * piece));
    EXPECT_TRUE(piped.readSpread(fromPipe.data(), int64_t(fromPipe.size())));
    EXPECT_TRUE(std::equal(fromPipe.begin(), fromPipe.end(), bytes.begin()));
    std::vector<uint8_t> rest(bytes.size());
    EXPECT_FALSE(piped.readSpread(rest.data(), int64_t(rest.size())));
    EXPECT_EQ(piped.readFailed, 1);
    piped.close();
    writer.join();
    tolv::CFile closed;
    std::vector<uint8_t> block(size_t(2 * piece));
    EXPECT_FALSE(closed.readSpread(block.data(), int64_t(block.size())));
    EXPECT_EQ(closed.readFailed, 1);
}

TEST_F(FileTest, OpenAppendCreatesOrExtends)
{
    const std::u16string target = path(u"log.bin");
    {
        tolv::CFile file;
        ASSERT_TRUE(file.openAppend(target));
        file.write("ab", 2);
    }
    EXPECT_EQ(get(target), (std::vector<uint8_t>{'a', 'b'}));
    {
        tolv::CFile file;
        ASSERT_TRUE(file.openAppend(target));
        file.write("c", 1);
        EXPECT_EQ(file.writeFailed, 0);
    }
    EXPECT_EQ(get(target), (std::vector<uint8_t>{'a', 'b', 'c'}));
    tolv::CFile folder;
    EXPECT_FALSE(folder.openWrite(dir.path().toStdU16String()));
    EXPECT_FALSE(folder.openRead(dir.path().toStdU16String()));
    EXPECT_FALSE(folder.openAppend(dir.path().toStdU16String()));
}

TEST_F(FileTest, CopyFromMovesBytesInBufferSizedStepsAndShowsShortSources)
{
    const std::u16string source = path(u"src.bin");
    std::vector<uint8_t> bytes(1000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    put(source, bytes);
    const std::u16string target = path(u"dst.bin");
    {
        tolv::CFile in;
        tolv::CFile out;
        ASSERT_TRUE(in.openRead(source));
        ASSERT_TRUE(out.openWrite(target));
        uint8_t buffer[64];
        out.copyFrom(in, buffer, sizeof buffer, 1000);
        EXPECT_EQ(in.readFailed, 0);
        EXPECT_EQ(out.writeFailed, 0);
        EXPECT_EQ(out.count, 1000u);
        out.copyFrom(in, buffer, sizeof buffer, 10); // source exhausted
        EXPECT_EQ(in.readFailed, 1);
        out.copyFrom(in, nullptr, 0, 10);
        EXPECT_EQ(out.writeFailed, 1);
    }
    const std::vector<uint8_t> copied = get(target);
    ASSERT_GE(copied.size(), 1000u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), copied.begin()));
}

// The copy starts where each file's own reads and writes stand and leaves both standing after
// it, whether the system or the buffer moves the bytes.
TEST_F(FileTest, CopyFromKeepsBothFilesInStepWithTheirOwnReadsAndWrites)
{
    const std::u16string source = path(u"step.bin");
    std::vector<uint8_t> bytes(70000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 13 + i / 256);
    put(source, bytes);
    const std::u16string target = path(u"stepped.bin");
    {
        tolv::CFile in;
        tolv::CFile out;
        ASSERT_TRUE(in.openRead(source));
        ASSERT_TRUE(out.openWrite(target));
        uint8_t head[3] = {};
        ASSERT_TRUE(in.read(head, 3));
        ASSERT_TRUE(out.write("abcde", 5));
        uint8_t buffer[64];
        out.copyFrom(in, buffer, sizeof buffer, 60000);
        uint8_t next[4] = {};
        ASSERT_TRUE(in.read(next, 4));
        EXPECT_EQ(std::vector<uint8_t>(next, next + 4),
                  std::vector<uint8_t>(bytes.begin() + 60003, bytes.begin() + 60007));
        ASSERT_TRUE(out.write("yz", 2));
        EXPECT_EQ(in.count, 60007u);
        EXPECT_EQ(out.count, 60007u);
        EXPECT_EQ(in.readFailed, 0);
        EXPECT_EQ(out.writeFailed, 0);
    }
    std::vector<uint8_t> expected = {'a', 'b', 'c', 'd', 'e'};
    expected.insert(expected.end(), bytes.begin() + 3, bytes.begin() + 60003);
    expected.push_back('y');
    expected.push_back('z');
    EXPECT_EQ(get(target), expected);
}

TEST_F(FileTest, AppendFileJoinsWholeSourcesIncludingExactChunkMultiples)
{
    const std::u16string target = path(u"joined.bin");
    const std::u16string small = path(u"small.bin");
    const std::u16string exact = path(u"exact.bin");
    put(small, {9, 8, 7});
    std::vector<uint8_t> chunk(0x100000, 0x5A);
    put(exact, chunk);

    tolv::CFile out;
    ASSERT_TRUE(out.openWrite(target));
    out.write("H", 1);
    for (const std::u16string* source : {&small, &exact}) {
        FILE* in = tolv::openFileW(*source, u"rb");
        ASSERT_NE(in, nullptr);
        EXPECT_TRUE(out.appendFile(in));
        // The same source, now exhausted, has nothing left to give.
        EXPECT_FALSE(out.appendFile(in));
        EXPECT_EQ(out.writeFailed, 1);
        std::fclose(in);
        out.writeFailed = 0;
    }
    EXPECT_EQ(out.count, 1u + 3u + 0x100000u);
    out.close();
    const std::vector<uint8_t> joined = get(target);
    ASSERT_EQ(joined.size(), 1u + 3u + 0x100000u);
    EXPECT_EQ(joined[0], 'H');
    EXPECT_EQ(joined[3], 7);
    EXPECT_EQ(joined.back(), 0x5A);
}

TEST_F(FileTest, ByteBlockLoadsWholeOrLeadingBytesAndFailsCleanly)
{
    const std::u16string source = path(u"block.bin");
    put(source, {1, 2, 3, 4, 5});
    tolv::CByteBlock block;
    ASSERT_TRUE(block.loadFile(source, 0));
    ASSERT_EQ(block.size, 5);
    EXPECT_EQ(block.data[4], 5);
    ASSERT_TRUE(block.loadFile(source, 2));
    EXPECT_EQ(block.size, 2);

    const std::u16string empty = path(u"empty.bin");
    put(empty, {});
    // Empty, missing, a folder, more than the file holds, and negative sizes all fail and leave nothing.
    for (const auto& [file, size] : std::vector<std::pair<std::u16string, int64_t>>{{empty, 0},
                                                                                    {path(u"nope"), 0},
                                                                                    {dir.path().toStdU16String(), 0},
                                                                                    {source, 6},
                                                                                    {source, 1LL << 60},
                                                                                    {source, -1}}) {
        ASSERT_TRUE(block.assign("xyz", 3));
        EXPECT_FALSE(block.loadFile(file, size));
        if (size >= 0) {
            EXPECT_EQ(block.size, 3); // refused before touching the block
        }
    }
    ASSERT_TRUE(block.assign("xyz", 3));
    EXPECT_EQ(std::memcmp(block.data, "xyz", 3), 0);
    block.free();
    EXPECT_EQ(block.data, nullptr);
    EXPECT_EQ(block.size, 3);
}

TEST_F(FileTest, PathHelpers)
{
    const std::u16string nested = path(u"a/b/c");
    EXPECT_FALSE(tolv::dirExists(nested));
    tolv::makePath(nested);
    EXPECT_TRUE(tolv::dirExists(nested));
    tolv::removeDir(nested);
    EXPECT_FALSE(tolv::dirExists(nested));

    const std::u16string source = path(u"\u00e9t\u00e9 \U0001F600.bin");
    put(source, {1, 2, 3});
    EXPECT_TRUE(tolv::fileExists(source));
    EXPECT_EQ(tolv::fileSize(source), 3);
    const std::u16string target = path(u"copy.bin");
    put(target, {9});
    EXPECT_TRUE(tolv::copyFileReplacing(source, target));
    EXPECT_EQ(get(target), (std::vector<uint8_t>{1, 2, 3}));
    tolv::removeFile(target);
    EXPECT_FALSE(tolv::fileExists(target));

    EXPECT_EQ(tolv::openFileW(source, u"r\u00e9"), nullptr);
    EXPECT_EQ(tolv::openFileW(std::u16string(u"a\0b", 3), u"rb"), nullptr);
}

// Only regular files open: a FIFO (opening it would wait for a writer for ever), a folder and a device
// are refused at once, for reading and for writing, by CFile, by a whole-file block and by the opener of
// a QFile, which leaves the QFile closed. A regular file, and a link to one, open and read as written.
TEST_F(FileTest, OnlyRegularFilesOpenAndAnythingElseIsRefusedAtOnce)
{
    const std::u16string regular = path(u"regular.bin");
    put(regular, {7, 8, 9});
    const std::u16string link = path(u"link.bin");
    ASSERT_EQ(::symlink("regular.bin", QString::fromStdU16String(link).toLocal8Bit().constData()), 0);
    const std::u16string fifo = path(u"x.png");
    ASSERT_EQ(::mkfifo(QString::fromStdU16String(fifo).toLocal8Bit().constData(), 0600), 0);
    const struct {
        std::u16string path;
        bool regular;
    } cases[] = {
        {regular, true}, {link, true}, {fifo, false}, {dir.path().toStdU16String(), false}, {u"/dev/null", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromStdU16String(c.path).toStdString());
        const QString name = QString::fromStdU16String(c.path);
        EXPECT_EQ(tolv::isRegularFile(name), c.regular);
        tolv::CFile file;
        ASSERT_EQ(file.openRead(c.path), c.regular);
        if (c.regular) {
            uint8_t bytes[3] = {};
            EXPECT_TRUE(file.read(bytes, 3));
            EXPECT_EQ(bytes[2], 9);
        }
        file.close();
        if (!c.regular) {
            EXPECT_FALSE(tolv::CFile().openAppend(c.path));
        }
        tolv::CByteBlock block;
        EXPECT_EQ(block.loadFile(c.path, 0), c.regular);
        QFile qfile(name);
        ASSERT_EQ(tolv::openRegularFileRead(qfile), c.regular);
        EXPECT_EQ(qfile.isOpen(), c.regular);
        if (c.regular) {
            // Read through the descriptor that was checked, never by the name again.
            EXPECT_TRUE(qfile.fileName().isEmpty());
            EXPECT_EQ(qfile.readAll(), QByteArray("\x07\x08\x09", 3));
        }
    }
    // The program's own resources are files too, and open by their names; a missing one is not.
    QDirIterator resources(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(resources.hasNext());
    const QString resource = resources.next();
    EXPECT_TRUE(tolv::isRegularFile(resource));
    QFile resourceFile(resource);
    ASSERT_TRUE(tolv::openRegularFileRead(resourceFile));
    EXPECT_EQ(resourceFile.fileName(), resource);
    EXPECT_FALSE(tolv::isRegularFile(QStringLiteral(":/no/such/resource.png")));
    // A file that another opener already holds open is not opened again.
    QFile open(QString::fromStdU16String(regular));
    ASSERT_TRUE(open.open(QIODevice::ReadOnly));
    EXPECT_FALSE(tolv::openRegularFileRead(open));
    EXPECT_TRUE(open.isOpen());
}

// A copy reads its source only when it is a regular file: a FIFO, a folder and a device are refused at
// once and leave no target, where opening the FIFO would wait for a writer for ever. A regular file is
// copied whole with its permissions, never over a target that exists.
TEST_F(FileTest, ACopyOfNoRegularFileIsRefusedAtOnce)
{
    const std::u16string fifo = path(u"x.kzp");
    const QByteArray fifoName = makeFifo(QString::fromStdU16String(fifo));
    ASSERT_FALSE(fifoName.isEmpty());
    const std::u16string regular = path(u"regular.bin");
    put(regular, {4, 5, 6});
    ASSERT_TRUE(QFile::setPermissions(QString::fromStdU16String(regular), QFileDevice::ReadOwner));
    const struct {
        std::u16string source;
        bool copied;
    } cases[] = {
        {fifo, false},
        {dir.path().toStdU16String(), false},
        {u"/dev/null", false},
        {regular, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromStdU16String(c.source).toStdString());
        const QString source = QString::fromStdU16String(c.source);
        const QString fresh = QString::fromStdU16String(path(u"fresh")) + QString::number(n);
        const std::u16string replaced = path(u"replaced") + std::u16string(1, char16_t(u'0' + n++));
        put(replaced, {9});
        bool copied = !c.copied;
        bool replacedCopied = !c.copied;
        EXPECT_TRUE(endsBeforeDeadline({fifoName}, [&] {
            copied = tolv::copyRegularFile(source, fresh);
            replacedCopied = tolv::copyFileReplacing(c.source, replaced);
        }));
        EXPECT_EQ(copied, c.copied);
        EXPECT_EQ(replacedCopied, c.copied);
        EXPECT_EQ(QFileInfo::exists(fresh), c.copied);
        if (c.copied) {
            EXPECT_EQ(get(fresh.toStdU16String()), (std::vector<uint8_t>{4, 5, 6}));
            EXPECT_EQ(get(replaced), (std::vector<uint8_t>{4, 5, 6}));
            EXPECT_EQ(QFile::permissions(fresh) & (QFileDevice::ReadOwner | QFileDevice::WriteOwner),
                      QFileDevice::ReadOwner);
            // A target that exists is left as it is.
            EXPECT_FALSE(tolv::copyRegularFile(QString::fromStdU16String(replaced), fresh));
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral(".copy-*")}, QDir::Files | QDir::Hidden).size(), 0);
}

// The replaced and the removed file go whatever holds them open until the pool lets them go; a
// reader that had the old file open still reads it whole.
TEST_F(FileTest, RenameReplacingAndRemoveFileReleasingDropTheNamesAtOnce)
{
    const std::u16string written = path(u"new.bin");
    const std::u16string target = path(u"old.bin");
    put(written, {1, 2, 3});
    put(target, {9, 8, 7, 6});
    FILE* reader = std::fopen(QString::fromStdU16String(target).toLocal8Bit().constData(), "rb");
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(tolv::renameReplacing(written, target));
    EXPECT_FALSE(tolv::fileExists(written));
    EXPECT_EQ(get(target), (std::vector<uint8_t>{1, 2, 3}));
    uint8_t old[4] = {};
    EXPECT_EQ(std::fread(old, 1, 4, reader), 4u);
    EXPECT_EQ(old[0], 9);
    EXPECT_EQ(old[3], 6);
    std::fclose(reader);

    // A missing source fails and leaves the target as it was; a missing target is no matter.
    EXPECT_FALSE(tolv::renameReplacing(path(u"missing.bin"), target));
    EXPECT_EQ(get(target), (std::vector<uint8_t>{1, 2, 3}));
    put(written, {5});
    EXPECT_TRUE(tolv::renameReplacing(written, path(u"fresh.bin")));
    EXPECT_EQ(get(path(u"fresh.bin")), (std::vector<uint8_t>{5}));

    tolv::removeFileReleasing(target);
    EXPECT_FALSE(tolv::fileExists(target));
    tolv::removeFileReleasing(path(u"missing.bin"));
    EXPECT_FALSE(tolv::fileExists(path(u"missing.bin")));
}

TEST(FilePaths, TempFolderIsPrivateAndEndsWithASlash)
{
    const std::u16string folder = tolv::systemTempFolderPath();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), u'/');
    EXPECT_TRUE(tolv::dirExists(folder));
    struct stat info {};
    ASSERT_EQ(::stat(QString::fromStdU16String(folder).toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u);
    // Gone folders come back; the test leaves none behind.
    tolv::removeDir(folder);
    EXPECT_EQ(tolv::systemTempFolderPath(), folder);
    EXPECT_TRUE(tolv::dirExists(folder));
    tolv::removeDir(folder);
}

TEST(ColorProfilePath, StoresACopy)
{
    EXPECT_TRUE(tolv::colorProfilePath().empty());
    std::u16string path = u"/icc/mine.icc";
    tolv::setColorProfilePath(path);
    path.clear();
    EXPECT_EQ(tolv::colorProfilePath(), u"/icc/mine.icc");
    tolv::setColorProfilePath(u"");
}

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/kesv/artwork_metadata.h"

namespace {

// A container as the document writer lays it out: magic, a carried word, the two lengths, the parts.
QByteArray container(const QByteArray& xml, const QByteArray& binary, qint64 xmlLength = -1, qint64 binLength = -1)
{
    QByteArray bytes("kzipack", 8);
    const auto word = [&bytes](quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((value >> (8 * i)) & 0xFF));
    };
    word(0);
    word(quint32(xmlLength < 0 ? xml.size() : xmlLength));
    word(quint32(binLength < 0 ? binary.size() : binLength));
    return bytes + xml + binary;
}

const QByteArray linkedXml = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Kziapp>\n    <Layer name=\"a\" />\n"
                             "    <Kestrova artworkType=\"illustration\" artworkId=\"42\" parentArtworkId=\"0\" "
                             "parentVersion=\"-1\" version=\"3\"/>\n</Kziapp>\n";
const QByteArray binaryPart = QByteArray("CHUNKS\0\x01\x02\xff", 10);

} // namespace

class ArtworkMetadataClearTest : public ::testing::Test {
protected:
    QString write(const QByteArray& bytes, const char* name = "page.kzp")
    {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
};

TEST_F(ArtworkMetadataClearTest, ALinkedDocumentLosesItsElementToBlanksAndKeepsItsLength)
{
    const QByteArray before = container(linkedXml, binaryPart);
    const QString path = write(before);
    bool failed = false;
    ASSERT_TRUE(readArtworkMetadata(failed, path));

    ASSERT_TRUE(clearArtworkMetadata(path));
    const QByteArray after = contents(path);
    ASSERT_EQ(after.size(), before.size());
    const qsizetype start = 20 + linkedXml.indexOf("<Kestrova");
    const qsizetype end = 20 + linkedXml.indexOf("/>", linkedXml.indexOf("<Kestrova")) + 2;
    EXPECT_EQ(after.mid(start, end - start), QByteArray(end - start, ' '));
    EXPECT_EQ(after.left(start), before.left(start));
    EXPECT_EQ(after.mid(end), before.mid(end));

    failed = true;
    EXPECT_FALSE(readArtworkMetadata(failed, path));
    EXPECT_FALSE(failed);
    // Nothing is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(ArtworkMetadataClearTest, FilesThatAreNoLinkedDocumentAreRefusedAndLeftAlone)
{
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0", 29);
    const QByteArray neverLinked = container("<Kziapp><Layer name=\"a\"/></Kziapp>", binaryPart);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"png", png},
        {"empty", QByteArray()},
        {"twenty bytes", container(QByteArray(), QByteArray())},
        {"twenty-one bytes, xml of 1", container("<", QByteArray())},
        {"twenty-one bytes, xml of 2", container("<", QByteArray(), 2)},
        {"binary part past the end", container(linkedXml, binaryPart, -1, binaryPart.size() + 1)},
        {"xml part past the end", container(linkedXml, QByteArray(), linkedXml.size() + 5, 0)},
        {"never linked", neverLinked},
        {"element not closed", container("<Kziapp><Kestrova artworkId=\"4\"></Kestrova></Kziapp>", binaryPart)},
        {"other case", container("<Kziapp><kestrova artworkId=\"4\"/></Kziapp>", binaryPart)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(c.bytes);
        EXPECT_FALSE(clearArtworkMetadata(path));
        EXPECT_EQ(contents(path), c.bytes);
    }
    EXPECT_FALSE(clearArtworkMetadata(folder.filePath(QStringLiteral("missing.kzp"))));
}

TEST_F(ArtworkMetadataClearTest, AnIdThatIsNoDecimalNumberReadsAsNotLinkedAndFailed)
{
    const struct {
        const char* id;
        bool linked;
        bool failed;
    } cases[] = {
        {"42", true, false}, {"+7", true, false},  {"0", false, true},    {"-3", false, true},
        {"", false, true},   {"4x2", false, true}, {"0x2A", false, true}, {"1e3", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const QByteArray xml = QByteArray("<Kziapp><Kestrova artworkId=\"") + c.id + "\"/></Kziapp>";
        const QString path = write(container(xml, binaryPart));
        bool failed = !c.failed;
        EXPECT_EQ(readArtworkMetadata(failed, path), c.linked);
        EXPECT_EQ(failed, c.failed);
    }
}

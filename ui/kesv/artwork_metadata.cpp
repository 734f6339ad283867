#include "ui/kesv/artwork_metadata.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <cstring>

#include "engine/document/manga_document.h"
#include "engine/document/side_document.h"
#include "engine/format/kzp_container.h"
#include "engine/format/kzp_header.h"
#include "engine/format/save_load_options.h"
#include "ui/kesvmodel/kesv_enums.h"

bool readArtworkMetadata(bool& failed, const QString& path)
{
    failed = true;
    std::vector<uint8_t> xml;
    uint64_t binStart = 0;
    uint64_t binEnd = 0;
    if (!tolv::readKzpXmlToMemory(path.toStdU16String(), xml, binStart, binEnd) || xml.empty())
        return false;
    // The reader ends the part with one zero byte.
    QXmlStreamReader reader(QByteArray(reinterpret_cast<const char*>(xml.data()), qsizetype(xml.size() - 1)));
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("Kziapp"))
        return false;
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("Kestrova")) {
            reader.skipCurrentElement();
            continue;
        }
        bool ok = false;
        const qint64 id = reader.attributes().value(QLatin1String("artworkId")).toLongLong(&ok);
        if (!ok || id <= 0)
            return false;
        failed = false;
        return true;
    }
    // A document that was read whole and names no artwork is a plain local file.
    failed = reader.hasError();
    return false;
}

bool writeArtworkMetadata(const QString& path, int artworkType, qint64 artworkId, qint64 parentArtworkId,
                          int parentVersion)
{
    tolv::TSideDocument side;
    tolv::CMangaDocument& document = side.document;
    tolv::TLoadOption load;
    if (!tolv::loadKzpFile(document, path.toStdU16String(), nullptr, load, nullptr))
        return false;
    document.setArtworkType(Kesv::artworkTypeToString(artworkType).toStdString());
    // The file keeps the ids in 32 bits.
    document.artworkId = int32_t(artworkId);
    document.parentArtworkId = int32_t(parentArtworkId);
    document.parentVersion = parentVersion;
    tolv::TSaveOption save;
    save.zlibTiles = 1;
    return tolv::saveKzpFile(document, path.toStdU16String(), save) && tolv::isKzpFile(path.toStdU16String());
}

namespace {

// The rest of the file is copied through a buffer of this size, whatever the file's size.
constexpr qint64 copyPieceBytes = qint64(1) << 20;

} // namespace

bool clearArtworkMetadata(const QString& path)
{
    // The engine's check of the container: magic, reserved word, and lengths that add up to the size.
    tolv::TKzpHeader header;
    std::vector<uint8_t> xmlPart;
    if (!tolv::readKzpXmlPart(path.toStdU16String(), header, xmlPart))
        return false;
    QByteArray xml(reinterpret_cast<const char*>(xmlPart.data()), qsizetype(xmlPart.size()));
    // Byte positions: the element is found in the raw bytes, whatever their encoding.
    const qsizetype start = xml.indexOf("<Kestrova ");
    if (start < 0)
        return false;
    const qsizetype close = xml.indexOf("/>", start + 1);
    if (close < 0)
        return false;
    std::memset(xml.data() + start, ' ', size_t(close + 2 - start));

    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = in.read(tolv::TKzpHeader::kBytes);
    if (head.size() != tolv::TKzpHeader::kBytes || !in.seek(qint64(header.binStart())))
        return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(head) != head.size() || out.write(xml) != xml.size())
        return false;
    for (qint64 left = header.binLength; left > 0;) {
        const QByteArray piece = in.read(std::min(left, copyPieceBytes));
        if (piece.isEmpty() || out.write(piece) != piece.size())
            return false;
        left -= piece.size();
    }
    in.close();
    return out.commit();
}

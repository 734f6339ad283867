#include "ui/kesv/artwork_metadata.h"

#include <QXmlStreamReader>

#include "engine/document/manga_document.h"
#include "engine/document/side_document.h"
#include "engine/format/kzp_container.h"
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

#pragma once

#include <QString>

#include <span>

// A material the cloud service provides as stock: its cloud id, the uuid of its file and the
// SHA-1 digest (lowercase hexadecimal) of that file. The older library knew stock materials by
// their digest only; the migration gives them their cloud identity back.
struct TStockMaterial {
    qint64 id;
    const char* uuid;
    const char* sha1;
};

// The table the migration uses. The service's own digests and most uuids are not known here, so
// those rows match nothing; tests put a table of their own in place.
std::span<const TStockMaterial> stockMaterials();
void setStockMaterials(std::span<const TStockMaterial> table);
// The stock row of a digest; null for an unknown or empty one.
const TStockMaterial* findStockMaterial(const QString& sha1);

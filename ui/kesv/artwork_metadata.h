#pragma once

#include <QString>

// The cloud identity a native document carries (the "Kestrova" element under its root): whether a file
// belongs to a cloud artwork, stamping a file with the artwork it now belongs to, and removing the link.

// True when the file names a cloud artwork (an id above 0). failed is set unless the document's XML was
// read, and its root found, and it either names no artwork or one above 0.
bool readArtworkMetadata(bool& failed, const QString& path);
// Rewrites the document with the artwork's type, id, parent id and parent version, keeping all else;
// false, the file unchanged, when it cannot be read or written.
bool writeArtworkMetadata(const QString& path, int artworkType, qint64 artworkId, qint64 parentArtworkId,
                          int parentVersion);
// Removes the link: the element's bytes become blanks, so the header's lengths stay right and the XML
// well-formed. The document is copied beside and renamed over, never changed in place; false, the file
// unchanged, when it names no artwork element, its header's lengths pass its end, or it cannot be
// read or written.
bool clearArtworkMetadata(const QString& path);

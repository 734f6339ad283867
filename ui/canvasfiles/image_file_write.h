#pragma once

class QImage;
class QString;

// Writes the image beside the target and renames it over the target, so a failed write keeps the
// old file. quality -1 and compression -1 leave the writer's defaults; true once the file is in place.
bool writeImageFile(const QImage& image, const QString& path, const char* format, int quality, int compression);

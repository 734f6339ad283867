/*
 * Encodes an image through a temporary file that replaces the target only on commit.
 */
#include "ui/canvasfiles/image_file_write.h"

#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

bool writeImageFile(const QImage& image, const QString& path, const char* format, int quality, int compression)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format);
    writer.setQuality(quality);
    if (compression >= 0)
        writer.setCompression(compression);
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    // The final flush or rename can still fail, so commit's answer is the result.
    return file.commit();
}

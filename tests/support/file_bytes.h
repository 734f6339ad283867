#pragma once

// A file's whole contents, for tests that compare what was written.
#include <QByteArray>
#include <QFile>
#include <QString>

// Empty when the file cannot be opened.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

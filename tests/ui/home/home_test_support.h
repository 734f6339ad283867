#pragma once

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/service_endpoints.h"

#include "tests/support/fake_cloud_server.h"
#include "tests/support/png_bytes.h"
#include "tests/ui/canvas/fake_canvas_host.h"

// The main window as the home dialogs see it: its data folder, where the forms keep their settings and
// work folders.
class HomeTestWindow : public QWidget, public FakeCanvasHost {};

// Every show of the home dialog asks for the contests; tests about its other parts answer with none,
// so that no error box waits for a click.
inline void answerNoContests(FakeCloudServer& server)
{
    server.answer("/pub-api/v1/contests/", FakeCloudServer::envelopeReply("S000000", R"({"contests":[]})"));
}

// Where the home dialogs' usage events reach the fake server.
inline constexpr char homeCollectPath[] = "/collect";

// Points the service at the server through a Network.ini in the folder, with the usage events collected
// at homeCollectPath, and loads it.
inline void pointHomeServiceAt(FakeCloudServer& server, const QTemporaryDir& folder)
{
    const QString ini = folder.filePath(QStringLiteral("Network.ini"));
    pointServiceAt(server, ini);
    server.answer(homeCollectPath, FakeCloudServer::statusReply(200, "image/gif", "GIF89a"));
    {
        QSettings file(ini, QSettings::IniFormat);
        file.setValue(QStringLiteral("endpoints/analyticsCollector"),
                      server.baseUrl() + QString::fromLatin1(homeCollectPath));
    }
    loadNetworkIni(ini);
}

// A picture of one colour as the bytes of a PNG file.
inline QByteArray pngPictureBytes(int width, int height, QColor colour)
{
    return pngBytesOf(QSize(width, height), colour);
}

// A red PNG picture of that size written into the folder; its path.
inline QString writePngPicture(const QTemporaryDir& folder, const QString& name, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString path = folder.filePath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

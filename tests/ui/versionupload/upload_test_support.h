#pragma once

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUuid>

#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "tests/support/fake_cloud_server.h"
#include "ui/versionupload/version_upload_pending.h"
#include "ui/versionupload/version_upload_window.h"

// A canvas window as the uploader sees it: a small one-layer document, never closing.
class UploadTestWindow : public QObject, public KesvUploadWindow {
public:
    UploadTestWindow()
    {
        document.setCanvasSize(40, 30);
        int32_t index = -1;
        document.addLayer32(index, false, false);
    }
    QUuid uploadWindowUuid() const override { return uuid; }
    tolv::CMangaDocument* uploadDocument() override { return &document; }
    bool uploadWindowClosing() const override { return false; }
    void refreshUploadTitle() override { ++titleRefreshes; }
    void repaintUploadWindow() override {}

    QUuid uuid = QUuid::createUuid();
    tolv::CMangaSnap snap;
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document{&snap, &settings};
    int titleRefreshes = 0;
};

// Writes the sidecar of a pending pair whose document is at documentPath, as a cloud save of the window
// would; false when it cannot be written.
inline bool writePendingTestSidecar(const QString& documentPath, const QUuid& localUuid, qint64 artworkId,
                                    const QUuid& windowUuid, const QString& permission)
{
    const QJsonObject sidecar{{QStringLiteral("artworkId"), double(artworkId)},
                              {QStringLiteral("artworkType"), QStringLiteral("illustration")},
                              {QStringLiteral("parentId"), -1},
                              {QStringLiteral("versionNumber"), -1},
                              {QStringLiteral("parentVersionNumber"), 3},
                              {QStringLiteral("localUuid"), localUuid.toString()},
                              {QStringLiteral("widgetChildUuid"), windowUuid.toString()},
                              {QStringLiteral("requesterPermission"), permission},
                              {QStringLiteral("kesvImage"), QJsonObject{{QStringLiteral("title"), "Sky"}}}};
    QFile file(sidecarPathFor(documentPath));
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(sidecar).toJson()) > 0;
}

// The service's answer to the announcement of a version: number 6, and where its document goes.
inline QByteArray versionCreatedReply(const FakeCloudServer& server)
{
    return R"({"versionNumber":6,"sourceFileUploadInfo":{"uuid":"0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11","url":")"
        + server.baseUrl().toUtf8() + R"(/bucket/","filePropertyName":"file"}})";
}

// The chain of a version of the artwork: the announcement answered as given, the document stored at
// "/bucket/", version 6 completed and the image fetched again.
inline void answerVersionChain(FakeCloudServer& server, qint64 artworkId, const FakeCloudServer::TReply& create)
{
    const QByteArray image = "/drive-api/v1/illustrations/" + QByteArray::number(artworkId) + "/";
    server.answer(image + "versions/_create/", create);
    server.answer("/bucket/", FakeCloudServer::statusReply(200, "text/plain", "stored"));
    server.answer(image + "versions/6/_create_completed/",
                  FakeCloudServer::envelopeReply("S000000", R"({"versionNumber":6})"));
    server.answer(
        image,
        FakeCloudServer::envelopeReply("S000000",
                                       R"({"id":)" + QByteArray::number(artworkId)
                                           + R"(,"type":"illustration","latestVersion":{"versionNumber":6}})"));
}

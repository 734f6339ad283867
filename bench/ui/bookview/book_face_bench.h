#pragma once

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

#include "engine/geometry/rect.h"
#include "ui/bookview/book_faces.h"
#include "ui/bookview/book_view_generate_image.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_item_list.h"

// A two-page face of a cloud comic whose pages are 2000 x 6000 PNG files on disk: together a 4000 x 6000
// face, as the book view composes it.
struct TBookFaceBench {
    static constexpr int pageWidth = 2000;
    static constexpr int pageHeight = 6000;

    TBookFaceBench()
    {
        list.importFromJson(
            QJsonDocument::fromJson(R"({"items":[{"id":1,"comicItemType":"page"},{"id":2,"comicItemType":"page"}]})")
                .object());
        for (int i = 0; i < 2; ++i) {
            QImage picture(pageWidth, pageHeight, QImage::Format_ARGB32);
            // Bands of colour with a soft edge, so that the files compress like drawn pages.
            for (int y = 0; y < pageHeight; ++y) {
                auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
                for (int x = 0; x < pageWidth; ++x)
                    row[x] = qRgba((x * 7 + i * 50) & 255, (y / 5) & 255, ((x + y) / 9) & 255, 255);
            }
            paths[i] = folder.filePath(QStringLiteral("page%1.png").arg(i));
            picture.save(paths[i], "PNG");
            Kesv::ComicItem& page = *list.at(i);
            Kesv::ImageVersion& applied = page.appliedVersion();
            applied.markLoaded();
            applied.setVersionNumber(1);
            applied.exportFile().importFromJson(
                QJsonDocument::fromJson(QStringLiteral(R"({"url":"https://files.kestrova.invalid/%1.png",)"
                                                       R"("width":%2,"height":%3})")
                                            .arg(i)
                                            .arg(pageWidth)
                                            .arg(pageHeight)
                                            .toUtf8())
                    .object());
            applied.exportFile().setLocalFilePath(paths[i]);
            face.pages.append(&page);
        }
        comic.setPageProgressionDirection(1);
    }

    QTemporaryDir folder;
    QString paths[2];
    Kesv::Comic comic{7};
    Kesv::ComicItemList list{&comic};
    Kesv::Face face;
};

// The face composed once and the level the face view draws into a 2560 x 1440 view: the first at most
// twice the view, or the face itself; fitted is the part of the view it fills.
struct TFaceViewLevel {
    static constexpr int32_t viewWidth = 2560;
    static constexpr int32_t viewHeight = 1440;

    explicit TFaceViewLevel(const TBookFaceBench& book)
    {
        BookViewGenerateImage worker(0, &book.face, &book.comic);
        composed = worker.doWork();
        index = composed->pyramid->levelForSize(viewWidth, viewHeight);
        level = index >= 1 ? composed->pyramid->levelAt(index) : composed->face.get();
        tolv::fitAspect(viewWidth, viewHeight, level->width(), level->height(), fitted);
    }

    TFacePyramidPtr composed;
    int32_t index = 0;
    const tolv::CImageTile<tolv::CImage32>* level = nullptr;
    tolv::TRect fitted;
};

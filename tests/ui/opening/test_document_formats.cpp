#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "ui/canvasfiles/document_formats.h"
#include "ui/opening/native_formats.h"

// The program's formats save a layered PSD that opens again with its layer and pixels, and refuse
// a file that is no PSD without touching the document.
TEST(DocumentFormats, PsdRoundTripsThroughTheProgramsFormats)
{
    installDocumentFormats();
    const TDocumentFormats& formats = documentFormats();
    ASSERT_TRUE(formats.savePsd);
    ASSERT_TRUE(formats.loadPsd);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tolv::CMangaDocument document(nullptr, nullptr);
    ASSERT_TRUE(document.reset(40, 30, 2));
    tolv::CMangaLayer* layer = document.layers.at(0);
    layer->setName(u"ink");
    layer->image32.setPixel(7, 9, 0xFF112233u);
    const QString path = dir.filePath("page.psd");
    ASSERT_TRUE(formats.savePsd(document, path, false));

    tolv::CMangaDocument read(nullptr, nullptr);
    tolv::TOpenProblem problem;
    ASSERT_TRUE(formats.loadPsd(read, path, problem));
    ASSERT_EQ(read.layers.count(), 1);
    EXPECT_EQ(read.layers.at(0)->attributes.name, u"ink");
    EXPECT_EQ(read.layers.at(0)->image32.getPixel32(7, 9), 0xFF112233u);
    EXPECT_EQ(read.layers.at(0)->image32.getPixel32(8, 9), 0u);

    const QString garbage = dir.filePath("garbage.psd");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("8BPS but nothing else");
    file.close();
    EXPECT_FALSE(formats.loadPsd(read, garbage, problem));
    // The file ends inside its 26-byte header: it is named damaged, not merely refused.
    EXPECT_EQ(problem.failure, tolv::TOpenFailure::damaged);
    ASSERT_EQ(read.layers.count(), 1);
    EXPECT_EQ(read.layers.at(0)->image32.getPixel32(7, 9), 0xFF112233u);
}

/*
 * Checks how files, documents and pictures are described to the cloud service, and how the calls
 * that announce, send and confirm them use those descriptions. The record tests involve no server:
 * they import a file, a document or reply JSON, then compare getters and exported JSON. The proxy
 * tests run calls against the fixture's fake server, where answers are registered before a call
 * and requests are logged in order, so an index into the log is a step of the sequence. State
 * travels between calls in the shared records: a create call fills in the id, address and UUID
 * that the sending and completing calls go on to use.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include "app/service_endpoints.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_material_upload_proxies.h"
#include "ui/kesv/kesv_upload_proxies.h"
#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_material.h"
#include "ui/kesvmodel/kesv_upload.h"
#include "ui/kesvmodel/kesv_web_publish.h"

namespace {

// The expected lists below have to be in alphabetical order. Comparing the whole key list also
// catches a key that should not be sent, which checks of single values would miss.
QStringList keysOf(const QJsonObject& json)
{
    QStringList keys = json.keys();
    keys.sort();
    return keys;
}

// The local QFile closes and flushes as the function ends, so the caller can read the bytes at
// once. The path is good only while the caller's QTemporaryDir lives, because that removes the
// folder. The open is checked with EXPECT, since ASSERT cannot be used in a function that returns
// a value.
QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

TEST(KesvUploadRecords, TheUploadAnnouncesTheDescribedFileAndKeepsItsIdAcrossReplies)
{
    QTemporaryDir folder;
    Kesv::UploadFile upload;
    EXPECT_EQ(upload.apiId(), 7);
    EXPECT_EQ(upload.basePath(), QString());
    // The path is built from the id, and a record without one holds -1. Calls that address an
    // upload therefore need the id set first; with 42 the same getter gives "42/" further down.
    EXPECT_EQ(upload.path(), QStringLiteral("-1/"));

    // The MD5 of "abc" is the well-known test vector; the suffix is matched without case.
    upload.importFromFileName(writeFile(folder, QStringLiteral("Page.JPG"), "abc"));
    QJsonObject sent;
    upload.exportToJson(sent);
    // The exact list shows that neither the unset id nor the local path is part of the
    // announcement.
    EXPECT_EQ(keysOf(sent), QStringList({"contentType", "md5", "refType", "size"}));
    EXPECT_EQ(sent.value(QStringLiteral("contentType")).toString(), QStringLiteral("image/jpeg"));
    EXPECT_EQ(sent.value(QStringLiteral("md5")).toString(), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(sent.value(QStringLiteral("size")).toInt(), 3);
    EXPECT_EQ(sent.value(QStringLiteral("refType")).toString(), QStringLiteral("illustration_image"));
    EXPECT_EQ(upload.sourcePath(), folder.filePath(QStringLiteral("Page.JPG")));

    // A suffix the service does not know keeps the type; a missing file hashes nothing.
    upload.importFromFileName(folder.filePath(QStringLiteral("scan.tiff")));
    // The type is left over from Page.JPG, because the record is used again without being reset.
    // Size and hash, on the other hand, are replaced by each import.
    EXPECT_EQ(upload.contentType(), QStringLiteral("image/jpeg"));
    // This is the MD5 of empty input. With size 0 beside it, a missing file looks the same as an
    // empty one, so these fields cannot tell a caller which of the two it was.
    EXPECT_EQ(upload.md5(), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(upload.size(), 0);

    upload.setId(42);
    // The reply has no id, which leaves 42 in place, and its refType is ignored: that field is the
    // client's own and keeps its value.
    upload.importFromJson(QJsonObject{{QStringLiteral("contentType"), QStringLiteral("image/png")},
                                      {QStringLiteral("refType"), QStringLiteral("other")}});
    EXPECT_EQ(upload.id(), 42);
    EXPECT_EQ(upload.path(), QStringLiteral("42/"));
    EXPECT_EQ(upload.refType(), QStringLiteral("illustration_image"));
    EXPECT_FALSE(upload.isLoaded());
    // The qualified call runs the base class's version, whatever UploadFile itself may define
    // under that name. Importing a reply does not mark the record as loaded.
    EXPECT_TRUE(upload.ResourceBase::isNull());
}

TEST(KesvUploadRecords, TheUploadDescriptorReadsWhatItCanAndAddsFormFields)
{
    Kesv::FileUploadInfo info;
    info.importFromJson(QJsonDocument::fromJson(R"({"uuid":"0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11",
        "url":"https://upload.example/put","filePropertyName":"file","formData":{"key":"a","n":5}})")
                            .object());
    info.importFromJson(QJsonDocument::fromJson(R"({"formData":{"policy":"p"},"uuid":7})").object());
    // Form fields from successive replies add up: "key" and "n" come from the first and "policy"
    // from the second. The count also proves that "n" is present, since value() gives an empty
    // string for a missing field too.
    EXPECT_EQ(info.formData().size(), 3);
    EXPECT_EQ(info.formData().value(QStringLiteral("key")), QStringLiteral("a"));
    // A value that is not text keeps its field but becomes empty; the number 5 is not turned into
    // "5".
    EXPECT_EQ(info.formData().value(QStringLiteral("n")), QString());
    EXPECT_EQ(info.formData().value(QStringLiteral("policy")), QStringLiteral("p"));
    // The second reply had no usable uuid: the completion would send none.
    EXPECT_TRUE(info.uuid().isNull());

    Kesv::FileUploadInfo fresh;
    fresh.importFromJson(
        QJsonObject{{QStringLiteral("uuid"), QStringLiteral("{0E6F4E8C-4B0A-4A53-9B44-0D7B8D2F1A11}")}});
    // Capitals and braces are accepted on reading, but the text form is written in small letters
    // without braces, whichever way the service spelled it.
    EXPECT_EQ(fresh.uuidText(), QStringLiteral("0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11"));

    // A reply cannot make the descriptor grow without end.
    QJsonObject many;
    for (int i = 0; i < Kesv::FileUploadInfo::maxFormFields + 10; ++i)
        many.insert(QStringLiteral("f%1").arg(i), QStringLiteral("v"));
    Kesv::FileUploadInfo bounded;
    bounded.importFromJson(QJsonObject{{QStringLiteral("formData"), many}});
    // The count stops exactly at the limit: surplus fields are dropped, while the ones that fit
    // are kept instead of the whole form being refused.
    EXPECT_EQ(bounded.formData().size(), Kesv::FileUploadInfo::maxFormFields);
}

TEST(KesvUploadRecords, ADocumentDescribesItsColourModeByItsFirstPaintedDepth)
{
    // Draft layers do not count: in the first case the colour layer is passed over and the grey
    // one gives 2. In the second, the colour layer, added after the grey one, decides and gives 1.
    // Line layers, folders and an empty document all end in 3.
    const struct {
        const char* name;
        std::vector<std::pair<int32_t, bool>> layers; // kind, draft; bottom first
        int colorMode;
    } cases[] = {
        {"draft colour layer under a grey one",
         {{tolv::CMangaLayer::kind32, true}, {tolv::CMangaLayer::kind8, false}},
         2},
        {"grey then colour", {{tolv::CMangaLayer::kind8, false}, {tolv::CMangaLayer::kind32, false}}, 1},
        {"only line and folder layers", {{tolv::CMangaLayer::kind1, false}, {tolv::CMangaLayer::kindFolder, false}}, 3},
        {"no layers", {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own document, so no layers carry over. The document is given
        // pointers to the snap and the settings, which are declared before it and so are destroyed
        // after it.
        tolv::CMangaSnap snap;
        tolv::TMangaSettings settings;
        tolv::CMangaDocument document(&snap, &settings);
        ASSERT_TRUE(document.setCanvasSize(1600, 1200));
        document.dpi = 350;
        for (const auto& [kind, draft] : c.layers) {
            int32_t index = -1;
            // Whatever is not one of the three painted kinds falls through to addFolder(), so a
            // new kind in the table needs a branch of its own here.
            tolv::CMangaLayer* layer = kind == tolv::CMangaLayer::kind32 ? document.addLayer32(index, false, false)
                : kind == tolv::CMangaLayer::kind8                       ? document.addLayer8(index, false, 0)
                : kind == tolv::CMangaLayer::kind1                       ? document.addLayer1(index, false)
                                                                         : document.addFolder(index, false);
            // The next line dereferences the layer, so this has to be an ASSERT. It ends the whole
            // test, including the cases not yet run.
            ASSERT_NE(layer, nullptr);
            layer->attributes.draft = draft ? 1 : 0;
        }
        Kesv::ImageFile file;
        file.importFromMangaEngine(document);
        QJsonObject sent;
        file.exportToJson(sent);
        EXPECT_EQ(sent.value(QStringLiteral("contentType")).toString(), QStringLiteral("image/vnd.emberlyn"));
        EXPECT_EQ(sent.value(QStringLiteral("width")).toInt(), 1600);
        EXPECT_EQ(sent.value(QStringLiteral("height")).toInt(), 1200);
        EXPECT_EQ(sent.value(QStringLiteral("dpi")).toInt(), 350);
        EXPECT_EQ(file.colorMode(), c.colorMode);
        // The count is left out for a document without layers instead of being sent as 0. The
        // check after this one cannot show that, as toInt() gives 0 for a missing key as well.
        EXPECT_EQ(sent.contains(QStringLiteral("numberOfLayers")), !c.layers.empty());
        EXPECT_EQ(sent.value(QStringLiteral("numberOfLayers")).toInt(), int(c.layers.size()));
    }
}

TEST(KesvUploadRecords, APictureFileDescribesItsSizeResolutionAndMode)
{
    QTemporaryDir folder;
    QImage grey(30, 20, QImage::Format_Indexed8);
    // An indexed image needs a colour table before its pixels can refer to index 0, and a new
    // QImage holds undefined pixels until it is filled.
    grey.setColorCount(2);
    grey.fill(0);
    // PNG stores the resolution as whole dots a metre, so this value survives the save. On
    // reading, 3780 x 0.0254 = 96.012 becomes the whole number 96.
    grey.setDotsPerMeterX(3780);
    grey.setDotsPerMeterY(3780);
    ASSERT_TRUE(grey.save(folder.filePath(QStringLiteral("grey.png"))));
    Kesv::ImageFile file;
    file.importFromFileName(folder.filePath(QStringLiteral("grey.png")));
    EXPECT_EQ(file.width(), 30);
    EXPECT_EQ(file.height(), 20);
    // 3780 dots a metre are 96 an inch.
    EXPECT_EQ(file.dpi(), 96);
    EXPECT_EQ(file.colorMode(), 2);
    EXPECT_EQ(file.numberOfLayers(), 1);

    // Bytes that are no picture give no size and keep the rest unset.
    Kesv::ImageFile broken;
    // The name ends in .png but the content cannot be decoded, so the size has to come from
    // reading the picture and not from trusting the suffix.
    broken.importFromFileName(writeFile(folder, QStringLiteral("broken.png"), "not a picture"));
    EXPECT_EQ(broken.width(), 0);
    EXPECT_EQ(broken.colorMode(), 0);
    QJsonObject sent;
    broken.exportToJson(sent);
    // toString() is empty for a missing key and for one without text alike. The key lists in the
    // version and material tests, whose files are no pictures either, show that colorMode is still
    // sent while dpi is not.
    EXPECT_EQ(sent.value(QStringLiteral("colorMode")).toString(), QString());
    EXPECT_FALSE(sent.contains(QStringLiteral("dpi")));
}

TEST(KesvUploadRecords, AnImageFileFromAReplyKeepsOnlySensibleSizes)
{
    // A value that cannot be used reads as 0 and does not spoil the rest of the record. Text such
    // as "1200" is not converted to a number, and a mode given as a number is not accepted. The
    // dpi of 1e9 would fit in 32 bits and is still refused, so the limit is tighter than the
    // integer type. The mode names map to the same numbers as for documents: grayscale8 is 2 and
    // monochrome1 is 3.
    const struct {
        const char* name;
        const char* json;
        int width;
        int height;
        int colorMode;
        int dpi;
    } cases[] = {
        {"a plain reply", R"({"width":1600,"height":1200,"colorMode":"grayscale8","dpi":350})", 1600, 1200, 2, 350},
        {"negative and text sides", R"({"width":-5,"height":"1200","colorMode":7,"dpi":-1})", 0, 0, 0, 0},
        {"sides beyond any image", R"({"width":1e12,"height":2097152,"dpi":1e9})", 0, 0, 0, 0},
        {"fractions truncate", R"({"width":40.9,"height":30.2,"colorMode":"monochrome1"})", 40, 30, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Kesv::ImageFile file;
        // Parsing real JSON text gives the numbers the form they have in a reply.
        // QJsonValue::toInt() returns its default for a fraction, so a reader built on it would
        // give 0 for 40.9 instead of the 40 expected here.
        file.importFromJson(QJsonDocument::fromJson(c.json).object());
        EXPECT_EQ(file.width(), c.width);
        EXPECT_EQ(file.height(), c.height);
        EXPECT_EQ(file.colorMode(), c.colorMode);
        EXPECT_EQ(file.dpi(), c.dpi);
    }
}

TEST(KesvWebRecords, APostSendsOnlyWhatIsSetAndReadsBackItsContent)
{
    Kesv::WebPublishIllustration post;
    QJsonObject fresh;
    post.exportToJson(fresh);
    // QJsonObject keeps its keys sorted, which makes the compact text stable enough to compare
    // byte for byte. File id, title and image width are missing because they have not been set
    // yet.
    EXPECT_EQ(
        QJsonDocument(fresh).toJson(QJsonDocument::Compact),
        QByteArray(
            R"({"forAdults":0,"tagList":[{"tag":"kestrovapaint","tagLockFlag":1}],"withPublish":1,"withTwitter":0})"));

    // Zero is a real file id here, so "not set" must be held as something other than 0. In the
    // same way a title of one space counts as set and is sent.
    post.setFileId(0);
    post.setImageWidth(800);
    post.setTitle(QStringLiteral(" "));
    post.setForAdults(2);
    // Exporting adds to the object it is given and does not clear it. The post has no description,
    // so the old one has to survive.
    QJsonObject sent{{QStringLiteral("description"), QStringLiteral("old")}};
    post.exportToJson(sent);
    EXPECT_EQ(keysOf(sent),
              QStringList({"description", "fileId", "forAdults", "imageWidth", "tagList", "title", "withPublish",
                           "withTwitter"}));
    // The default of -1 tells a missing key from an id of 0; a plain toInt() would give 0 for
    // both.
    EXPECT_EQ(sent.value(QStringLiteral("fileId")).toInt(-1), 0);
    EXPECT_EQ(sent.value(QStringLiteral("description")).toString(), QStringLiteral("old"));
    EXPECT_EQ(sent.value(QStringLiteral("forAdults")).toInt(), 2);

    post.importFromJson(
        QJsonObject{{QStringLiteral("contentsId"), QStringLiteral("c-9")}, {QStringLiteral("publishUrl"), 5}});
    EXPECT_EQ(post.contentsId(), QStringLiteral("c-9"));
    EXPECT_EQ(post.publishUrl(), QString());
    // The reply filled in contentsId, yet the record still counts as null and not loaded. These
    // two flags therefore do not show whether a post was created.
    EXPECT_FALSE(post.isLoaded());
    EXPECT_TRUE(post.isNull());

    QJsonObject page;
    // The empty second argument is left out of the request. When it is given, it travels as
    // categoryCode, as the web page test at the end shows.
    Kesv::OpenWeb(Kesv::OpenWeb::myPosts, QString(), QStringLiteral("123")).exportToJson(page);
    EXPECT_EQ(QJsonDocument(page).toJson(QJsonDocument::Compact),
              QByteArray(R"({"contentId":"123","location":"mypage_posts"})"));
    EXPECT_EQ(Kesv::webPageIdToPath(42), QStringLiteral("profile_edit"));
}

// The helpers take care of the envelope around the content: json() wraps a reply body in one with
// the success code, and sentBody() takes the "body" object back out of a logged request.
class KesvUploadProxyTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    // Sends the proxy and waits for its end; the error's code, or "ok".
    static FakeCloudServer::TReply json(const QByteArray& body)
    {
        FakeCloudServer::TReply reply;
        reply.body = FakeCloudServer::envelope("S000000", "", body);
        return reply;
    }
    static QJsonObject sentBody(const FakeCloudServer::TRequest& request)
    {
        // A request that is not JSON, or has no "body" object, gives an empty object as well.
        // Where that difference matters, the raw request body has to be compared instead.
        return QJsonDocument::fromJson(request.body).object().value(QStringLiteral("body")).toObject();
    }
};

TEST_F(KesvUploadProxyTest, AFileIsAnnouncedSentAsAFormAndConfirmedByItsUuid)
{
    QTemporaryDir folder;
    const QString path = writeFile(folder, QStringLiteral("post.png"), "PNGBYTES");
    // The upload address is built from the fake server's own, since the send call refuses other
    // hosts, as the next test shows, and the server's address is known only at run time.
    const QByteArray created = R"({"id":42,"uuid":"0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11","url":")"
        + server.baseUrl().toUtf8() + R"(/bucket/","filePropertyName":"file","formData":{"policy":"p-1"}})";
    server.answer("/upload-api/v1/_create/", json(created));
    FakeCloudServer::TReply stored;
    // The storage address answers with a bare status, without the envelope the other calls get.
    // The send call has to take a 204 with an empty body as success.
    stored.status = 204;
    stored.body.clear();
    server.answer("/bucket/", stored);
    server.answer("/upload-api/v1/42/_create_completed/", json(R"({"contentType":"image/png"})"));

    Kesv::UploadFile upload;
    upload.importFromFileName(path);
    Kesv::FileUploadInfo info;
    KesvFileUploadCreateProxy create(&upload, &info);
    // ASSERT is used because the later steps depend on this one: the id just read forms the
    // address of the completion, and the descriptor holds the address and fields for the send.
    ASSERT_EQ(runCloudProxy(create), QStringLiteral("ok"));
    EXPECT_EQ(upload.id(), 42);
    EXPECT_EQ(info.filePropertyName(), QStringLiteral("file"));
    EXPECT_EQ(keysOf(sentBody(server.requests[0])), QStringList({"contentType", "md5", "refType", "size"}));

    // Without a key set, the check below for a missing key header would prove nothing. The key is
    // shared state outside this test, so it is cleared again afterwards.
    currentApiKey() = QStringLiteral("secret-key");
    // The create call gets no local path from this reply, so the test names the file to send
    // itself. The version and material creates fill this in on their own.
    info.setFilePath(path);
    KesvFileUploadProxy send(&info, nullptr);
    ASSERT_EQ(runCloudProxy(send), QStringLiteral("ok"));
    // This refers to an entry in the server's list. It is used up before the completion runs,
    // because a growing list can move its entries.
    const FakeCloudServer::TRequest& form = server.requests[1];
    EXPECT_EQ(form.path, "/bucket/");
    EXPECT_TRUE(form.headers.value("content-type").startsWith("multipart/form-data"));
    // In a multipart form an empty line separates a part's headers from its value, so this matches
    // the field's name and its whole start of content in one go.
    EXPECT_TRUE(form.body.contains("name=\"policy\"\r\n\r\np-1"));
    ASSERT_NE(form.part("file"), nullptr);
    // The form does not reveal the local file name, and the part has the generic binary type even
    // though the file is a .png.
    EXPECT_FALSE(form.part("file")->hasFileName);
    EXPECT_EQ(form.part("file")->contentType, "application/octet-stream");
    EXPECT_EQ(form.part("file")->body, "PNGBYTES");
    // The address came from a reply: no key of the service goes with the bytes.
    EXPECT_FALSE(form.headers.contains("x-kestrova-api-key"));
    currentApiKey().clear();

    KesvCreateCompletedProxy complete(&upload, &info);
    ASSERT_EQ(runCloudProxy(complete), QStringLiteral("ok"));
    EXPECT_EQ(server.requests[2].path, "/upload-api/v1/42/_create_completed/");
    // The UUID came with the create reply and went through the descriptor untouched; this is how
    // the service ties the stored bytes to upload 42.
    EXPECT_EQ(sentBody(server.requests[2]).value(QStringLiteral("fileUploadUUID")).toString(),
              QStringLiteral("0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11"));
}

TEST_F(KesvUploadProxyTest, BytesGoNowhereButToTheServiceHostsAndAMissingFileFails)
{
    QTemporaryDir folder;
    const QString path = writeFile(folder, QStringLiteral("post.png"), "PNGBYTES");
    // Each case is wrong in one respect only. The first three name an existing file, so the
    // address alone can make them fail; the first even keeps the server's port and changes just
    // the host. The last has an address that is accepted elsewhere, so the missing file must be
    // the cause.
    const struct {
        const char* name;
        QString url;
        QString file;
    } cases[] = {
        {"another host", QStringLiteral("http://127.0.0.2:%1/bucket/").arg(QUrl(server.baseUrl()).port()), path},
        {"a local file address", QStringLiteral("file:///tmp/bucket"), path},
        {"plain http elsewhere", QStringLiteral("http://upload.example/bucket/"), path},
        {"a file that is not there", server.baseUrl() + QStringLiteral("/bucket/"), folder.filePath("gone.png")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Kesv::FileUploadInfo info;
        info.importFromJson(QJsonObject{{QStringLiteral("url"), c.url}, {QStringLiteral("filePropertyName"), "file"}});
        info.setFilePath(c.file);
        KesvFileUploadProxy send(&info, nullptr);
        EXPECT_NE(runCloudProxy(send), QStringLiteral("ok"));
    }
    // The log is never cleared in the loop, so one check covers all four cases. For the missing
    // file it means that the call fails before anything is sent, not with an empty form.
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(KesvUploadProxyTest, ANewVersionAnnouncesItsDocumentAndUploadsTheAnnouncedFile)
{
    QTemporaryDir folder;
    const QString path = writeFile(folder, QStringLiteral("page.kzp"), "KZP");
    server.answer("/drive-api/v1/illustrations/41/versions/_create/",
                  json(R"({"versionNumber":4,"sourceFileUploadInfo":{"uuid":"0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11",)"
                       R"("url":"https://up.example/","filePropertyName":"f"}})"));
    server.answer("/drive-api/v1/illustrations/41/versions/4/_create_completed/", json(R"({"versionNumber":4})"));

    // The text is the start of the address: the version adds "versions/" to it, and its number
    // once the create reply has given one.
    Kesv::ImageVersion version(QStringLiteral("illustrations/41/"));
    version.setParentVersionNumber(0);
    Kesv::ImageFile document;
    document.importFromFileName(path);
    KesvImageVersionCreateProxy create(&version, &document);
    ASSERT_EQ(runCloudProxy(create), QStringLiteral("ok"));
    const QJsonObject sent = sentBody(server.requests[0]);
    // isNull() is false for a missing key, so the key has to be there with an explicit null. A
    // parent number of 0 is sent as null, not as 0.
    EXPECT_TRUE(sent.value(QStringLiteral("parentVersionNumber")).isNull());
    // The default "x" would show if the comment were missing or no text, so an unset comment must
    // go out as an empty string.
    EXPECT_EQ(sent.value(QStringLiteral("comment")).toString(QStringLiteral("x")), QString());
    // The three bytes are no picture, so dpi and the layer count are left out, while the sides and
    // the mode are still sent. There is also no refType, unlike the announcement of a plain
    // upload.
    EXPECT_EQ(keysOf(sent.value(QStringLiteral("sourceFileStat")).toObject()),
              QStringList({"colorMode", "contentType", "height", "md5", "size", "width"}));
    EXPECT_EQ(version.versionNumber(), 4);
    // Ownership of the descriptor moves to the test here.
    std::unique_ptr<Kesv::FileUploadInfo> info = create.takeRecord();
    ASSERT_NE(info, nullptr);
    // The path is that of the announced file. The reply did not contain one, so the create call
    // must have copied it from the document record.
    EXPECT_EQ(info->filePath(), path);

    // The completion takes over the descriptor, and info is empty until it is assigned again
    // below. The last argument is what arrives as withApply.
    KesvImageVersionCreateCompletedProxy complete(&version, std::move(info), true);
    ASSERT_EQ(runCloudProxy(complete), QStringLiteral("ok"));
    const QJsonObject done = sentBody(server.requests[1]);
    EXPECT_EQ(done.value(QStringLiteral("sourceFileUploadUUID")).toString(),
              QStringLiteral("0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11"));
    EXPECT_TRUE(done.value(QStringLiteral("withApply")).toBool());

    // A reply without a descriptor still gives one that sends the announced file, and an id that is not
    // a 32-bit number gives the upload no id.
    server.answer("/drive-api/v1/illustrations/41/versions/_create/", json(R"({"versionNumber":5})"));
    // The version already has number 4 by now, yet creating again uses the address without a
    // number.
    KesvImageVersionCreateProxy bare(&version, &document);
    ASSERT_EQ(runCloudProxy(bare), QStringLiteral("ok"));
    info = bare.takeRecord();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->filePath(), path);
    // With no address in the reply the descriptor exists but has nowhere to send to, so a non-null
    // record alone does not mean that an upload can start.
    EXPECT_TRUE(info->url().isEmpty());
    server.answer("/upload-api/v1/_create/", json(R"({"id":9999999999})"));
    Kesv::UploadFile upload;
    Kesv::FileUploadInfo uploadInfo;
    KesvFileUploadCreateProxy create2(&upload, &uploadInfo);
    ASSERT_EQ(runCloudProxy(create2), QStringLiteral("ok"));
    // 9999999999 is above the 32-bit maximum of 2147483647. It reads as 0, not as a cut-off number
    // and not as the -1 of a new record, and the call itself still succeeds.
    EXPECT_EQ(upload.id(), 0);
}

TEST_F(KesvUploadProxyTest, ABrushMaterialAnnouncesItsTipAndConfirmsTheUploadOfTheAnnouncedFile)
{
    QTemporaryDir folder;
    const QString path = writeFile(folder, QStringLiteral("tip.png"), "PNG");
    // The reply names a file of its own: the descriptor still sends the one announced.
    server.answer(
        "/drive-api/v1/materials/brushes/_create/",
        json(R"({"id":31,"materialType":"brush","fileUploadInfo":{"uuid":"0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11",)"
             R"("url":"https://up.example/","filePropertyName":"f","filePath":"/etc/passwd"}})"));
    server.answer("/drive-api/v1/materials/brushes/31/_create_completed/", json(R"({"id":31,"materialType":"brush"})"));

    // The second argument is the id, with -1 for a material the service does not know yet. The
    // create reply replaces it with 31, which the completion's address then uses.
    Kesv::Material material(1, -1);
    material.setTitle(QStringLiteral("Tip"));
    Kesv::ImageFile tip;
    tip.importFromFileName(path);
    KesvMaterialCreateProxy create(&material, &tip);
    ASSERT_EQ(runCloudProxy(create), QStringLiteral("ok"));
    EXPECT_EQ(server.requests[0].path, "/drive-api/v1/materials/brushes/_create/");
    EXPECT_EQ(keysOf(sentBody(server.requests[0]).value(QStringLiteral("fileStat")).toObject()),
              QStringList({"colorMode", "contentType", "height", "md5", "size", "width"}));
    EXPECT_EQ(material.id(), 31);
    std::unique_ptr<Kesv::FileUploadInfo> info = create.takeRecord();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->filePath(), path);
    EXPECT_EQ(info->filePropertyName(), QStringLiteral("f"));

    // This completion only borrows the descriptor, unlike the one for versions, which takes it
    // over. The record therefore has to stay alive until the call has ended.
    KesvCreateCompletedProxy complete(&material, info.get());
    ASSERT_EQ(runCloudProxy(complete), QStringLiteral("ok"));
    EXPECT_EQ(server.requests[1].path, "/drive-api/v1/materials/brushes/31/_create_completed/");
    // Comparing the whole body shows that the UUID is the only thing sent; the withApply of the
    // version completion does not occur here.
    EXPECT_EQ(
        sentBody(server.requests[1]),
        QJsonObject({{QStringLiteral("fileUploadUUID"), QStringLiteral("0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11")}}));

    // A script material announces no file and gets no descriptor, whatever the reply offers (there would
    // be nothing to send); the completion then sends no uuid.
    const char* const replies[] = {
        R"({"id":32})", R"({"id":32,"fileUploadInfo":"x"})",
        R"({"id":32,"fileUploadInfo":{"url":"https://up.example/","filePropertyName":"f"}})"};
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        // Emptying the log makes index 0 the request of the current pass.
        server.requests.clear();
        server.answer("/drive-api/v1/materials/brushes/_create/", json(reply));
        Kesv::Material script(1, -1);
        script.setScriptText(QStringLiteral("function main() end"));
        KesvMaterialCreateProxy bare(&script, nullptr);
        ASSERT_EQ(runCloudProxy(bare), QStringLiteral("ok"));
        EXPECT_FALSE(sentBody(server.requests[0]).contains(QStringLiteral("fileStat")));
        EXPECT_EQ(sentBody(server.requests[0]).value(QStringLiteral("scriptText")).toString(),
                  QStringLiteral("function main() end"));
        EXPECT_EQ(bare.takeRecord(), nullptr);
    }
    server.answer("/drive-api/v1/materials/brushes/32/_create_completed/", json(R"({"id":32})"));
    // A new record with just the id is enough to complete, because the address is all the call
    // needs from the material.
    Kesv::Material script(1, 32);
    KesvCreateCompletedProxy completeScript(&script, nullptr);
    ASSERT_EQ(runCloudProxy(completeScript), QStringLiteral("ok"));
    EXPECT_TRUE(sentBody(server.requests.last()).isEmpty());
}

TEST_F(KesvUploadProxyTest, TheUploadDetailIsPolledUntilTheServiceHasTheFileReady)
{
    // The service works on the file over three polls; each reply's word becomes the upload's status.
    server.answerInTurn("/upload-api/v1/42/",
                        {json(R"({"id":42,"status":"waitProcess"})"), json(R"({"id":42,"status":"processing"})"),
                         json(R"({"id":42,"status":"ready"})")});
    Kesv::UploadFile upload;
    // The id has to be set before polling, since it forms the address that is asked.
    upload.setId(42);
    EXPECT_EQ(upload.status(), -1);
    // The words map to numbers in the order of the replies: waitProcess is 2, processing is 3 and
    // ready is 5.
    const int expected[] = {2, 3, 5};
    for (const int status : expected) {
        // A proxy makes a single request, so repeating is up to the caller, with a new proxy for
        // each poll. The upload record outlives them and carries the status along.
        KesvFileUploadDetailProxy detail(&upload, nullptr);
        ASSERT_EQ(runCloudProxy(detail), QStringLiteral("ok"));
        EXPECT_EQ(upload.status(), status);
    }
    ASSERT_EQ(server.requests.size(), 3);
    EXPECT_EQ(server.requests[0].path, "/upload-api/v1/42/");
    EXPECT_TRUE(sentBody(server.requests[0]).isEmpty());

    // A word the client does not know reads as -1; a reply without "status" leaves the last one, and a
    // failed call reads nothing. Each starts from "processing" (3), so that a kept status shows.
    const struct {
        const char* name;
        FakeCloudServer::TReply reply;
        int status;
    } cases[] = {
        {"unknown word", json(R"({"id":42,"status":"Ready"})"), -1},
        {"no status", json(R"({"id":42})"), 3},
        {"refused", FakeCloudServer::envelopeReply("E000001", R"({"status":"ready"})"), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer("/upload-api/v1/42/", c.reply);
        upload.setStatus(3);
        KesvFileUploadDetailProxy detail(&upload, &upload);
        EXPECT_EQ(detail.owner(), &upload);
        // The result is not checked, because the refused case is meant to end in an error while
        // the other two are not.
        runCloudProxy(detail);
        EXPECT_EQ(upload.status(), c.status);
    }
}

TEST_F(KesvUploadProxyTest, AVersionIsAppliedAndGetsItsCommentAndAnArtworkIsLockedAndUnlocked)
{
    server.answer("/drive-api/v1/illustrations/41/versions/4/_apply/", json(R"({"versionNumber":4,"comment":"a"})"));
    server.answer("/drive-api/v1/illustrations/41/versions/4/_update_comment/",
                  json(R"({"versionNumber":4,"comment":"Inked"})"));
    // Giving the number 4 directly lets the calls address an existing version without a create
    // call first.
    Kesv::ImageVersion version(QStringLiteral("illustrations/41/"), 4);
    KesvImageVersionApplyProxy apply(&version);
    ASSERT_EQ(runCloudProxy(apply), QStringLiteral("ok"));
    // The record had no comment of its own, so this one was read from the apply reply.
    EXPECT_EQ(version.comment(), QStringLiteral("a"));
    version.setComment(QStringLiteral("Inked"));
    KesvImageVersionUpdateCommentProxy comment(&version);
    ASSERT_EQ(runCloudProxy(comment), QStringLiteral("ok"));
    EXPECT_EQ(version.comment(), QStringLiteral("Inked"));
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(server.requests[0].path, "/drive-api/v1/illustrations/41/versions/4/_apply/");
    // The raw bytes are compared because sentBody() could not tell an empty "body" object from a
    // missing one.
    EXPECT_EQ(server.requests[0].body, R"({"body":{}})");
    EXPECT_EQ(server.requests[1].path, "/drive-api/v1/illustrations/41/versions/4/_update_comment/");
    EXPECT_EQ(sentBody(server.requests[1]), QJsonObject({{QStringLiteral("comment"), QStringLiteral("Inked")}}));

    // Lock and unlock send the whole exported artwork to its path and read nothing of the reply.
    server.requests.clear();
    server.answer("/drive-api/v1/artworks/41/_lock/", json(R"({"title":"changed"})"));
    server.answer("/drive-api/v1/artworks/41/_unlock/", json(R"({"title":"changed"})"));
    Kesv::Artwork artwork(1, 41);
    artwork.importFromJson(QJsonObject{{QStringLiteral("id"), 41}, {QStringLiteral("title"), QStringLiteral("Sea")}});
    QJsonObject exported;
    // The export is taken before either call. Had the lock reply been read into the artwork, the
    // unlock would send the title "changed" and no longer match this copy.
    artwork.exportToJson(exported);
    KesvResourceLockProxy lock(&artwork);
    ASSERT_EQ(runCloudProxy(lock), QStringLiteral("ok"));
    KesvResourceUnlockProxy unlock(&artwork);
    ASSERT_EQ(runCloudProxy(unlock), QStringLiteral("ok"));
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(server.requests[0].path, "/drive-api/v1/artworks/41/_lock/");
    EXPECT_EQ(server.requests[1].path, "/drive-api/v1/artworks/41/_unlock/");
    EXPECT_EQ(sentBody(server.requests[0]), exported);
    EXPECT_EQ(sentBody(server.requests[1]), exported);
    EXPECT_EQ(artwork.title(), QStringLiteral("Sea"));
}

TEST_F(KesvUploadProxyTest, APostTravelsAsTheBodyItselfAndAPageOpensOnlyAsAWebAddress)
{
    server.answer("/web-publish-api/v1/illustration/_create/", json(R"({"contentsId":"c-7"})"));
    Kesv::WebPublishIllustration post;
    post.setFileId(42);
    KesvWebPublishIllustrationCreateProxy create(&post);
    ASSERT_EQ(runCloudProxy(create), QStringLiteral("ok"));
    // The post is read from the raw request, as this call sends it without the "body" wrapper and
    // sentBody() would find nothing. The reply still comes in the usual envelope.
    const QJsonObject sent = QJsonDocument::fromJson(server.requests[0].body).object();
    EXPECT_EQ(sent.value(QStringLiteral("fileId")).toInt(), 42);
    EXPECT_FALSE(sent.contains(QStringLiteral("body")));
    EXPECT_EQ(post.contentsId(), QStringLiteral("c-7"));

    std::vector<QUrl> opened;
    // The replacement records addresses instead of starting a browser. It holds a reference to the
    // local vector, so the previous opener has to be put back before the test ends.
    const TExternalUrlOpener previous = setExternalUrlOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    // The first two addresses differ only in their scheme, which shows that https alone makes the
    // difference between opening and refusing.
    const struct {
        const char* name;
        QByteArray url;
        bool opens;
    } cases[] = {
        {"a signed-in web address", "https://site.example/mypage/posts?c=7", true},
        {"a signed-in address in the clear", "http://site.example/mypage/posts?c=7", false},
        {"a program's scheme", "javascript:alert(1)", false},
        {"a local file", "file:///etc/passwd", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        server.answer("/auth-api/v1/open_web/", json(R"({"url":")" + c.url + R"("})"));
        Kesv::OpenWeb page(Kesv::OpenWeb::myPosts, QStringLiteral("20"), QStringLiteral("c-7"));
        openWebPage(page);
        // The check follows the call directly, so openWebPage() must have received the reply and
        // made its choice by the time it returns.
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        // The log still holds the earlier requests, so the newest entry is the one to read. It
        // also shows that the service was asked in the refused cases too: the choice rests on the
        // address in the reply.
        EXPECT_EQ(sentBody(server.requests.back()).value(QStringLiteral("categoryCode")).toString(),
                  QStringLiteral("20"));
    }
    setExternalUrlOpener(previous);
}

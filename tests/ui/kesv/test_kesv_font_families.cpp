#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "ui/kesv/kesv_api_text_engine.h"

namespace {

QJsonObject fontReply(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

const KesvApiFontFamily* cloudFamily(const tolv::CFontFamilyBase* family)
{
    return dynamic_cast<const KesvApiFontFamily*>(family);
}

TEST(KesvFontFamilies, AReplyListsEveryItemInOrderWithItsSampleAndNames)
{
    Kesv::FontFamilies fonts;
    EXPECT_EQ(fonts.apiId(), 4);
    EXPECT_EQ(fonts.path(), QStringLiteral("fonts/"));
    fonts.importFromJson(fontReply(R"({"defaultName":"Gothic",
        "previewImage":{"url":"https://files.example/p.png","uuid":"{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}","width":400,"height":90},
        "items":[{"name":"Gothic","label":"Gothic Pro","hasPermission":true,"aliases":["MS Gothic","Goth"],
                  "previewRect":{"x":0,"y":30,"width":200,"height":30}},
                 {"name":"","label":"nameless"},
                 {"name":"Mincho","label":"Mincho","previewRect":{"x":1.5,"y":"2","width":-7,"height":1e12},
                  "aliases":[3,"Min"]},
                 7]})"));
    ASSERT_EQ(fonts.families().size(), 4);
    const KesvApiFontFamily* gothic = cloudFamily(fonts.families()[0]);
    ASSERT_NE(gothic, nullptr);
    EXPECT_EQ(gothic->name, u"Gothic");
    EXPECT_EQ(gothic->displayName, u"Gothic Pro");
    EXPECT_EQ(gothic->charset, 0);
    EXPECT_FALSE(gothic->forceColumn);
    EXPECT_TRUE(gothic->hasPermission());
    EXPECT_EQ(gothic->previewRect(), QRect(0, 30, 200, 30));
    EXPECT_EQ(gothic->aliases(), (QStringList{QStringLiteral("MS Gothic"), QStringLiteral("Goth")}));
    EXPECT_EQ(fonts.defaultFamily(), fonts.families()[0]);
    // An empty name stays in the list; a non-object item reads as an empty family.
    EXPECT_TRUE(fonts.families()[1]->name.empty());
    EXPECT_TRUE(fonts.families()[3]->name.empty());
    // Sides that are not whole numbers within an int read as 0; a non-text alias as empty.
    const KesvApiFontFamily* mincho = cloudFamily(fonts.families()[2]);
    EXPECT_EQ(mincho->previewRect(), QRect(0, 0, -7, 0));
    EXPECT_EQ(mincho->aliases(), (QStringList{QString(), QStringLiteral("Min")}));
    EXPECT_FALSE(mincho->hasPermission());
    EXPECT_EQ(fonts.previewImage().uuid(), QUuid(QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}")));
    EXPECT_EQ(fonts.previewImage().width(), 400);
}

TEST(KesvFontFamilies, MissingPartsKeepOrEmptyWhatTheyShould)
{
    Kesv::FontFamilies fonts;
    fonts.importFromJson(fontReply(R"({"previewImage":{"url":"https://files.example/p.png"},
        "items":[{"name":"A"},{"name":"A"}],"defaultName":"A"})"));
    // The later of two equal names is the default.
    EXPECT_EQ(fonts.defaultFamily(), fonts.families()[1]);
    // A reply without items and without a preview sheet: no families, the sheet kept, the default
    // no longer among them but not reset.
    const tolv::CFontFamilyBase* before = fonts.defaultFamily();
    fonts.importFromJson(fontReply(R"({"defaultName":"B","items":{"name":"B"}})"));
    EXPECT_TRUE(fonts.families().isEmpty());
    EXPECT_EQ(fonts.defaultFamily(), before);
    EXPECT_FALSE(fonts.previewImage().isNull());
    // A family read before stays usable after a later reply.
    EXPECT_EQ(before->name, u"A");

    QJsonArray many;
    for (int i = 0; i < Kesv::FontFamilies::maxFamilies + 3; ++i)
        many.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("f%1").arg(i)}});
    Kesv::FontFamilies large;
    large.importFromJson(QJsonObject{{QStringLiteral("items"), many}});
    EXPECT_EQ(large.families().size(), Kesv::FontFamilies::maxFamilies);
    EXPECT_EQ(large.defaultFamily(), nullptr);
}

} // namespace

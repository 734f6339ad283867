#include "engine/base/bool_text.h"
#include "engine/base/number_text.h"
#include "engine/codec/xml_attribute.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <QXmlStreamReader>

#include <vector>

class XmlAttributeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.Parse("<Layers count=\"3\" empty=\"\" visible=\"yes\" name=\"\xC3\xA9t\xC3\xA9\" bad=\"\xC3\x41z\">"
                  "<Layer id=\"a\"/><Note/><Layer/><Other id=\"b\"/><Layer id=\"b\"/><Layer id=\"b\" n=\"2\"/>"
                  "</Layers>");
        ASSERT_FALSE(doc.Error()) << doc.ErrorDesc();
        root = doc.RootElement();
        ASSERT_NE(root, nullptr);
    }

    TiXmlDocument doc;
    TiXmlElement* root = nullptr;
};

TEST_F(XmlAttributeTest, ValuesAsNarrowAndWideText)
{
    EXPECT_EQ(tolv::xmlAttributeString(root, "count"), "3");
    EXPECT_EQ(tolv::xmlAttributeString(root, "empty"), "");
    EXPECT_EQ(tolv::xmlAttributeString(root, "absent"), "");
    EXPECT_EQ(tolv::xmlAttributeWString(root, "name"), u"\u00e9t\u00e9");
    EXPECT_EQ(tolv::xmlAttributeWString(root, "absent"), u"");
    // Malformed UTF-8 in the document loses the broken sequence, not the whole value.
    EXPECT_EQ(tolv::xmlAttributeWString(root, "bad"), u"z");
    EXPECT_EQ(tolv::xmlAttributeString(nullptr, "count"), "");
}

TEST_F(XmlAttributeTest, TextThatDoesNotConvertKeepsTheDefault)
{
    EXPECT_TRUE(tolv::parseBool(tolv::xmlAttributeString(root, "visible"), true));
    EXPECT_FALSE(tolv::parseBool(tolv::xmlAttributeString(root, "visible"), false));
    EXPECT_TRUE(tolv::parseBool(tolv::xmlAttributeString(root, "absent"), true));
    EXPECT_FALSE(tolv::stringToBool(tolv::xmlAttributeString(root, "absent")));
}

TEST_F(XmlAttributeTest, WideValuesRoundTripThroughTheDocument)
{
    const std::u16string name = u"Ebene \U0001F600 \u4e2d";
    tolv::xmlSetAttributeW(root, "name", name);
    tolv::xmlSetAttributeW(root, "fresh", u"x");
    TiXmlPrinter printer;
    doc.Accept(&printer);
    TiXmlDocument reread;
    reread.Parse(printer.CStr());
    ASSERT_FALSE(reread.Error());
    EXPECT_EQ(tolv::xmlAttributeWString(reread.RootElement(), "name"), name);
    EXPECT_EQ(tolv::xmlAttributeString(reread.RootElement(), "name"), "Ebene \xF0\x9F\x98\x80 \xE4\xB8\xAD");
    EXPECT_EQ(tolv::xmlAttributeString(reread.RootElement(), "fresh"), "x");
}

// Characters XML forbids are left out of written values, so that a standard XML reader (Qt's
// stream reader here) takes the document; tab, line feed and carriage return stay.
TEST_F(XmlAttributeTest, WrittenValuesHoldOnlyCharactersXmlAllows)
{
    struct TCase {
        std::u16string value;
        std::u16string back;
    };
    const TCase cases[] = {
        {u"a\u0001b", u"ab"},
        {std::u16string(u"\u0000x", 2), u"x"},
        {u"\u0008\u000b\u000c\u000e\u001f", u""},
        {u"tab\tline\nreturn\r", u"tab\tline\nreturn\r"},
        {u"\ufffe\uffffend\ufffd", u"end\ufffd"},
        {u"lone \xd800 high", u"lone  high"},
        {u"\U0001F600", u"\U0001F600"},
    };
    for (const TCase& c : cases) {
        TiXmlDocument written;
        written.Parse("<Layer/>");
        tolv::xmlSetAttributeW(written.RootElement(), "name", c.value);
        TiXmlPrinter printer;
        written.Accept(&printer);
        QXmlStreamReader strict(QString::fromUtf8(printer.CStr()));
        while (!strict.atEnd())
            strict.readNext();
        EXPECT_FALSE(strict.hasError()) << printer.CStr() << ": " << strict.errorString().toStdString();
        TiXmlDocument reread;
        reread.Parse(printer.CStr());
        EXPECT_EQ(tolv::xmlAttributeWString(reread.RootElement(), "name"), c.back) << printer.CStr();
    }
    // A document an older writer made with a control character reference reads as it always did.
    TiXmlDocument older;
    older.Parse("<Layer name=\"a&#x01;b\"/>");
    EXPECT_EQ(tolv::xmlAttributeWString(older.RootElement(), "name"), u"a\u0001b");
}

TEST_F(XmlAttributeTest, ChildWalksSkipOtherNames)
{
    EXPECT_EQ(tolv::xmlChildElementCount(root, "Layer"), 4);
    EXPECT_EQ(tolv::xmlChildElementCount(root, "Missing"), 0);
    EXPECT_EQ(tolv::xmlAttributeString(tolv::xmlChildElementAt(root, "Layer", 0), "id"), "a");
    EXPECT_EQ(tolv::xmlAttributeString(tolv::xmlChildElementAt(root, "Layer", 2), "id"), "b");
    EXPECT_EQ(tolv::xmlChildElementAt(root, "Layer", 4), nullptr);
    EXPECT_EQ(tolv::xmlChildElementAt(root, "Layer", -1), nullptr);
    EXPECT_EQ(tolv::xmlAttributeString(tolv::xmlLastChildElement(root, "Layer"), "n"), "2");
    EXPECT_EQ(tolv::xmlLastChildElement(root, "Missing"), nullptr);

    // First match by exact bytes; elements of other names and without the attribute never match.
    EXPECT_EQ(tolv::xmlFindChildByAttribute(root, "Layer", "id", "b"), tolv::xmlChildElementAt(root, "Layer", 2));
    EXPECT_EQ(tolv::xmlFindChildByAttribute(root, "Layer", "id", "B"), nullptr);
    EXPECT_EQ(tolv::xmlFindChildByAttribute(root, "Layer", "id", ""), nullptr);
    EXPECT_EQ(tolv::xmlFindChildByAttribute(root, "Other", "id", "b"), root->FirstChildElement("Other"));
}

TEST_F(XmlAttributeTest, RangeWalksTheSameChildrenAsIndexedAccess)
{
    std::vector<TiXmlElement*> walked;
    for (TiXmlElement* child : tolv::xmlChildElements(root, "Layer"))
        walked.push_back(child);
    ASSERT_EQ(walked.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(walked[i], tolv::xmlChildElementAt(root, "Layer", i));
    EXPECT_FALSE(tolv::xmlChildElements(root, "Missing").begin() != tolv::xmlChildElements(root, "Missing").end());
    EXPECT_FALSE(tolv::xmlChildElements(nullptr, "Layer").begin() != tolv::xmlChildElements(nullptr, "Layer").end());
}

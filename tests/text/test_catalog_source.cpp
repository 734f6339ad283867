/*
 * Checks the tool that turns hand-written catalog files into C++ tables, one stage at a time. File
 * content goes through parseCatalogSource into a CatalogSource, readCatalogFolder gathers one such
 * source a language into CatalogSources, and writeCatalogTables prints them as code. A second path
 * takes a catalog's comment and function name through parseCatalogAccessor to the generated lookup
 * function. The stages are tested apart on literal input, so the expected strings pin both the
 * file format and the spelling of the generated code.
 */
#include "text/tool/catalog_source.h"

#include <gtest/gtest.h>

#include "text/text_entry_flags.h"
#include "text/tool/catalog_accessor.h"
#include "text/tool/catalog_folder.h"
#include "text/tool/catalog_writer.h"

#include <QTemporaryDir>

#include <fstream>

namespace {

TEST(CatalogSource, ReadsEntriesWithTheirEscapesBlanksAndFlags)
{
    const std::string content = "#status partial\n"
                                "0\t\"Layer\"\n"
                                "7\t\" two  blanks \\\"quoted\\\"\\n\\tand a \\\\ \"\tquoted,same\n"
                                "12\t\"\"\tempty\n"
                                "40\t\"全角　空白\"\n";
    CatalogSource source;
    std::string error;
    ASSERT_TRUE(parseCatalogSource(content, source, error)) << error;
    EXPECT_FALSE(source.complete);
    ASSERT_EQ(source.entries.size(), 4u);
    EXPECT_EQ(source.entries[0].id, 0);
    EXPECT_EQ(source.entries[0].text, "Layer");
    EXPECT_EQ(source.entries[0].flags, 0);
    EXPECT_EQ(source.entries[1].id, 7);
    EXPECT_EQ(source.entries[1].text, " two  blanks \"quoted\"\n\tand a \\ ");
    // The file lists flags by name with commas; the entry holds them as bits or-ed together.
    EXPECT_EQ(source.entries[1].flags, textEntryQuoted | textEntrySame);
    EXPECT_EQ(source.entries[2].text, "");
    EXPECT_EQ(source.entries[2].flags, textEntryEmpty);
    EXPECT_EQ(source.entries[3].text, "全角　空白");

    // The source is used again on purpose: a parse must drop the four entries of the call before.
    // A status line alone, without a final line break, is a valid file with no entries.
    ASSERT_TRUE(parseCatalogSource("#status complete", source, error)) << error;
    EXPECT_TRUE(source.complete);
    EXPECT_TRUE(source.entries.empty());
}

TEST(CatalogSource, RefusesMalformedFilesNamingTheLine)
{
    struct TCase {
        const char* content;
        const char* line;
    };
    const TCase cases[] = {
        {"", "line 1:"},
        {"1\t\"a\"\n", "line 1:"},
        {"#status done\n", "line 1:"},
        {"#status complete\n\n", "line 2:"},                  // blank line
        {"#status complete\n1 \"a\"\n", "line 2:"},           // blank, not tab
        {"#status complete\n-1\t\"a\"\n", "line 2:"},         // negative id
        {"#status complete\n01\t\"a\"\n", "line 2:"},         // leading zero
        {"#status complete\n2147483648\t\"a\"\n", "line 2:"}, // beyond int32
        {"#status complete\nx\t\"a\"\n", "line 2:"},
        {"#status complete\n1\ta\n", "line 2:"},            // not quoted
        {"#status complete\n1\t\"a\n", "line 2:"},          // unclosed
        {"#status complete\n1\t\"a\\\"\n", "line 2:"},      // escaped closing quote
        {"#status complete\n1\t\"a\\x\"\n", "line 2:"},     // unknown escape
        {"#status complete\n1\t\"a\"b\n", "line 2:"},       // text after the quote
        {"#status complete\n1\t\"a\"b\"\n", "line 2:"},     // inner quote not escaped
        {"#status complete\n1\t\"a\tb\"\n", "line 2:"},     // raw tab in the text
        {"#status complete\n1\t\"a\"\t\n", "line 2:"},      // tab without flags
        {"#status complete\n1\t\"a\"\tshout\n", "line 2:"}, // unknown flag
        {"#status complete\n1\t\"a\"\tsame,,quoted\n", "line 2:"},
        {"#status complete\n1\t\"a\"\tsame,same\n", "line 2:"},
        {"#status complete\n1\t\"a\"\tempty\n", "line 2:"},    // flagged empty, not empty
        {"#status complete\n1\t\"a\"\n1\t\"b\"\n", "line 3:"}, // duplicate id
        {"#status complete\n5\t\"a\"\n3\t\"b\"\n", "line 3:"}, // unsorted
        {"#status complete\n1\t\"a\r\"\n", "line 2:"},         // control character
        {"#status complete\r\n1\t\"a\"\n", "line 1:"},
        {"#status complete\n1\t\"\xC2\x85\"\n", "line 2:"},         // C1 control
        {"#status complete\n1\t\"\xC3\"\n", "line 2:"},             // truncated sequence
        {"#status complete\n1\t\"\xC0\xAF\"\n", "line 2:"},         // overlong
        {"#status complete\n1\t\"\xED\xA0\x80\"\n", "line 2:"},     // surrogate
        {"#status complete\n1\t\"\xF4\x90\x80\x80\"\n", "line 2:"}, // past U+10FFFF
        {"#status complete\n1\t\"\xFF\"\n", "line 2:"},
    };
    for (const TCase& c : cases) {
        // Fresh for each case, so a message left by the case before cannot satisfy the check
        // below.
        CatalogSource source;
        std::string error;
        EXPECT_FALSE(parseCatalogSource(c.content, source, error)) << c.content;
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.content << " -> " << error;
    }
}

TEST(CatalogSource, UnescapedTextsKeepEveryScalarValue)
{
    // The characters sit next to refused ranges: U+007E is the last before DEL, U+00A0 the first
    // after the C1 controls, and U+10FFFF the last code point of all.
    EXPECT_TRUE(isCleanUtf8("\x7E\xC2\xA0\xE3\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", false));
    EXPECT_TRUE(isCleanUtf8("a\nb\tc", true));
    EXPECT_FALSE(isCleanUtf8("a\nb", false));
    EXPECT_FALSE(isCleanUtf8("\x7F", true));
    // The length is given because a view made from the bare literal would end at the null and test
    // "a" alone.
    EXPECT_FALSE(isCleanUtf8(std::string_view("a\0b", 3), true));
}

TEST(CatalogWriter, TextsBecomeOctalEscapesThatNeverSwallowTheNextDigitAndRepeatsShareThePool)
{
    CatalogSources sources;
    sources.name = "sample";
    CatalogSource english;
    english.complete = true;
    // The literal is split because a hex escape takes every hex digit after it: "\xA91" would be
    // one escape, not a byte and a digit.
    english.entries = {{3,
                        "\xC3\xA9"
                        "1\"?",
                        0},
                       {8, "x", 0}};
    CatalogSource japanese;
    // The same text as the English entry 8, so the writer has to reuse its place in the pool. The
    // complete mark is not set here, which is where the partial status expected below comes from.
    japanese.entries = {{8, "x", textEntrySame}};
    sources.languages[0] = english;
    sources.languages[1] = japanese;
    const std::string out = writeCatalogTables(sources);
    // An octal escape ends after three digits, so \251 followed by 1 stays two characters. The
    // quote and the question mark are escaped as well; the latter can then never form a trigraph.
    EXPECT_NE(out.find("\"\\303\\2511\\042\\077\\000\""), std::string::npos) << out;
    EXPECT_NE(out.find("textIdsSample_en[] = {3, 8, }"), std::string::npos) << out;
    // The first text takes five bytes, C3 A9 31 22 3F, and its null makes six, so "x" starts at 6.
    // The Japanese table points to that same 6.
    EXPECT_NE(out.find("textOffsetsSample_en[] = {0, 6, }"), std::string::npos) << out;
    EXPECT_NE(out.find("textOffsetsSample_ja[] = {6, }"), std::string::npos) << out;
    EXPECT_NE(out.find("textFlagsSample_ja[] = {2, }"), std::string::npos) << out;
    EXPECT_NE(out.find("TextFileStatus::partial"), std::string::npos);
    // The name is capitalized inside identifiers but kept as given in the name string.
    EXPECT_NE(out.find("extern const TextCatalog textCatalogSample = {\"sample\""), std::string::npos);
}

void writeSourceFile(const std::filesystem::path& path, const std::string& content)
{
    // Binary mode keeps \n from becoming \r\n on Windows, which the parser refuses. The temporary
    // stream closes at the end of the statement, so the content is on disk before the folder is
    // read.
    std::ofstream(path, std::ios::binary) << content;
}

TEST(CatalogFolder, ReadsOneFileALanguageAndRefusesStrayFilesOrAMissingEnglish)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const std::filesystem::path folder = temporary.path().toStdString();
    writeSourceFile(folder / "en.tsv", "#status complete\n1\t\"One\"\n");
    writeSourceFile(folder / "zh_TW.tsv", "#status partial\n1\t\"一\"\n");
    writeSourceFile(folder / "accessor.txt", "The sample's texts.\n");
    CatalogSources sources;
    std::string error;
    ASSERT_TRUE(readCatalogFolder(folder, sources, error)) << error;
    // Places in languages follow the language kind, not the order of the files: en is 0 and zh_TW
    // is 3. A language without a file stays unset and is no error, as place 2 shows below.
    ASSERT_TRUE(sources.languages[0] && sources.languages[3]);
    EXPECT_EQ(sources.languages[3]->entries.at(0).text, "一");
    EXPECT_FALSE(sources.languages[2]);

    const struct {
        const char* name;
        const char* content;
        const char* fault;
    } faults[] = {
        {"zh.tsv", "#status partial\n", "zh.tsv: not a data file of a known language code"},
        {"ja.txt", "#status partial\n", "ja.txt: not a data file of a known language code"},
        {"ja.tsv", "#status partial\n2\t\"a\"\n1\t\"b\"\n", "ja.tsv: line 3: "},
    };
    // Each stray file is removed before the next is written, so a refusal can come only from the
    // file under test.
    for (const auto& fault : faults) {
        writeSourceFile(folder / fault.name, fault.content);
        CatalogSources refused;
        EXPECT_FALSE(readCatalogFolder(folder, refused, error)) << fault.name;
        // Searched anywhere in the message. For ja.tsv it also shows that the parser's own line
        // number is kept behind the file name.
        EXPECT_NE(error.find(fault.fault), std::string::npos) << error;
        std::filesystem::remove(folder / fault.name);
    }

    // The zh_TW file stays, so the folder is refused for want of English and not for being empty.
    std::filesystem::remove(folder / "en.tsv");
    CatalogSources noEnglish;
    EXPECT_FALSE(readCatalogFolder(folder, noEnglish, error));
    EXPECT_NE(error.find("en.tsv is missing"), std::string::npos) << error;
    EXPECT_FALSE(readCatalogFolder(folder / "absent", noEnglish, error));
}

TEST(CatalogAccessor, ReadsTheFunctionNameAndTheComment)
{
    const struct {
        const char* content;
        bool ok;
        const char* function;
        const char* about;
        const char* fault;
    } cases[] = {
        {"The sample's texts, by id.\n", true, "StrSample", "The sample's texts, by id.\n", ""},
        {"function miscText\nFirst line.\r\n\r\nAfter a gap.\n\n", true, "miscText", "First line.\n\nAfter a gap.\n",
         ""},
        {"function 2nd\nTexts.\n", false, "", "", "line 1: \"2nd\" is not a function name"},
        {"function mis-named\nTexts.\n", false, "", "", "line 1: \"mis-named\" is not a function name"},
        {"function miscText\n\n", false, "", "", "line 2: the comment on the catalog is missing"},
        {"", false, "", "", "line 1: the comment on the catalog is missing"},
    };
    for (const auto& c : cases) {
        CatalogAccessor accessor;
        std::string error;
        EXPECT_EQ(parseCatalogAccessor(c.content, "StrSample", accessor, error), c.ok) << c.content;
        if (c.ok) {
            EXPECT_EQ(accessor.function, c.function);
            EXPECT_EQ(accessor.about, c.about);
        } else {
            EXPECT_EQ(error, c.fault);
        }
    }
}

TEST(CatalogAccessor, WritesTheDeclarationWithItsCommentAndTheLookupOverTheTables)
{
    const CatalogAccessor accessor{"miscText", "First line.\n\nAfter a gap.\n"};
    // The empty line of the comment becomes a bare // with no blank behind it, so the comment
    // stays one block.
    EXPECT_EQ(writeCatalogAccessorHeader(accessor),
              "#pragma once\n\n#include <QString>\n\nclass LanguageContext;\n\n"
              "// First line.\n//\n// After a gap.\n"
              "QString miscText(const LanguageContext& context, int id);\n");
    // Only the first letter of strEL changes in textCatalogStrEL; the last argument names the
    // header to include.
    EXPECT_EQ(writeCatalogAccessorSource(accessor, "strEL", "str_el"),
              "#include \"text/str_el.h\"\n\n#include \"text/text_catalog_data.h\"\n\n"
              "QString miscText(const LanguageContext& context, int id)\n{\n"
              "    return lookupCatalogText(textCatalogStrEL, context, id);\n}\n");
}

} // namespace

/*
 * Builds canvas text packages in memory, a zip with a version, a canvas image, a JSON of texts and
 * an image per text, and checks what the import makes of them. packageEntries gives one valid
 * package, which the failure tests alter in a single entry, so the expected code can come only
 * from that change. Those tests start from a 5 x 7 document and require it to be unchanged
 * afterwards. The last test calls the colour, line and JSON helpers directly.
 */
#include "engine/io/text_package.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/text/text_engine.h"
#include "tests/engine/io/zip_fixture.h"
#include "tests/engine/tile/png_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// An engine that only names itself: the package keeps its pictures and never renders.
class CPackageTestEngine : public tolv::CTextEngineBase {
public:
    bool firstCapability() const override { return false; }
    bool supportsCharacterSpacing() const override { return false; }
    bool supportsVertical() const override { return false; }
    bool supportsStrikeOut() const override { return false; }
    void enumerateFamilies() override {}
    // Returns no renderer, so a text layer can show only the picture from its package entry.
    tolv::CTextRendererBase* createRenderer() override { return nullptr; }
    std::u16string name() const override { return u"test"; }
};

// All pixels are opaque with the given red, so the red value tells which entry an image came from:
// 0x10 reads back as 0xFF102030.
Bytes packagePng(int w, int h, uint16_t red)
{
    pngfix::TPngRecipe recipe;
    recipe.width = w;
    recipe.height = h;
    recipe.colour = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int i = 0; i < w * h; ++i)
        recipe.samples.insert(recipe.samples.end(), {red, 0x20, 0x30, 0xFF});
    return pngfix::encode(recipe);
}

// Just the first two items become layers. The others fail in one way each: a text that is a
// number, no text at all, a value that is no object, and an id without an image entry. The first
// item fills nearly all fields; the second leaves most of them to the defaults.
const char* const packageJson = R"({"body": {"items": [
  {"text": "one\ntwo\n", "id": "Title", "position": {"x": 100, "y": 200}, "fontsize": "24.5",
   "fgcolor": "#fff", "dpi": 72.5, "fontweight": "Bold", "linealign": "center", "vertical": true,
   "font": "Noto", "antialias": false, "letterspacing": 1.5, "width": 10.4},
  {"text": "", "id": "empty", "fontsize": true, "fontweight": "700", "fontstyle": "oblique"},
  {"text": 5, "id": "number"},
  {"id": "none"},
  7,
  {"text": "lost", "id": "missing"}
]}})";

// The order matters to the tests that replace an entry by index: 0 is the version, 1 the canvas, 2
// the title image, 3 the JSON. "TEXT_title.png" and the id "Title" differ in case on purpose,
// since they must still match.
std::vector<zipfix::TEntry> packageEntries(const std::string& version)
{
    return {
        {"version", zipfix::bytes(version)},        {"canvas.png", packagePng(3, 2, 0x10)},
        {"TEXT_title.png", packagePng(2, 2, 0x40)}, {"text.json", zipfix::bytes(packageJson)},
        {"text_empty.png", packagePng(4, 2, 0x50)}, {"text_number.png", packagePng(4, 2, 0x60)},
    };
}

int32_t packageImport(tolv::CMangaDocument& document, const Bytes& zip, tolv::CTextEngineBase* engine = nullptr)
{
    return tolv::importCanvasTextPackageMemory(document, zip.data(), zip.size(), engine);
}

} // namespace

// Version 2 moves texts by (50, 50); every item field reaches the text layer's style.
TEST(TextPackage, ImportsCanvasAndTexts)
{
    CPackageTestEngine engine;
    struct Case {
        std::string version;
        int32_t textLayers;
        int32_t shift;
    };
    // The version is compared without regard to case but otherwise exactly. A trailing newline
    // makes it unknown, and an unknown version, like v1.0, still succeeds with the canvas alone.
    const Case cases[] = {{"v2.0", 2, 50}, {"V2.0", 2, 50}, {"v3.0", 2, 0}, {"v1.0", 0, 0}, {"v2.0\n", 0, 0}};
    for (const Case& c : cases) {
        tolv::CMangaDocument document(nullptr, nullptr);
        ASSERT_EQ(packageImport(document, zipfix::build(packageEntries(c.version)), &engine), tolv::PACKAGE_OK);
        EXPECT_EQ(document.width, 3);
        EXPECT_EQ(document.height, 2);
        // The resolution is set to 96 with a canvas image; the blank page test below keeps the
        // document's own.
        EXPECT_EQ(document.getDpi(), 96u);
        ASSERT_EQ(document.layers.count(), 1 + c.textLayers) << c.version;
        EXPECT_EQ(document.layers.at(0)->image32.getPixel32(2, 1), 0xFF102030u);
        if (!c.textLayers)
            continue;
        // Layers follow the order of the image entries.
        const tolv::CMangaLayer* title = document.layers.at(1);
        EXPECT_EQ(title->kind, tolv::CMangaLayer::kindText);
        // The layer takes its name from the first line of the text, and has an empty name when
        // there are no lines.
        EXPECT_EQ(title->attributes.name, u"one");
        EXPECT_EQ(title->tofsx, 100 + c.shift);
        EXPECT_EQ(title->tofsy, 200 + c.shift);
        const tolv::TTextStyle& style = title->textStyle;
        // The newline at the end of the text does not add an empty third line.
        EXPECT_EQ(style.lines, std::vector<std::u16string>({u"one", u"two"}));
        EXPECT_EQ(style.charSize, 24.5);
        // A short colour puts each digit in the high half of its byte and does not double it, so
        // "#fff" is F0F0F0 and not FFFFFF.
        EXPECT_EQ(style.color, 0xFFF0F0F0u);
        // The resolution is rounded to a whole number: 72.5 becomes 73.
        EXPECT_EQ(style.dpi, 73);
        // The word "Bold" does not set the flag; the weight "700" of the second item does.
        EXPECT_EQ(style.bold, 0);
        EXPECT_EQ(style.align, 1);
        EXPECT_EQ(style.vertical, 1);
        EXPECT_EQ(style.aa, 0);
        EXPECT_EQ(style.charMargin, 1.5);
        EXPECT_EQ(style.fontName, u"Noto");
        EXPECT_EQ(style.engine, &engine);
        EXPECT_EQ(title->image32.width(), 2);
        EXPECT_EQ(title->image32.getPixel32(1, 1), 0xFF402030u);

        const tolv::CMangaLayer* empty = document.layers.at(2);
        EXPECT_EQ(empty->attributes.name, u"");
        EXPECT_TRUE(empty->textStyle.lines.empty());
        // The value true is neither a number nor a string, so the size falls back to 10. The
        // resolution is absent and falls back to 96.
        EXPECT_EQ(empty->textStyle.charSize, 10.0);
        EXPECT_EQ(empty->textStyle.dpi, 96);
        EXPECT_EQ(empty->textStyle.bold, 1);
        EXPECT_EQ(empty->textStyle.italic, 1);
        // An item without a position starts at 0 and still gets the version's shift.
        EXPECT_EQ(empty->tofsx, c.shift);
    }
}

// An empty canvas entry gives a blank 1000 x 1414 page at the document's resolution.
TEST(TextPackage, EmptyCanvasIsBlankPage)
{
    tolv::CMangaDocument document(nullptr, nullptr);
    document.setDpi(350);
    // The canvas stands before the version here, so entries are found by name and not by place. A
    // v1.0 package needs no text.json, while leaving it out of a v2.0 one is an error.
    const Bytes zip = zipfix::build({{"canvas.png", {}}, {"version", zipfix::bytes("v1.0")}});
    ASSERT_EQ(packageImport(document, zip), tolv::PACKAGE_OK);
    EXPECT_EQ(document.width, 1000);
    EXPECT_EQ(document.height, 1414);
    EXPECT_EQ(document.getDpi(), 350u);
    ASSERT_EQ(document.layers.count(), 1);
    EXPECT_EQ(document.layers.at(0)->kind, tolv::CMangaLayer::kind32);
}

// Every malformed package ends with its code and leaves the document as it was.
TEST(TextPackage, MalformedPackagesChangeNothing)
{
    const auto without = [](const char* name) {
        std::vector<zipfix::TEntry> entries = packageEntries("v2.0");
        std::erase_if(entries, [name](const zipfix::TEntry& e) { return e.name == name; });
        return zipfix::build(entries);
    };
    const auto edited = [](size_t index, const zipfix::TEntry& entry) {
        std::vector<zipfix::TEntry> entries = packageEntries("v2.0");
        entries[index] = entry;
        return zipfix::build(entries);
    };
    // The 101 opening and closing brackets match, so this is well-formed JSON and can be refused
    // only for its depth.
    std::string deep(101, '[');
    deep += std::string(101, ']');
    Bytes tooLongTail = zipfix::build(packageEntries("v2.0"));
    struct Case {
        const char* what;
        Bytes zip;
        int32_t code;
    };
    // The optional third value of an entry is the size it declares. "v2.0" has 4 bytes, so 9
    // promises too much and 2 too little; both end as a short entry. A declared 64 << 20, or 64
    // MiB, is refused as a size before the content counts.
    const Case cases[] = {
        {"not a zip", zipfix::bytes("hello, this is no archive at all"), tolv::PACKAGE_NOT_OPENED},
        {"empty", {}, tolv::PACKAGE_NOT_OPENED},
        {"no version", without("version"), tolv::PACKAGE_MISSING_ENTRY},
        {"no canvas", without("canvas.png"), tolv::PACKAGE_MISSING_ENTRY},
        {"no text", without("text.json"), tolv::PACKAGE_MISSING_ENTRY},
        {"bad json", edited(3, {"text.json", zipfix::bytes("{\"body\": [")}), tolv::PACKAGE_BAD_JSON},
        {"deep json", edited(3, {"text.json", zipfix::bytes(deep)}), tolv::PACKAGE_BAD_JSON},
        {"bad canvas", edited(1, {"canvas.png", zipfix::bytes("not a png")}), tolv::PACKAGE_BAD_PNG},
        {"bad text image", edited(2, {"text_title.png", zipfix::bytes("nope")}), tolv::PACKAGE_BAD_PNG},
        {"short entry", edited(0, {"version", zipfix::bytes("v2.0"), 9}), tolv::PACKAGE_ENTRY_SHORT},
        {"long entry", edited(0, {"version", zipfix::bytes("v2.0"), 2}), tolv::PACKAGE_ENTRY_SHORT},
        {"forged size", edited(0, {"version", zipfix::bytes("v2.0"), int64_t(64) << 20}), tolv::PACKAGE_NO_MEMORY},
    };
    for (const Case& c : cases) {
        tolv::CMangaDocument document(nullptr, nullptr);
        // Differs from the package's 3 x 2 canvas in size and layer kind, so even a partly applied
        // import would show.
        ASSERT_TRUE(document.reset(5, 7, 1));
        EXPECT_EQ(packageImport(document, c.zip), c.code) << c.what;
        EXPECT_EQ(document.width, 5) << c.what;
        EXPECT_EQ(document.height, 7) << c.what;
        ASSERT_EQ(document.layers.count(), 1) << c.what;
        EXPECT_EQ(document.layers.at(0)->kind, tolv::CMangaLayer::kind8) << c.what;
    }
    tolv::CMangaDocument document(nullptr, nullptr);
    EXPECT_EQ(tolv::importCanvasTextPackage(document, u"/nonexistent/package.dci", nullptr), tolv::PACKAGE_NOT_OPENED);
}

// Entries no reader here inflates and images larger than the import takes are refused by name,
// before anything is sized for them.
TEST(TextPackage, RefusalsSayWhy)
{
    using tolv::TOpenFailure;
    using tolv::TOpenFeature;
    const auto edited = [](size_t index, const zipfix::TEntry& entry) {
        std::vector<zipfix::TEntry> entries = packageEntries("v2.0");
        entries[index] = entry;
        return zipfix::build(entries);
    };
    // Makes a 37 x 21 grey image with a PNG offset. The import takes the offset as part of the
    // size, so a small file can ask for a very large image: (2000, 100) gives 2037 x 121.
    const auto placed = [](int32_t x, int32_t y) {
        pngfix::TPngRecipe recipe;
        recipe.width = 37;
        recipe.height = 21;
        recipe.colour = PNG_COLOR_TYPE_GRAY;
        recipe.samples.assign(37 * 21, 0);
        recipe.offs = true;
        recipe.offX = x;
        recipe.offY = y;
        return pngfix::encode(recipe);
    };
    struct Case {
        const char* what;
        Bytes zip;
        int32_t code;
        TOpenFailure failure;
        TOpenFeature feature;
    };
    // The fourth value of an entry is its zip compression method: 12 is bzip2, 14 LZMA and 6
    // implode. The offset 32740 gives a width of 32777, past the limit of 32760. At offset (20000,
    // 20000) both sides are within that limit, and only the product, 401160777 pixels, is too
    // large. The last case is a broken image and not a refusal, so it has a code but no reason.
    const Case cases[] = {
        {"bzip2 version", edited(0, {"version", zipfix::bytes("v2.0"), -1, 12}), tolv::PACKAGE_UNSUPPORTED,
         TOpenFailure::unsupported, TOpenFeature::bzip2Entries},
        {"LZMA canvas", edited(1, {"canvas.png", packagePng(3, 2, 0x10), -1, 14}), tolv::PACKAGE_UNSUPPORTED,
         TOpenFailure::unsupported, TOpenFeature::lzmaEntries},
        {"implode text image", edited(2, {"TEXT_title.png", packagePng(2, 2, 0x40), -1, 6}), tolv::PACKAGE_UNSUPPORTED,
         TOpenFailure::unsupported, TOpenFeature::otherEntryCompression},
        // 32759 + 21 rows reach past the largest side, 32760.
        {"text image placed past the largest side", edited(2, {"TEXT_title.png", placed(32000, 32759)}),
         tolv::PACKAGE_TOO_LARGE, TOpenFailure::tooLarge, TOpenFeature::none},
        {"canvas placed past the largest side", edited(1, {"canvas.png", placed(32740, 0)}), tolv::PACKAGE_TOO_LARGE,
         TOpenFailure::tooLarge, TOpenFeature::none},
        // 20037 x 20021 pixels are more than 2^28.
        {"text image of too many pixels", edited(2, {"TEXT_title.png", placed(20000, 20000)}), tolv::PACKAGE_TOO_LARGE,
         TOpenFailure::tooLarge, TOpenFeature::none},
        {"bad text image", edited(2, {"TEXT_title.png", zipfix::bytes("nope")}), tolv::PACKAGE_BAD_PNG,
         TOpenFailure::none, TOpenFeature::none},
    };
    for (const Case& c : cases) {
        tolv::CMangaDocument document(nullptr, nullptr);
        ASSERT_TRUE(document.reset(5, 7, 1));
        // A new one for each case, so no reason is carried over from the case before.
        tolv::TOpenProblem problem;
        EXPECT_EQ(tolv::importCanvasTextPackageMemory(document, c.zip.data(), c.zip.size(), nullptr, &problem), c.code)
            << c.what;
        EXPECT_EQ(problem.failure, c.failure) << c.what;
        EXPECT_EQ(problem.feature, c.feature) << c.what;
        EXPECT_EQ(document.width, 5) << c.what;
        EXPECT_EQ(document.layers.count(), 1) << c.what;
    }
    // A placed canvas within the bounds takes its placed size.
    tolv::CMangaDocument document(nullptr, nullptr);
    // The same kind of offset image is accepted within the limits, so the refusals above come from
    // the size and not from the offset itself.
    EXPECT_EQ(packageImport(document, edited(1, {"canvas.png", placed(2000, 100)})), tolv::PACKAGE_OK);
    EXPECT_EQ(document.width, 2037);
    EXPECT_EQ(document.height, 121);
}

// A document that cannot take another layer ends the import with code 1.
TEST(TextPackage, FullDocumentEndsTheImport)
{
    std::string json = R"({"body": {"items": [)";
    std::vector<zipfix::TEntry> entries = {{"version", zipfix::bytes("v3.0")}, {"canvas.png", packagePng(2, 2, 1)}};
    const Bytes image = packagePng(2, 2, 2);
    // One text for each layer a document can hold. The canvas takes a place as well, so the
    // package needs one layer more than fits.
    for (int i = 0; i < tolv::CMangaDocument::maxLayers; ++i) {
        // A comma goes before each item except the first, as JSON allows none after the last.
        json += (i ? ",{\"text\":\"t\",\"id\":\"" : "{\"text\":\"t\",\"id\":\"") + std::to_string(i) + "\"}";
        entries.push_back({"text_" + std::to_string(i) + ".png", image});
    }
    json += "]}}";
    // The JSON is complete only after the loop, so it is inserted then, in front of the text
    // images.
    entries.insert(entries.begin() + 2, {"text.json", zipfix::bytes(json)});
    tolv::CMangaDocument document(nullptr, nullptr);
    ASSERT_TRUE(document.reset(5, 7, 1));
    EXPECT_EQ(packageImport(document, zipfix::build(entries)), tolv::PACKAGE_NO_MEMORY);
    // The layers made before the limit was reached must not appear in the document, which keeps
    // the single layer it had.
    EXPECT_EQ(document.layers.count(), 1);
}

TEST(TextPackage, ColoursAndLines)
{
    struct Colour {
        const char* text;
        uint32_t expected;
    };
    // The fallback is opaque black. It is used without a '#' and for five digits. With six digits
    // each pair is read on its own up to the first bad character: "1g" gives 0x01 and "zz" gives
    // 0.
    const Colour colours[] = {
        {"#fff", 0xFFF0F0F0u},    {"#F80", 0xFFF08000u},   {"#00ff00", 0xFF00FF00u}, {"red", 0xFF000000u},
        {"#1g2233", 0xFF012233u}, {"#12345", 0xFF000000u}, {"", 0xFF000000u},        {"#zz0000", 0xFF000000u},
    };
    for (const Colour& c : colours)
        EXPECT_EQ(tolv::parseHexColor(c.text, 0xFF000000u), c.expected) << c.text;

    struct Split {
        std::string text;
        std::vector<std::string> pieces;
    };
    // A separator ends a piece, so nothing follows the last one: "\n" is one empty piece and "" is
    // none. Empty pieces in the middle are kept, as blank lines of a text must be.
    const Split splits[] = {
        {"one\ntwo\n", {"one", "two"}}, {"", {}}, {"\n", {""}}, {"a\n\nb", {"a", "", "b"}}, {"x", {"x"}},
    };
    for (const Split& s : splits)
        EXPECT_EQ(tolv::splitString(s.text, '\n'), s.pieces) << s.text;

    // Shapes other than body.items give no items; later items with the same image replace earlier.
    tolv::TTextPackageItems items;
    // All four texts are valid JSON, so parse returns an empty error and the shape alone decides.
    // The same map is passed each time and checked once at the end.
    for (const char* text : {"[]", "{\"body\": 3}", "{\"body\": {\"items\": {}}}", "{}"}) {
        picojson::value root;
        ASSERT_TRUE(picojson::parse(root, text).empty());
        tolv::parseTextJson(items, root, nullptr);
    }
    EXPECT_TRUE(items.empty());
    picojson::value root;
    ASSERT_TRUE(
        picojson::parse(root, R"({"body": {"items": [{"text": "a", "id": "X"}, {"text": "b", "id": "x"}]}})").empty());
    tolv::parseTextJson(items, root, nullptr);
    ASSERT_EQ(items.size(), 1u);
    // Items are keyed by the lower-case name of their image. "X" and "x" both give "text_x.png",
    // so one entry is left, with the later text "b".
    EXPECT_EQ(items.at("text_x.png").style.lines, std::vector<std::u16string>({u"b"}));
}

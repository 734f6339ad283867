/*
 * Checks how gradient presets are read from and written to a JSON list, and how a single gradient
 * travels as clipboard text. The file tests read a handwritten list of mixed elements, then inputs
 * that must be refused, and finally inspect a list that was written. The clipboard test unpacks a
 * real text by hand, comparing it with the gradient's own JSON, and then tries texts whose header,
 * length or encoding does not hold.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>
#include <vector>

#include "engine/colour/gradient.h"
#include "ui/gradation/gradation_preset_json.h"
#include "ui/gradation/gradient_clipboard.h"

namespace {

QByteArray presetJson(const tolv::TGradient& gradient)
{
    std::string text;
    gradient.writeJson(text);
    return QByteArray::fromStdString(text);
}

// qCompress's bytes with the length header claiming `declared`, cut to `keep` bytes when given.
QString packedText(const QByteArray& data, quint32 declared, int keep = -1)
{
    // qCompress puts the uncompressed length in the first four bytes, most significant first.
    // Overwriting them changes only the claim; the compressed stream behind them stays as it was.
    QByteArray packed = qCompress(data);
    packed[0] = char(declared >> 24);
    packed[1] = char(declared >> 16);
    packed[2] = char(declared >> 8);
    packed[3] = char(declared);
    // `keep` counts the header too: 6 leaves the four length bytes and two bytes of the stream.
    if (keep >= 0)
        packed.truncate(keep);
    return QString::fromLatin1(packed.toBase64());
}

} // namespace

TEST(GradationPresetFile, ReadsLocksOlderElementsAndRefusesWhatIsNoList)
{
    // Two anchors at the ends of the stored position range, 0 and 65535. Colours are unsigned
    // decimals with alpha on top: 4278190080 is 0xff000000, black, and 4294967295 is 0xffffffff,
    // white.
    const QByteArray maker =
        R"({"anchorList":[{"alpha":255,"color":4278190080,"colorType":2,"pos":0,"type":1},)"
        R"({"alpha":255,"color":4294967295,"colorType":2,"pos":65535,"type":1}],"hue":0,"name":"A","type":0,"ver":2,"wrap":0})";
    // Four forms in one list: a locked wrapper, a wrapper without a lock, a bare gradient as older
    // files hold it, and a number.
    const QByteArray file = "[{\"locked\":true,\"maker\":" + maker + "},{\"maker\":" + maker + "}," + maker + ",5]";
    struct Case {
        EGradationOlderElement older;
        int anchorsOfThird;
    };
    // The option decides only what becomes of the third, bare element: read with its two anchors,
    // or kept as an empty gradient.
    for (const Case c : {Case{EGradationOlderElement::gradient, 2}, Case{EGradationOlderElement::empty, 0}}) {
        std::vector<TGradationPreset> presets;
        ASSERT_TRUE(readGradationPresets(file, c.older, presets));
        ASSERT_EQ(presets.size(), 4u);
        EXPECT_TRUE(presets[0].locked);
        EXPECT_FALSE(presets[1].locked);
        EXPECT_EQ(presets[0].gradient->anchorCount(), 2);
        EXPECT_EQ(presets[0].gradient->name(), u"A");
        EXPECT_FALSE(presets[2].locked);
        EXPECT_EQ(presets[2].gradient->anchorCount(), c.anchorsOfThird);
        // An element that is no object still holds its place, empty.
        EXPECT_EQ(presets[3].gradient->anchorCount(), 0);
    }

    // The last entry repeats "0," up to the count limit and adds one more 0, so it is a
    // well-formed list with one element too many.
    const QByteArray refused[] = {
        "",
        "{\"maker\":{}}",
        "[1,2",
        "\"text\"",
        QByteArray(gradationPresetFileLimit + 1, ' '),
        "[" + QByteArray("0,").repeated(gradationPresetCountLimit) + "0]",
    };
    for (const QByteArray& bytes : refused) {
        // Starts with one element, so the check for an empty vector shows that a refusal clears
        // the output.
        std::vector<TGradationPreset> presets(1);
        EXPECT_FALSE(readGradationPresets(bytes, EGradationOlderElement::gradient, presets)) << bytes.left(20).data();
        EXPECT_TRUE(presets.empty());
    }
}

TEST(GradationPresetFile, WritesMakerAndOnlyTheLocksItHas)
{
    tolv::TGradient gradient;
    gradient.reset(u"----", 0, 0);
    gradient.addColorAnchor(0xff000000u, 1.0, 1, 0.0);
    gradient.addColorAnchor(0xffffffffu, 1.0, 1, 1.0);
    const QByteArray written = writeGradationPresets({{&gradient, true}, {&gradient, std::nullopt}});
    const QJsonArray array = QJsonDocument::fromJson(written).array();
    ASSERT_EQ(array.size(), 2);
    EXPECT_EQ(array[0].toObject().value(QStringLiteral("locked")), QJsonValue(true));
    EXPECT_FALSE(array[1].toObject().contains(QStringLiteral("locked")));
    const QJsonArray anchors =
        array[1].toObject().value(QStringLiteral("maker")).toObject().value(QStringLiteral("anchorList")).toArray();
    ASSERT_EQ(anchors.size(), 2);
    EXPECT_EQ(anchors[0].toObject().value(QStringLiteral("pos")).toInt(), 0);
    EXPECT_EQ(anchors[1].toObject().value(QStringLiteral("pos")).toInt(), 65535);
    // White does not fit a signed int, so it is read as a double, which holds it exactly.
    EXPECT_EQ(anchors[1].toObject().value(QStringLiteral("color")).toDouble(), 4294967295.0);
    // Indented, as the user may read it.
    EXPECT_TRUE(written.contains("\n    {"));
}

TEST(GradientClipboard, CarriesTheJsonAndRefusesWhatIsOverItsBounds)
{
    tolv::TGradient gradient;
    gradient.reset(u"sky", 0, 0);
    gradient.addColorAnchor(0xff102030u, 1.0, 3, 0.0);
    gradient.addColorAnchor(0xffa0b0c0u, 1.0, 1, 1.0);
    const QString text = gradientClipboardText(gradient);
    // Base64 of qCompress: the 4-byte big-endian length of the JSON leads.
    const QByteArray packed = QByteArray::fromBase64(text.toLatin1());
    const QByteArray json = presetJson(gradient);
    ASSERT_GE(packed.size(), 4);
    // Each byte goes through uchar first: where char is signed, a byte of 0x80 or more would
    // otherwise widen to a negative number and spoil the sum.
    EXPECT_EQ(quint32(uchar(packed[0])) << 24 | quint32(uchar(packed[1])) << 16 | quint32(uchar(packed[2])) << 8
                  | uchar(packed[3]),
              quint32(json.size()));
    EXPECT_EQ(gradientClipboardJson(text), json);

    const QByteArray small = "{\"name\":\"x\"}";
    // With the true length the helper's text is accepted, so the refusals below come from what
    // each case changes.
    EXPECT_EQ(gradientClipboardJson(packedText(small, quint32(small.size()))), small);
    // "AAAA" is valid Base64 but decodes to three bytes, one short of the length header.
    const QString refused[] = {
        QString(),
        QStringLiteral("not base64 *"),
        QStringLiteral("AAAA"),
        // Declares more than a mebibyte: nothing is allocated for it.
        packedText(small, gradientClipboardDataLimit + 1),
        packedText(small, quint32(small.size()), 6),
        // Long text is refused before it is decoded.
        text + QString(gradientClipboardTextLimit, QLatin1Char('A')),
    };
    for (const QString& bad : refused)
        EXPECT_TRUE(gradientClipboardJson(bad).isEmpty()) << bad.left(20).toStdString();
}

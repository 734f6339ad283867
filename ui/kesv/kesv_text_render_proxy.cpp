/*
 * Has the service draw a styled text and decodes the picture it returns. formFields turns the
 * style into form fields, with sizes converted to points and held within fixed bounds;
 * buildAndSend posts them, and parseReply keeps the decoded image until takeRecord hands it over.
 * The style is not owned and must live until the call is sent.
 */
#include "ui/kesv/kesv_text_render_proxy.h"

#include "ui/kesv/kesv_endpoints.h"
#include <QBuffer>

#include <algorithm>

#include "app/service_endpoints.h"
#include "engine/text/text_style.h"
#include "ui/kesv/bounded_picture.h"
#include "ui/kesv/kesv_api_manager.h"
#include "ui/kesv/kesv_api_reply.h"
#include "ui/kesv/kesv_api_request.h"

namespace {

// The service takes sizes and spacings in points within these bounds, and no finer resolution.
constexpr double minFontPoints = 1.0;
constexpr double maxFontPoints = 128.0;
constexpr double maxSpacingPoints = 128.0;
constexpr uint32_t maxServiceDpi = 2400;
constexpr int numberPrecision = 6;

QString renderNumber(double value)
{
    // The precision counts significant digits, not decimals: 12.3456789 goes out as 12.3457.
    return QString::number(value, 'g', numberPrecision);
}

// Every byte but the unreserved ones escaped, as the service reads the text field.
QString encodedText(const tolv::TTextStyle& style)
{
    // The lines are joined with a newline, which is escaped to %0A. Percent-encoding leaves only
    // ASCII, so the Latin-1 conversion loses nothing.
    const QByteArray utf8 = QString::fromStdU16String(style.joinedText(u"\n")).toUtf8();
    return QString::fromLatin1(utf8.toPercentEncoding());
}

// Reads red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, and ignores the top byte.
// Each part is padded to two digits: 0x0A0B0C gives #0a0b0c.
QString colourText(uint32_t colour)
{
    return QStringLiteral("#%1%2%3")
        .arg((colour >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((colour >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(colour & 0xFF, 2, 16, QLatin1Char('0'));
}

} // namespace

KesvTextRenderProxy::KesvTextRenderProxy(const tolv::TTextStyle* style, QObject* parent)
    : KesvApiProxy(parent), style_(style)
{
}

QList<QPair<QString, QString>> KesvTextRenderProxy::formFields(const tolv::TTextStyle& style)
{
    // Lengths are converted with the style's full dpi, not the capped one sent below: at 4800 dpi
    // the points are worked out with 4800 while the dpi field says 2400.
    const double dpi = style.dpi;
    QList<QPair<QString, QString>> form;
    // A spacing the style sets goes in points, within what the service takes.
    const auto addSpacing = [&](const QString& name, double margin) {
        // A zero margin leaves the field out. Negative spacing is kept, down to -128 points.
        if (margin != 0.0)
            form.append(
                {name, renderNumber(std::clamp(style.toPoints(margin, dpi), -maxSpacingPoints, maxSpacingPoints))});
    };
    form.append({QStringLiteral("text"), encodedText(style)});
    form.append({QStringLiteral("antialias"), style.aa ? QStringLiteral("true") : QStringLiteral("false")});
    // Any other alignment sends no field.
    if (style.align == tolv::TTextStyle::alignCentre)
        form.append({QStringLiteral("linealign"), QStringLiteral("center")});
    else if (style.align == tolv::TTextStyle::alignEnd)
        form.append({QStringLiteral("linealign"), QStringLiteral("right")});
    if (style.bold)
        form.append({QStringLiteral("fontweight"), QStringLiteral("bold")});
    addSpacing(QStringLiteral("letterspacing"), style.charMargin);
    // The size is sent for every style, so a charSize of 200 points goes out as 128 and one of 0
    // as 1.
    form.append({QStringLiteral("fontsize"),
                 renderNumber(std::clamp(style.toPoints(style.charSize, dpi), minFontPoints, maxFontPoints))});
    form.append({QStringLiteral("fgcolor"), colourText(style.color)});
    if (style.vertical)
        form.append({QStringLiteral("vertical"), QStringLiteral("true")});
    form.append({QStringLiteral("dpi"), QString::number(std::min(style.dpi, maxServiceDpi))});
    form.append({QStringLiteral("font"), QString::fromStdU16String(style.fontName)});
    if (style.italic)
        form.append({QStringLiteral("fontstyle"), QStringLiteral("italic")});
    addSpacing(QStringLiteral("linespacing"), style.lineMargin);
    return form;
}

KesvApiReply* KesvTextRenderProxy::buildAndSend()
{
    if (!style_)
        return nullptr;
    // The suffix is resolved as a relative address, so a base path without a final slash would
    // lose its last segment.
    KesvPostApiRequest request(apiBaseUrl(ApiFamily::text).resolved(QUrl(kesvSuffix(KesvEndpointId::textRender))),
                               formFields(*style_));
    return sendApiRequest(apiManager(), request);
}

QImage KesvTextRenderProxy::decodeRenderedImage(const QByteArray& body)
{
    // QBuffer needs a non-const array. The copy shares the body's data and is declared before the
    // buffer, so it outlives it.
    QByteArray bytes = body;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodeServicePicture(buffer);
}

QImage KesvTextRenderProxy::decodeServicePicture(QIODevice& device)
{
    // The pixel limit works beside the side limit: 16384 by 16384 is within the sides but has four
    // times the pixels allowed.
    return decodeBoundedPicture(device, {maxImageBytes, maxImageSide, maxImagePixels});
}

// A body that does not decode is not reported as an error: image_ becomes null, replacing any
// earlier picture, so the completion has to test for a null image.
KesvApiError* KesvTextRenderProxy::parseReply(KesvApiReply* reply)
{
    if (auto* post = qobject_cast<KesvPostApiReply*>(reply))
        image_ = decodeRenderedImage(post->body());
    return nullptr;
}

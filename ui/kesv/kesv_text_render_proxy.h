#pragma once

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

#include <utility>

#include "ui/kesv/kesv_api_proxy.h"
#include "ui/kesv/kesv_endpoints.h"

class QIODevice;

namespace tolv {
struct TTextStyle;
}

// Renders one text style on the service: posts the text and its typography to the text family's
// "render/" and keeps the picture that comes back. The style is read when the call is sent.
class KesvTextRenderProxy : public KesvApiProxy {
    Q_OBJECT

public:
    explicit KesvTextRenderProxy(const tolv::TTextStyle* style = nullptr, QObject* parent = nullptr);

    const tolv::TTextStyle* textStyle() const { return style_; }
    // Null until a reply decoded into a picture of a size the program takes.
    const QImage& image() const { return image_; }
    // The picture, handed over to the completion.
    QImage takeRecord() { return std::exchange(image_, QImage()); }

    // The form fields for the style (without order).
    static QList<QPair<QString, QString>> formFields(const tolv::TTextStyle& style);

    // The picture of a reply body, null when it does not decode or its declared size is beyond the
    // service's largest answer; nothing is decoded before the size is known.
    static QImage decodeRenderedImage(const QByteArray& body);
    // The same for any picture the service supplies (the font preview sheet too), read from a device:
    // nothing is decoded before its size is known, and a device of more bytes is not read.
    static QImage decodeServicePicture(QIODevice& device);

    // The service's largest answer; a larger picture is not taken.
    static constexpr int maxImageSide = 16384;
    static constexpr qint64 maxImagePixels = qint64(8192) * 8192;
    static constexpr qint64 maxImageBytes = qint64(64) << 20;

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;

private:
    const tolv::TTextStyle* style_;
    QImage image_;
};

namespace KesvEndpoint {
using TextRender = KesvEndpointOf<KesvEndpointId::textRender, KesvTextRenderProxy, const tolv::TTextStyle*>;
} // namespace KesvEndpoint

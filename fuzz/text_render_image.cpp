// The picture the cloud service returns for a rendered text. Whatever the bytes, the result is null
// or a picture within the service's largest answer.
#include <cstdint>
#include <cstdlib>

#include "ui/kesv/kesv_text_render_proxy.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QImage image = KesvTextRenderProxy::decodeRenderedImage(bytes);
    if (!image.isNull()
        && (image.width() > KesvTextRenderProxy::maxImageSide || image.height() > KesvTextRenderProxy::maxImageSide
            || qint64(image.width()) * image.height() > KesvTextRenderProxy::maxImagePixels))
        std::abort();
    return 0;
}

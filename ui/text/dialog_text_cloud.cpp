#include <QDebug>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/image/qimage_convert.h"
#include "engine/text/text_style.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_child.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_text_render_proxy.h"
#include "ui/text/dialog_text.h"

void DialogText::sendRenderRequest(WidgetChild& canvas)
{
    // One request at a time keeps the replies in order; the next change asks again.
    if (renderRequest_)
        return;
    const tolv::TTextStyle* style =
        canvas.text().restyleTextForCloud([this](tolv::TTextStyle& own) { getTextStyle(own); });
    if (!style)
        return;
    renderRequest_ = kesvCall<KesvEndpoint::TextRender>(
        this, {style}, [this](KesvResultOf<KesvEndpoint::TextRender> result) { onTextRendered(result); });
}

void DialogText::abortRenderRequest()
{
    if (!renderRequest_)
        return;
    KesvTextRenderProxy* request = renderRequest_;
    // Cleared first: the abort's own reply arrives with no request to fill.
    renderRequest_ = nullptr;
    request->abort();
    request->deleteLater();
}

void DialogText::onTextRendered(KesvResult<QImage>& result)
{
    if (!renderRequest_) {
        emit renderFinished();
        return;
    }
    if (!result) {
        result.error()->showApiError(false);
    } else if (IHostCanvases* host = canvases_) {
        WidgetChild* canvas = host->currentChild();
        tolv::CImage32 image;
        // A reply whose picture did not decode leaves the layer as it was.
        if (canvas && !result.record().isNull() && tolv::fromQImage(result.record(), image))
            canvas->text().takeRenderedText(std::move(image));
    }
    renderRequest_ = nullptr;
    emit renderFinished();
}

#include "ui/canvas/canvas_message_box.h"

#include <QAbstractButton>

namespace {

TCanvasBox& canvasBoxShower()
{
    static TCanvasBox shower;
    return shower;
}

template <class Function>
Function replaceCanvasHook(Function& slot, Function replacement)
{
    Function previous = std::move(slot);
    slot = std::move(replacement);
    return previous;
}

} // namespace

QMessageBox::StandardButton showCanvasBox(const TCanvasBoxRequest& request)
{
    if (const TCanvasBox& shower = canvasBoxShower())
        return shower(request);
    QMessageBox box(request.icon, request.title, request.text, request.buttons, request.parent);
    box.setInformativeText(request.informativeText);
    box.setDefaultButton(request.defaultButton);
    for (const auto& [button, text] : request.buttonTexts)
        if (QAbstractButton* shown = box.button(button))
            shown->setText(text);
    return QMessageBox::StandardButton(box.exec());
}

TCanvasBox setCanvasBox(TCanvasBox shower)
{
    return replaceCanvasHook(canvasBoxShower(), std::move(shower));
}

QMessageBox::StandardButton askCanvasQuestion(QWidget* parent, const QString& text,
                                              QMessageBox::StandardButtons buttons)
{
    TCanvasBoxRequest request;
    request.parent = parent;
    request.icon = QMessageBox::Question;
    request.text = text;
    request.buttons = buttons;
    return showCanvasBox(request);
}

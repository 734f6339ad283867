/*
 * Sends the canvas windows' message boxes through one replaceable function. The question and
 * warning helpers fill a request and pass it to showCanvasBox, which calls the installed shower
 * or, when there is none, builds a QMessageBox and blocks until it is answered.
 */
#include "ui/canvas/canvas_message_box.h"

#include <QAbstractButton>

#include "ui/common/hook_slot.h"
#include "ui/common/message_box_title.h"

namespace {

struct TCanvasBoxHook : THookSlot<TCanvasBoxHook, TCanvasBox> {};

} // namespace

QMessageBox::StandardButton showCanvasBox(const TCanvasBoxRequest& request)
{
    if (const TCanvasBox& shower = TCanvasBoxHook::slot())
        return shower(request);
    QMessageBox box(request.icon, request.title, request.text, request.buttons, request.parent);
    box.setInformativeText(request.informativeText);
    box.setDefaultButton(request.defaultButton);
    // QMessageBox::button returns null for a button that is not in the box, so a text given for
    // one that request.buttons lacks is skipped.
    for (const auto& [button, text] : request.buttonTexts)
        if (QAbstractButton* shown = box.button(button))
            shown->setText(text);
    fitMessageBoxToTitle(box);
    return QMessageBox::StandardButton(box.exec());
}

TCanvasBox setCanvasBox(TCanvasBox shower)
{
    return TCanvasBoxHook::replace(std::move(shower));
}

QMessageBox::StandardButton askCanvasQuestion(QWidget* parent, const QString& text,
                                              QMessageBox::StandardButtons buttons)
{
    TCanvasBoxRequest request;
    request.parent = parent;
    request.icon = QMessageBox::Question;
    request.text = text;
    request.buttons = buttons;
    // The default button stays NoButton here, which leaves the choice of default to Qt.
    return showCanvasBox(request);
}

void showCanvasWarning(QWidget* parent, const QString& text)
{
    TCanvasBoxRequest request;
    request.parent = parent;
    request.icon = QMessageBox::Warning;
    request.text = text;
    showCanvasBox(request);
}

#include "ui/canvas/canvas_message_box.h"

#include <QAbstractButton>
#include <QFileDialog>

namespace {

TCanvasBox& canvasBoxShower()
{
    static TCanvasBox shower;
    return shower;
}

TCanvasFileDialog& canvasSaveDialog()
{
    static TCanvasFileDialog dialog;
    return dialog;
}

TCanvasFileDialog& canvasOpenDialog()
{
    static TCanvasFileDialog dialog;
    return dialog;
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
    QMessageBox box(request.icon, QString(), request.text, request.buttons, request.parent);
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

QString saveFileDialog(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter)
{
    if (const TCanvasFileDialog& dialog = canvasSaveDialog())
        return dialog(parent, caption, proposed, filter);
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

QString openFileDialog(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter)
{
    if (const TCanvasFileDialog& dialog = canvasOpenDialog())
        return dialog(parent, caption, proposed, filter);
    return QFileDialog::getOpenFileName(parent, caption, proposed, filter);
}

TCanvasFileDialog setSaveFileDialog(TCanvasFileDialog dialog)
{
    return replaceCanvasHook(canvasSaveDialog(), std::move(dialog));
}

TCanvasFileDialog setOpenFileDialog(TCanvasFileDialog dialog)
{
    return replaceCanvasHook(canvasOpenDialog(), std::move(dialog));
}

#include "ui/canvas/canvas_message_box.h"

namespace {

TCanvasQuestion& canvasQuestionAsker()
{
    static TCanvasQuestion asker;
    return asker;
}

} // namespace

QMessageBox::StandardButton askCanvasQuestion(QWidget* parent, const QString& text,
                                              QMessageBox::StandardButtons buttons)
{
    if (const TCanvasQuestion& asker = canvasQuestionAsker())
        return asker(parent, text, buttons);
    return QMessageBox::question(parent, QString(), text, buttons, QMessageBox::NoButton);
}

TCanvasQuestion setCanvasQuestion(TCanvasQuestion asker)
{
    TCanvasQuestion previous = std::move(canvasQuestionAsker());
    canvasQuestionAsker() = std::move(asker);
    return previous;
}

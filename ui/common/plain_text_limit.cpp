#include "ui/common/plain_text_limit.h"

#include <QPlainTextEdit>
#include <QTextCursor>

void keepPlainTextWithin(QPlainTextEdit& edit, int limit)
{
    const QString text = edit.toPlainText();
    if (text.size() <= limit)
        return;
    edit.setPlainText(text.left(limit));
    edit.moveCursor(QTextCursor::End);
}

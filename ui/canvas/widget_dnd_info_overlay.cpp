#include "ui/canvas/widget_dnd_info_overlay.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QTimerEvent>

#include "ui/canvas/widget_file_droppable_base.h"

WidgetDnDInfoOverlay::WidgetDnDInfoOverlay(WidgetFileDroppableBase* target, QWidget* parent)
    : QWidget(parent), target_(target)
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_NoSystemBackground);
    // Drops and clicks reach the widgets below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("QWidget {background-color: transparent;}"));
    // Shown only once a tick finds a drag its target could take: without this it would show with the
    // window and cover every target until the first tick.
    hide();
    tickId_ = startTimer(tickMsec, Qt::CoarseTimer);
}

void WidgetDnDInfoOverlay::timerEvent(QTimerEvent* event)
{
    QWidget::timerEvent(event);
    if (event->timerId() == tickId_)
        setVisible(target_ && target_->acceptsCurrentDrag);
}

void WidgetDnDInfoOverlay::paintEvent(QPaintEvent*)
{
    if (!target_ || !target_->isVisible())
        return;
    // A dock may have moved or changed size since the last paint: lie exactly over the target again.
    const QPoint targetTopLeft = target_->mapToGlobal(QPoint(0, 0));
    if (size() != target_->size() || mapToGlobal(QPoint(0, 0)) != targetTopLeft) {
        resize(target_->width(), target_->height());
        const QPoint origin = parentWidget() ? parentWidget()->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
        move(targetTopLeft - origin);
    }

    QPainter painter(this);
    painter.setBrush(QColor(QStringLiteral("#EE666666")));
    painter.setPen(QPen(QColor(QStringLiteral("#2ca9e1")), 10));
    painter.drawRect(0, 0, width(), height());

    QTextDocument document;
    document.setDefaultStyleSheet(QStringLiteral("div {font-size: medium;}"));
    QString text = target_->dropHintText();
    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    document.setHtml(QStringLiteral("<body><div>") + text + QStringLiteral("</div></body>"));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, QColor(QStringLiteral("silver")));
    context.cursorPosition = -1;

    const QSizeF textSize = document.size();
    painter.translate(int(target_->width() - textSize.width()) / 2, int(target_->height() - textSize.height()) / 2);
    painter.setClipRect(QRect(0, 0, int(textSize.width()), int(textSize.height())));
    document.documentLayout()->draw(&painter, context);
}

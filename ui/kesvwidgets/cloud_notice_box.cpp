/*
 * Turns a client notice into a QMessageBox and reports whether Yes was pressed; once installed as
 * the presenter, the same function serves the client's own notices.
 */
#include "ui/kesvwidgets/cloud_notice_box.h"

#include <QMessageBox>

#include "ui/kesv/kesv_notice.h"
#include "ui/kesvmodel/cloud_box.h"

namespace {

QMessageBox::Icon boxIcon(KesvNotice::Icon icon)
{
    switch (icon) {
    case KesvNotice::Icon::information:
        return QMessageBox::Information;
    case KesvNotice::Icon::warning:
        return QMessageBox::Warning;
    case KesvNotice::Icon::none:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

bool runCloudNoticeBox(const KesvNotice& notice)
{
    QMessageBox box(boxIcon(notice.icon), notice.title, notice.text);
    if (notice.plainText)
        box.setTextFormat(Qt::PlainText);
    box.setInformativeText(notice.informative);
    // An acknowledge notice sets no buttons: Qt then adds OK by itself, so the answer is false
    // however the user closes the box.
    if (notice.buttons != KesvNotice::Buttons::acknowledge)
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    if (notice.buttons == KesvNotice::Buttons::yesNoDefaultNo)
        box.setDefaultButton(QMessageBox::No);
    return runCloudBox(box) == QMessageBox::Yes;
}

void installCloudNoticeBoxes()
{
    setKesvNoticePresenter(&runCloudNoticeBox);
}

#include "ui/cloud/dialog_kesv_select_draft_open.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/app_context.h"

namespace {

enum class DraftOpenText {
    title = 4000,
    question = 4001,
    copyToNewProject = 4002,
    open = 4003,
    openWithPreview = 4004
};

} // namespace

DialogKesvSelectDraftOpen::DialogKesvSelectDraftOpen(QWidget* parent) : QDialog(parent)
{
    const AppContext& context = AppContext::instance();
    const auto text = [&context](DraftOpenText id) { return context.comicProjectText(int(id)); };
    setObjectName(QStringLiteral("DialogKesvSelectDraftOpen"));
    resize(412, 221);
    AppContext::removeHelpButton(this);
    setWindowTitle(text(DraftOpenText::title));
    label = new QLabel(text(DraftOpenText::question), this);
    label->setObjectName(QStringLiteral("label"));
    label->setTextFormat(Qt::PlainText);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    radioButton_fork = new QRadioButton(text(DraftOpenText::copyToNewProject), this);
    radioButton_fork->setObjectName(QStringLiteral("radioButton_fork"));
    radioButton_open = new QRadioButton(text(DraftOpenText::open), this);
    radioButton_open->setObjectName(QStringLiteral("radioButton_open"));
    radioButton_preview = new QRadioButton(text(DraftOpenText::openWithPreview), this);
    radioButton_preview->setObjectName(QStringLiteral("radioButton_preview"));
    buttonGroup = new QButtonGroup(this);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    buttonGroup->setExclusive(true);
    for (QRadioButton* choice : {radioButton_fork, radioButton_open, radioButton_preview})
        buttonGroup->addButton(choice);
    radioButton_fork->setChecked(true);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    auto* layout = new QVBoxLayout(this);
    for (QWidget* widget : std::initializer_list<QWidget*>{label, line, radioButton_fork, radioButton_open,
                                                           radioButton_preview, buttonBox})
        layout->addWidget(widget);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DialogKesvSelectDraftOpen::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void DialogKesvSelectDraftOpen::setForkDisabled(bool disabled)
{
    if (disabled && radioButton_fork->isChecked())
        radioButton_preview->setChecked(true);
    radioButton_fork->setEnabled(!disabled);
}

void DialogKesvSelectDraftOpen::accept()
{
    if (radioButton_open->isChecked())
        openMode_ = open;
    else if (radioButton_preview->isChecked())
        openMode_ = preview;
    else
        openMode_ = fork;
    QDialog::accept();
}

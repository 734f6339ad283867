/*
 * Takes the text of a first comment, puts it on the caller's annotation and sends that annotation
 * to the service. OK starts a request rather than closing: accept() prepares the annotation and
 * locks the form, and apiFinished() either closes it or unlocks it for another attempt. Only one
 * request runs at a time, and both Cancel and destruction drop it.
 */
#include "ui/cloud/dialog_kesv_annotation_create.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "app/app_context.h"
#include "ui/common/plain_text_limit.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/kesv_annotation.h"

namespace {

constexpr int annotationCommentLimit = 4096;

enum class AnnotationCreateText { firstComment = 8318, title = 8319 };

} // namespace

DialogKesvAnnotationCreate::DialogKesvAnnotationCreate(Kesv::Annotation* annotation, int versionNumber, QWidget* parent)
    : QDialog(parent), annotation_(annotation), versionNumber_(versionNumber)
{
    setObjectName(QStringLiteral("DialogKesvAnnotationCreate"));
    setWindowModality(Qt::ApplicationModal);
    setModal(true);
    resize(268, 224);
    labelComment = new QLabel(this);
    labelComment->setObjectName(QStringLiteral("label_comment"));
    textComment = new QPlainTextEdit(this);
    textComment->setObjectName(QStringLiteral("text_comment"));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(labelComment);
    layout->addWidget(textComment);
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DialogKesvAnnotationCreate::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &DialogKesvAnnotationCreate::reject);
    connect(textComment, &QPlainTextEdit::textChanged, this, &DialogKesvAnnotationCreate::on_text_comment_textChanged);
    labelComment->setText(AppContext::instance().accountText(int(AnnotationCreateText::firstComment)));
    setWindowTitle(AppContext::instance().accountText(int(AnnotationCreateText::title)));
    // The editor starts empty and has not raised textChanged yet, so the first state is set by
    // hand.
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
}

DialogKesvAnnotationCreate::~DialogKesvAnnotationCreate()
{
    // The request's callback captures this dialog and its arguments point at the caller's
    // annotation, so it must not outlive either.
    running_.drop();
}

void DialogKesvAnnotationCreate::on_text_comment_textChanged()
{
    // Cut first, so that the test below sees the text that would be sent. Only an empty text
    // disables OK; spaces alone count as a comment.
    keepPlainTextWithin(*textComment, annotationCommentLimit);
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!textComment->toPlainText().isEmpty());
}

void DialogKesvAnnotationCreate::setEditable(bool editable)
{
    // Unlocking alone doesn't enable OK, the text must also be non-empty. Cancel is left enabled
    // throughout, so a running request can be aborted.
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(editable && !textComment->toPlainText().isEmpty());
    textComment->setEnabled(editable);
}

void DialogKesvAnnotationCreate::accept()
{
    if (!annotation_ || running_.running())
        return;
    // Every attempt carries exactly one comment, however often OK is pressed.
    annotation_->setId(-1);
    // A failed attempt leaves its comment on the annotation; without this, trying "a" and then "b"
    // would send both.
    annotation_->clearComments();
    annotation_->addComment(versionNumber_, textComment->toPlainText());
    // Locked before sending, so the visible text stays the one that was sent.
    setEditable(false);
    running_.call<KesvEndpoint::ResourceCreate>(
        this, {annotation_},
        [this](KesvResultOf<KesvEndpoint::ResourceCreate> result) { apiFinished(result.error()); });
}

void DialogKesvAnnotationCreate::reject()
{
    running_.drop();
    QDialog::reject();
}

void DialogKesvAnnotationCreate::apiFinished(KesvApiError* error)
{
    setEditable(true);
    if (error) {
        // The form stays open with the text kept, and pressing OK sends it again.
        error->showApiError(false);
        return;
    }
    // The base version is named on purpose: this class's accept() would start another create
    // instead of closing.
    QDialog::accept();
}

#pragma once

#include <QDialog>

#include "ui/kesv/single_call.h"

class KesvApiError;
class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;

namespace Kesv {
class Annotation;
}

// Asks for the first comment of a new annotation and creates it on the service. It is accepted only
// once the service has stored the annotation; the caller's object then holds the service's answer.
class DialogKesvAnnotationCreate : public QDialog {
    Q_OBJECT

public:
    // The annotation is the caller's and not owned; the version is the one the annotation is placed on.
    DialogKesvAnnotationCreate(Kesv::Annotation* annotation, int versionNumber, QWidget* parent = nullptr);
    ~DialogKesvAnnotationCreate() override;

    QLabel* labelComment = nullptr;
    QPlainTextEdit* textComment = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    // Sends the annotation with the comment as its only one, instead of closing.
    void accept() override;
    // Aborts a running request and closes.
    void reject() override;
    void apiFinished(KesvApiError* error);
    // Keeps the comment within 4096 characters; OK only for a comment that is not empty.
    void on_text_comment_textChanged();

private:
    void setEditable(bool editable);

    Kesv::Annotation* annotation_;
    int versionNumber_;
    KesvSingleCall running_;
};

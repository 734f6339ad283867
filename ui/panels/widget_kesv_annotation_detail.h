#pragma once

#include <QWidget>

class QLabel;

namespace Kesv {
class Annotation;
}

// The floating panel of one review annotation of a cloud artwork. It shows nothing until an
// annotation is opened; its window title names what it shows.
class WidgetKesvAnnotationDetail : public QWidget {
    Q_OBJECT

public:
    explicit WidgetKesvAnnotationDetail(QWidget* parent = nullptr);

    QLabel* text = nullptr;

signals:
    // A cloud call on the annotation finished without error.
    void annotationChanged(Kesv::Annotation* annotation);
    // The user confirmed the deletion of the annotation.
    void annotationDeleted(Kesv::Annotation* annotation);
};

#pragma once

#include <QDialog>

#include <memory>

class KesvApiError;
class KesvApiProxy;
class QListWidget;

namespace Kesv {
class IImageItemList;
class ImageContainerBase;
} // namespace Kesv

// The preview of a cloud book beside the main window: its title and its pages and covers in order,
// fetched when it is made. It changes nothing.
class DialogKesvBookView : public QDialog {
    Q_OBJECT

public:
    // Keeps a copy of the book.
    DialogKesvBookView(const Kesv::ImageContainerBase& book, QWidget* parent = nullptr);
    ~DialogKesvBookView() override;

    QListWidget* listWidget = nullptr;

private slots:
    void onItemsFetched(KesvApiError* error, KesvApiProxy* proxy);

private:
    std::unique_ptr<Kesv::ImageContainerBase> book_;
    std::unique_ptr<Kesv::IImageItemList> items_;
    KesvApiProxy* running_ = nullptr;
};

// Shows the widget, un-minimises it, and brings it to the front with the focus.
void bringWidgetToFront(QWidget* widget);

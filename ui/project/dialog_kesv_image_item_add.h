#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class DialogKesvImageItemAddProgressBase;
class ICanvasHost;

namespace Kesv {
class IImageItemList;
class ImageBase;
class ImageContainerBase;
class ImageItemBase;
class ResourceBase;
} // namespace Kesv

// The form in which a new page of the open project is described before the service makes it: its
// title, where its first picture comes from, where it goes among the pages, its spread side, item type,
// page number, colour mode and description. OK writes the input into the item the caller prepared.
class DialogKesvImageItemAdd : public QDialog {
    Q_OBJECT

public:
    // Where the page's first picture comes from.
    enum InitialData { dataNone = 0, dataItem = 1, dataFile = 2, dataCloud = 3 };

    // The project, the new item, the project's pages in order and the page selected in the project
    // window (or null) stay the caller's.
    DialogKesvImageItemAdd(Kesv::ImageContainerBase* container, Kesv::ImageItemBase* item,
                           const Kesv::IImageItemList* items, const Kesv::ImageItemBase* selectedItem,
                           QWidget* parent = nullptr);
    ~DialogKesvImageItemAdd() override;

    // The progress that makes the item and opens its canvas, for the chosen source; the caller owns it.
    DialogKesvImageItemAddProgressBase* createProgressDialog();
    bool isInputValid() const;

    // The covers' command sets both without showing the form.
    QString localFilePath;
    int initialDataMode = dataNone;
    // Where the progress opens the page's canvas.
    ICanvasHost* canvasHost = nullptr;

    // How the two "Select" buttons choose; the project window passes the main window's file dialog.
    // The cloud pick defaults to the artwork list of the project owner's illustrations.
    std::function<QString()> chooseLocalFile;
    std::function<std::unique_ptr<Kesv::ResourceBase>()> chooseCloudArtwork;

    QLineEdit* lineEdit_title = nullptr;
    QRadioButton* radioButton_data_none = nullptr;
    QRadioButton* radioButton_data_item = nullptr;
    QRadioButton* radioButton_data_cloud = nullptr;
    QRadioButton* radioButton_data_file = nullptr;
    QWidget* widget_cloud = nullptr;
    QLineEdit* lineEdit_cloud = nullptr;
    QPushButton* pushButton_cloud = nullptr;
    QWidget* widget_file = nullptr;
    QLineEdit* lineEdit_file = nullptr;
    QPushButton* pushButton_file = nullptr;
    QButtonGroup* buttonGroup_data = nullptr;
    QWidget* widget_pos = nullptr;
    QRadioButton* radioButton_pos_first = nullptr;
    QRadioButton* radioButton_pos_prev = nullptr;
    QRadioButton* radioButton_pos_next = nullptr;
    QRadioButton* radioButton_pos_last = nullptr;
    QButtonGroup* buttonGroup_pos = nullptr;
    QRadioButton* radioButton_renditionPageSpread_auto = nullptr;
    QRadioButton* radioButton_renditionPageSpread_center = nullptr;
    QRadioButton* radioButton_renditionPageSpread_left = nullptr;
    QRadioButton* radioButton_renditionPageSpread_right = nullptr;
    QButtonGroup* buttonGroup_renditionPageSpread = nullptr;
    QComboBox* comboBox_comicItemType = nullptr;
    QLineEdit* lineEdit_pageNumber = nullptr;
    QComboBox* comboBox_exportColorMode = nullptr;
    QPlainTextEdit* plainTextEdit_description = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    void accept() override;
    void onChangeInitialData();
    void onChangeComicItemType();
    void setPressOk();
    void showCloudFileSelect();
    void showLocalFileSelect();
    void on_plainTextEdit_description_textChanged();

private:
    void setupUi();
    // The sections of the form, which setupUi makes in the order of their widgets on screen.
    QHBoxLayout* setupTitleRow();
    QHBoxLayout* setupMiddle();
    QWidget* setupInitialData();
    QWidget* setupBookSpread();
    QWidget* setupComicFields();
    void setupTabOrder();
    void connectInputs();
    void initFromItem();
    void applyToItem();
    qint64 positionBefore() const;
    bool spreadCoverTooWide() const;

    Kesv::ImageContainerBase* container_;
    Kesv::ImageItemBase* item_;
    const Kesv::IImageItemList* items_;
    const Kesv::ImageItemBase* selectedItem_;
    std::unique_ptr<Kesv::ImageBase> cloudImage_;
};

#pragma once

#include <QDialog>

class ICanvasHost;
class QButtonGroup;
class QDialogButtonBox;
class QStackedWidget;
class QToolButton;
class QWidget;
class WidgetChild;
class WidgetNewComic;
class WidgetNewStandard;

// The dialog that sets up a new canvas: a Standard page for an illustration and a Comic page for a
// manuscript, each a pane of its own. It restores the last inputs from the main settings file when it
// opens and, once accepted, builds the canvas and stores the inputs of the page that made it.
class DialogNew2 : public QDialog {
    Q_OBJECT

public:
    enum Page : int { pageStandard = 0, pageComic = 1 };
    static constexpr int maxSide = 20000;

    // The host's settings file holds the inputs, its data folder the size history.
    DialogNew2(ICanvasHost* host, QWidget* parent);
    ~DialogNew2() override;

    // Builds the canvas of the shown page and stores the inputs; the canvas has no parent and is not
    // shown, the caller takes it over. Null when the document could not be made.
    WidgetChild* createCanvas();
    int currentPage() const;
    // 1 shows the Comic page, anything else the Standard page.
    void setCurrentPage(int page);
    void loadSettings();
    void saveSettings();

    QToolButton* buttonIllust = nullptr;
    QToolButton* buttonComic = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    WidgetNewStandard* standardPane = nullptr;
    WidgetNewComic* comicPane = nullptr;
    // Null until createCanvas made it; not owned.
    WidgetChild* newCanvas = nullptr;

public slots:
    void onButtonClick();

private:
    void setupUi();
    void loadStandardSettings();
    void loadComicSettings();
    void saveStandardSettings();
    void saveComicSettings();
    QString historyPath() const;

    ICanvasHost* host_;
    QButtonGroup* pageButtons_ = nullptr;
};

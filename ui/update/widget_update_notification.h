#pragma once

#include <QUrl>
#include <QWidget>

class QFrame;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;

// A one-line banner telling the user that a newer (or other) release than this one exists, leading to
// the download page. It owns the check behind it: checkVersion fetches the update-check reply named in
// Network.ini and the reply decides whether the banner shows. It starts hidden; nothing in the program
// starts the check yet.
class WidgetUpdateNotification : public QWidget {
    Q_OBJECT

public:
    explicit WidgetUpdateNotification(QWidget* parent = nullptr);
    ~WidgetUpdateNotification() override;

    // Sends the check when Network.ini's address (or the built-in one) is https, or http to this machine;
    // returns at once.
    void checkVersion();
    // The quiet look with a close button and no blinking, or the blinking red look.
    void setClosable(bool value);
    bool isClosable() const { return closable; }

    // The address of the update-check reply: Network.ini's "endpoints/versionCheckUrl" or the built-in one.
    static QUrl versionCheckUrl();
    // The product site's download page.
    static QUrl downloadPageUrl();

    QFrame* frameNotification = nullptr;
    QPushButton* buttonOpenUploadPage = nullptr;
    QPushButton* button_close = nullptr;
    QNetworkAccessManager* networkManager = nullptr;

public slots:
    void onDownloadButtonClicked();
    void onCloseButtonClicked();
    void onVersionCheckFinished(QNetworkReply* reply);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void applyStyle();

    int timerId = 0;
    bool closable = false;
};

#pragma once

#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

#include "text/language_kind.h"
#include "ui/kesv/kesv_pub_proxies.h"
#include "ui/kesv/list_fetch.h"
#include "ui/kesvmodel/kesv_contest.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_headline.h"

namespace Kesv {
class NewArrivalNotificationButton;
} // namespace Kesv

class DialogNetworkPopularWorks;
class KesvApiError;
class KesvApiProxy;
class LoginManager;
class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QPushButton;
class QSettings;
class QToolButton;
class QVBoxLayout;
class WidgetUpdateNotification;

// What the home dialog asks of the main window, which it reaches only through these calls; none set
// stands for no main window.
struct THomeWindowHooks {
    // True while any canvas window is open: the language cannot change then.
    std::function<bool()> hasCanvasWindow;
    // The stored language name ("Auto" or a display name of the language table).
    std::function<QString()> languageName;
    // Hands a chosen language name to the main window, which stores it and asks for a restart.
    std::function<void(const QString& name)> changeLanguage;
    // The start actions' commands. Each of the first four answers whether a canvas window was made or
    // opened; the cloud list answers false only when it was refused.
    std::function<bool()> newIllustration;
    std::function<bool()> openLocalFile;
    std::function<bool()> openRecentFile;
    std::function<bool()> hasRecentFiles;
    std::function<bool()> openCloudFile;
    // Whether the project window holds a project, and the command that configures and opens a new one.
    std::function<bool()> isProjectOpen;
    std::function<void()> newProject;
    std::function<void()> timelapseList;
    std::function<void()> timelapseMovies;
    std::function<void()> environmentSettings;
    std::function<void()> syncDownloadAll;
    std::function<void()> syncUploadAll;
};

// The home dialog: the cloud login state of the user with the login and sign-up entries and the
// user's picture, the start actions (new, open, post, timelapses, tutorial, settings), the language
// selector, the how-to articles of the product site's feed and the popular works of the publishing
// service, and the contests: one's banner and the count of new ones on the entry button; hidden by accept
// and reject and shown again by the main window. A start action that opened something hides the dialog,
// so that the user lands in the document.
class DialogNetwork : public QDialog {
    Q_OBJECT

public:
    // The item data of the selector's "(auto)" entry, which follows the system language.
    static constexpr int autoLanguageData = -100;

    // 0 logged in, 1 logged out, 2 offline.
    enum NetworkStatus { LoggedIn = 0, LoggedOut = 1, Offline = 2 };
    Q_ENUM(NetworkStatus)

    // The tutorial page of the product site at that address (ending in "/") for the UI language: no
    // language segment in Japanese, else the site's language and the locale as "userlocale".
    static QUrl tutorialUrl(const QString& site, LanguageKind language);

    // Makes the data folder's "network_cache" and "network_temp" folders.
    DialogNetwork(const QString& dataFolder, QWidget* parent = nullptr);
    // Aborts every request still running, so that no reply reaches a dialog being destroyed.
    ~DialogNetwork() override;

    // The login state holder whose checks this dialog starts and shows.
    void setLoginManager(LoginManager* manager);
    void setWindowHooks(THomeWindowHooks hooks);
    // Written by the main window whenever the login state changes; passed on at the first hide.
    NetworkStatus networkStatus = Offline;

    QLabel* labelLoginStatus = nullptr;
    QPushButton* labelUserName = nullptr;
    QPushButton* labelUserIcon = nullptr;
    QWidget* widgetLogin = nullptr;
    QWidget* widgetUserInfo = nullptr;
    QWidget* widgetUserArea = nullptr;
    QToolButton* buttonOpenLoginForm = nullptr;
    QToolButton* buttonOpenUserEntryForm = nullptr;
    // The notice of a newer release at the top of the right column; no check is started here.
    WidgetUpdateNotification* widgetUpdateNotification = nullptr;
    QAction* actMyPage = nullptr;
    QAction* actProfileEdit = nullptr;
    QAction* actPreferences = nullptr;
    QAction* actSyncUpload = nullptr;
    QAction* actSyncDownload = nullptr;
    QAction* actReload = nullptr;
    QAction* actLogout = nullptr;
    // "Open Last File": greyed on every show while the recent-file list is empty.
    QToolButton* buttonActOpenRecent = nullptr;
    QToolButton* buttonSendToPublisher = nullptr;
    QComboBox* comboBoxLanguage = nullptr;
    // The six how-to buttons in order, the tips link and the link to every article.
    QList<QToolButton*> howToUseButtons;
    QToolButton* buttonTips = nullptr;
    QToolButton* buttonHowToMore = nullptr;
    // The running plain downloads of the product site by name, and the composed how-to pictures by
    // cache key; the pictures stay while the dialog lives.
    QHash<QString, QNetworkAccessManager*> headlineDownloads;
    QHash<QString, QImage> headlineThumbCache;
    // The random value the tips link's item and the first popular work are chosen by; tests fix it.
    std::function<quint64()> randomValue;
    // The local time the popular works' list stamp is compared with and written as; tests step it.
    std::function<QDateTime()> currentTime;
    // Config.ini of the main window, which keeps the popular works' list stamp; none stands for no
    // main window, and the panel then asks for nothing.
    QSettings* configSettings = nullptr;
    // The popular works panel: its card button, its ranking link, the works and the one shown.
    DialogNetworkPopularWorks* buttonPopularWorks = nullptr;
    QToolButton* buttonPopularWorksMore = nullptr;
    Kesv::IllustHeadlineList* illustHeadlineList = nullptr;
    int popularWorksIndex = 0;
    // The running picture and avatar downloads of the works by address.
    QHash<QString, QNetworkAccessManager*> illustDownloads;
    // The contests of the last list reply in reply order, the banner button that shows one of them, the
    // label shown instead when there is none, the area's header buttons and the entry button with its
    // count of new contests.
    Kesv::ContestList* contestList = nullptr;
    QList<QToolButton*> contestButtons;
    QLabel* labelNoContest = nullptr;
    QToolButton* buttonContestMore = nullptr;
    QToolButton* buttonContestReload = nullptr;
    Kesv::NewArrivalNotificationButton* buttonApplyContest = nullptr;

signals:
    void firstHiddenDialog(DialogNetwork::NetworkStatus status);
    // The login state is known: the autosave copies may be offered back.
    void recoverAutoSaveRequested(bool loggedIn);

public slots:
    void accept() override;
    void reject() override;
    // Checks the login: with a stored key the login manager asks the service, without one the
    // logged-out state shows and recovery may run at once.
    void profile();
    void onButtonOpenLoginFormClicked();
    void onButtonOpenUserEntryFormClicked();
    void onButtonApplyContestClicked();
    // The start actions. Each posts its usage event first, so that a refused action counts too.
    void onButtonNewIllustrationClicked();
    void onButtonNewComicClicked();
    void onButtonOpenLocalClicked();
    void onButtonOpenRecentClicked();
    void onButtonOpenCloudClicked();
    void onTimelapseListClicked();
    void onTimelapseMoviesClicked();
    void onButtonSyncDownloadClicked();
    void onButtonSyncUploadClicked();
    // Fetches the tutorial library's index and runs its book list; an accepted list (a lesson was
    // opened) hides the dialog.
    void onButtonKesvLibraryClicked();
    // The user's signed-in pages of the service: profile, profile editing and account preferences.
    void onButtonMyPageClicked();
    void onButtonProfileEditClicked();
    void onButtonPreferencesClicked();
    // Posts a picture file to the illustration-posting service after the sign-up offer to a signed-out
    // user: the file, the form, the upload, then the user's posts page.
    void onButtonSubmitLocalFileClicked();
    // The artwork list in a posting mode, fixed to one kind, after the sign-up offer to a signed-out
    // user.
    void onButtonSubmitIllustrationClicked();
    void onButtonSubmitMangaClicked();
    void onButtonSendToPublisherClicked();
    // The tutorial pages of the built-in product site, in the UI language.
    void onButtonOpenTutorialClicked();
    void onButtonOpenTutorial2Clicked();
    // Hides the dialog, then opens the cloud artwork list.
    void showArtworkList();
    // Shows the login manager's state.
    void networkStatusToUi();
    void logout();
    void onProfileFinished();
    void onLogoutFinished();
    // Opens a web page of the service; with the marker the query gains the bare key "kzp_PC". Only
    // http and https addresses are opened.
    bool openUrl(const QUrl& url, bool withMarker);
    bool openUrl(const QUrl& url);
    void linkClicked(const QUrl& url);
    // The signed-in user's profile page, when there is one.
    void openUserPage();
    // The visitor id the service gave: kept and written to Network.ini. A failed request stays silent;
    // a failed write keeps the id for this run and notes it in the debug log.
    void keepVisitorId(const QString& visitorId);
    // Shows the signed-in user's picture: the unknown one when the account has none, else the cached
    // copy or a download of it.
    void loadThumbnail();
    // A downloaded picture is shown while its user is still the one signed in; a failure is shown and
    // keeps the picture as it was.
    void showDownloadedThumbnail();
    // The user's picture from a file: round, and only the disc takes clicks. No file gives an empty
    // icon; a file that does not decode within the bounds of outside pictures keeps the previous one.
    void setUserIcon(const QString& path);
    // Selects the current language in the selector, disabled while a canvas window is open.
    void syncLanguageCombo();
    // Hands the chosen language to the main window; with a canvas open it only shows the current one.
    void onLanguageChanged();
    // Asks the product site for its how-to feed, unless a request runs or no site is configured.
    void fetchKesvHeadline();
    // Fills the how-to buttons and the tips link from the feed's complete items; a failed or empty
    // feed changes nothing.
    void onFetchKesvHeadline(QNetworkReply* reply);
    // Shows the cached pictures and downloads the missing ones, one download per button at a time.
    void downloadHeadlineThumbs();
    // Composes a downloaded picture for the button whose article it belongs to and caches it.
    void onHeadlineThumbsDownloadFinished(QNetworkReply* reply);
    // Opens the clicked how-to button's or the tips link's article.
    void onHeadlineClicked();
    void onHowToMoreClicked();

    // The popular works' list: read from its file while the stamp is less than a day old and the file
    // is there, else asked of the service, unless a request for it runs already.
    void fetchKesvHeadlineIllusts();
    // Shows the work at the index (taken modulo the count) from the cache, downloading what is missing.
    void showHeadlineIllust();
    // The cached file of a picture ("illust") or avatar ("avator") address; empty when there is none.
    QString headlineIllustCachePath(const QString& kind, const QString& url) const;
    // Gives a downloaded picture or avatar to every work of that address and caches it; the card is
    // drawn once no download is left.
    void onHeadlineIllustThumbsDownloadFinished(QNetworkReply* reply);
    // Puts the work's card and tool tip on the panel; false while the work has no card.
    bool showPopularWorkCard(const Kesv::IllustHeadlineItem& item);
    // Draws the card of the work at that index at the panel's size.
    void drawPopularWorkCard(int index);
    // Paging with wrap-around, and the work's, its author's and the whole ranking's pages.
    void onPopularWorksPrev();
    void onPopularWorksNext();
    void onPopularWorksDetail();
    void onPopularWorksAuthor();
    void onPopularWorksMoreClicked();

    // Asks the service for the contests, the entry and "See more" disabled until the answer; a show
    // while a request runs asks for nothing more.
    void fetchKesvContestList();
    // The contests that can be entered from here and that the contest list has not shown yet.
    void updateNewContestCount();
    // Shows a random contest's banner, from the cache at once and downloaded anew; without contests the
    // "no contest" label.
    void onContestReloadClicked();
    // Opens the shown contest's page; nothing before a contest was shown.
    void onContestClicked();
    void onContestMoreClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // A list that came with works prunes the picture cache, renews the stamp and the file and shows a
    // random work; an error is shown and an empty list changes nothing.
    void onFetchKesvHeadlineIllusts();
    // Shows a failure, enables the two buttons again, counts the new contests and shows a banner.
    // A failure shows no list, since it may have left part of one.
    void onFetchKesvContestList(const KesvApiError* error);
    // Asks the service for a visitor id when the installation has none.
    void allocateVisitorId();
    // The registry of running requests, aborted when the dialog goes.
    void addRunningProxy(KesvApiProxy* proxy);
    void finishRunningProxy(KesvApiProxy* proxy);
    // What every area of the home page starts with: its widget and column, whose first row (the header)
    // holds the area's title and its "see more" button, wired to the slot.
    struct THomeArea {
        QWidget* area;
        QVBoxLayout* column;
        QHBoxLayout* header;
        QToolButton* more;
    };
    THomeArea startArea(const char* areaName, int titleText, const char* titleName, int moreText, const char* moreName,
                        void (DialogNetwork::*onMore)());
    // The two columns: the user area, the start actions and the language selector on the left; the
    // update notice, the tips link, the how-to buttons beside the popular works and the contests on the
    // right. The left column hands back the user area's settings button.
    QWidget* buildLeftColumn(QPushButton*& settings);
    QWidget* buildRightColumn();
    // The how-to area: the six picture buttons and the link to every article.
    QWidget* buildHowToArea();
    // The one-line link to a random how-to article, hidden until the feed gave one.
    QToolButton* buildTipsLink();
    // The popular works panel: a header with its ranking link over the card button.
    QWidget* buildPopularWorksArea();
    // The contest area: a header with "See more" and reload over the banner button.
    QWidget* buildContestArea();
    // Opens an http or https address from outside with the link marker; any other opens nothing.
    void openWebAddress(const QUrl& url);
    // The start actions' column: three headed groups of buttons.
    QWidget* buildStartArea();
    // The user area: the picture, the name and the settings button, which is returned for the menu it
    // gets last, and the login entries beside them.
    QPushButton* buildUserArea();
    QPushButton* buildUserInfo();
    QWidget* buildLoginEntries();
    QToolButton* loginEntryButton(const QString& text, const char* name, const char* colour);
    // The language selector of the bar, right-aligned.
    QHBoxLayout* buildLanguageBar(QWidget* bar);
    // Makes the data folder's cache and pending folders and points the caches at them.
    void prepareDataFolders(const QString& dataFolder);
    // The settings button's menu of the user's pages, the settings sync, reload and logout.
    QMenu* buildUserMenu();
    // True for a signed-in user, else whether the user accepted the offer to sign in or up.
    bool signedInOrOfferAccepted();
    void runArtworkChooser(int mode, int artworkType);
    void openTutorial(const QString& action);
    // The product site's base address, or an empty one when it is a placeholder or no web address.
    QUrl productSite() const;
    // A plain GET of the product site through a manager of its own, kept under the name until its end;
    // a body over the bound is cut off.
    QNetworkAccessManager* startSiteDownload(const QString& name, const QUrl& url, qint64 maxBytes);
    // A plain GET through a manager of its own, made with the dialog as parent; a body over the bound
    // is cut off and the download ends as cancelled.
    QNetworkAccessManager* startCappedDownload(const QNetworkRequest& request, qint64 maxBytes);
    // The manager of a finished download leaves the running set.
    void finishSiteDownload(QNetworkReply* reply);

    LoginManager* loginManager_ = nullptr;
    THomeWindowHooks hooks_;
    QList<QPointer<KesvApiProxy>> runningProxies_;
    // The popular works, which come whole: a show while they come asks for no second list.
    KesvPagedListModel<Kesv::IllustHeadlineList, KesvEndpoint::HeadlineIllustList> headlines_{this};
    // The contests, which come whole: a reload while they come asks for no second list.
    KesvPagedListModel<Kesv::ContestList, KesvEndpoint::ContestList> contests_{this};
    // The user's picture being downloaded and the descriptor it writes into, a copy of the account's,
    // which may change meanwhile.
    QPointer<KesvApiProxy> userPictureProxy_;
    Kesv::Thumbnail userPicture_;
    QString dataFolder_;
    bool firstShow_ = true;
    bool firstHide_ = true;
};

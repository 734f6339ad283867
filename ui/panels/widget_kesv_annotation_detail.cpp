/*
 * Builds the annotation panel and drives its commands. setAnnotation stores the annotation and
 * fills the model from its comments; the slots then check its state and send their cloud calls
 * through sendAnnotationCall, which counts the call and turns the controls off. Each such call
 * ends in annotationApiFinished, which clears the rows, handles the error or rebuilds from the
 * annotation, and sets the controls again. Deleting the whole annotation goes another way: it runs
 * in a blocking dialog and then empties the panel. Rows refer to comments by index, so the model
 * must be rebuilt whenever the comment list changes.
 */
#include "ui/panels/widget_kesv_annotation_detail.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/catalog_text.h"
#include "ui/common/html_styled_item_delegate.h"
#include "ui/common/plain_text_limit.h"
#include "ui/kesv/kesv_annotation_proxies.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_artwork_base.h"
#include "ui/kesvmodel/kesv_permission_role.h"

namespace {

// Each row stores its comment's index in the annotation's list, the HTML the delegate draws and
// the version the comment was made on. chosenComment reads the first, highlightVersion the last.
constexpr int detailCommentIndexRole = Qt::UserRole + 1;
constexpr int detailCommentHtmlRole = Qt::UserRole + 2;
constexpr int detailCommentVersionRole = Qt::UserRole + 3;
constexpr int detailCommentLimit = 4096;
constexpr int detailTitleLength = 15;

// The values are text ids looked up through AppContext::accountText, so they have to match the
// catalogue; reordering the names is harmless, renumbering is not.
enum class DetailText {
    title = 8301,
    unselected = 8302,
    markRead = 8303,
    markUnread = 8304,
    invalidate = 8305,
    makeValid = 8306,
    reload = 8307,
    deleteAnnotation = 8308,
    newComment = 8309,
    submit = 8310,
    deleteComment = 8311,
    showCommentTime = 8313,
    user = 8315,
    date = 8316,
    version = 8317,
    copyComment = 8323,
};
enum class DetailGalleryText { removeQuestion = 101, cannotBeUndone = 102, deleting = 103 };

constexpr auto detailText = catalogText<&AppContext::accountText, DetailText>;
constexpr auto detailGalleryText = catalogText<&AppContext::cloudGalleryText, DetailGalleryText>;

QToolButton* detailToolButton(QWidget* parent, const char* name, const char* icon, DetailText tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setToolTip(detailText(tip));
    return button;
}

// The row's text as the delegate draws it: the comment, then its author, date and version in grey.
QString detailCommentHtml(const Kesv::AnnotationComment& comment)
{
    // Escaping comes before the line breaks are replaced, otherwise the inserted tags would be
    // escaped as well. "a<b", a newline and "c" become "a&lt;b<br/>c".
    QString text = comment.comment().toHtmlEscaped();
    text.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    const QString author = detailText(DetailText::user).arg(QString::number(comment.authorId()));
    const QString date =
        detailText(DetailText::date).arg(QLocale().toString(comment.createdAt().toLocalTime(), QLocale::ShortFormat));
    const QString version = detailText(DetailText::version).arg(comment.versionNumber());
    // The four texts go into one arg call, which fills all the places in a single pass. With
    // chained calls, a comment that contains "%2" would have the author put inside it.
    return QStringLiteral("<div><div>%1</div><div style=\"color:gray\"><small>%2 %3 %4</small></div></div>")
        .arg(text, author.toHtmlEscaped(), date.toHtmlEscaped(), version);
}

} // namespace

WidgetKesvAnnotationDetail::WidgetKesvAnnotationDetail(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WidgetKesvAnnotationDetail"));
    resize(264, 458);
    model = new QStandardItemModel(this);

    auto* toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("widget_toolbar"));
    buttonReload =
        detailToolButton(toolbar, "button_reload", ":/images/annotation_detail_reload.png", DetailText::reload);
    buttonMark = detailToolButton(toolbar, "button_mark", ":/images/annotation_detail_mark.png", DetailText::markRead);
    buttonMark->setStyleSheet(QStringLiteral(":enabled {\nbackground-color: #559cd1\n}"));
    buttonUnmark =
        detailToolButton(toolbar, "button_unmark", ":/images/annotation_detail_unmark.png", DetailText::markUnread);
    buttonInactivate = detailToolButton(toolbar, "button_inactivate", ":/images/annotation_detail_inactivate.png",
                                        DetailText::invalidate);
    buttonReactivate = detailToolButton(toolbar, "button_reactivate", ":/images/annotation_detail_reactivate.png",
                                        DetailText::makeValid);
    buttonRemove = detailToolButton(toolbar, "button_remove", ":/images/annotation_detail_remove.png",
                                    DetailText::deleteAnnotation);
    auto* toolbarLayout = new QHBoxLayout(toolbar);
    toolbarLayout->setSpacing(0);
    toolbarLayout->setContentsMargins(0, 0, 0, 0);
    toolbarLayout->addWidget(buttonReload);
    toolbarLayout->addStretch(1);
    for (QToolButton* button : {buttonMark, buttonUnmark, buttonInactivate, buttonReactivate, buttonRemove})
        toolbarLayout->addWidget(button);

    widgetNewComment = new QWidget(this);
    widgetNewComment->setObjectName(QStringLiteral("widget_newComment"));
    labelNewComment = new QLabel(detailText(DetailText::newComment), widgetNewComment);
    labelNewComment->setObjectName(QStringLiteral("label_newComment"));
    buttonAddComment = new QPushButton(detailText(DetailText::submit), widgetNewComment);
    buttonAddComment->setObjectName(QStringLiteral("button_addComment"));
    textNewComment = new QPlainTextEdit(widgetNewComment);
    textNewComment->setObjectName(QStringLiteral("text_newComment"));
    // Four text lines high, measured with the editor's own font.
    textNewComment->setFixedHeight(textNewComment->fontMetrics().lineSpacing() * 4);
    auto* buttonsRow = new QHBoxLayout;
    buttonsRow->setSpacing(0);
    buttonsRow->addWidget(labelNewComment);
    buttonsRow->addStretch(1);
    buttonsRow->addWidget(buttonAddComment);
    auto* newCommentLayout = new QVBoxLayout(widgetNewComment);
    newCommentLayout->setSpacing(0);
    newCommentLayout->setContentsMargins(0, 0, 0, 0);
    newCommentLayout->addLayout(buttonsRow);
    newCommentLayout->addWidget(textNewComment, 1);

    listView = new QListView(this);
    listView->setObjectName(QStringLiteral("listView"));
    listView->setContextMenuPolicy(Qt::CustomContextMenu);
    listView->setEditTriggers(QAbstractItemView::DoubleClicked);
    listView->setAlternatingRowColors(true);
    listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView->setIconSize(QSize(40, 40));
    listView->setModel(model);
    // The rows carry their comment, author, date and version as HTML; the comment is escaped there.
    auto* delegate = new HtmlStyledItemDelegate(listView);
    delegate->htmlRole = detailCommentHtmlRole;
    listView->setItemDelegate(delegate);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(toolbar);
    layout->addWidget(widgetNewComment);
    layout->addWidget(listView, 1);

    setWindowTitle(detailText(DetailText::title) + detailText(DetailText::unselected));
    connect(buttonAddComment, &QPushButton::clicked, this, &WidgetKesvAnnotationDetail::addComment);
    connect(buttonInactivate, &QToolButton::clicked, this, &WidgetKesvAnnotationDetail::inactivate);
    connect(buttonMark, &QToolButton::clicked, this, &WidgetKesvAnnotationDetail::mark);
    connect(buttonReactivate, &QToolButton::clicked, this, &WidgetKesvAnnotationDetail::reactivate);
    connect(buttonReload, &QToolButton::clicked, this, &WidgetKesvAnnotationDetail::reload);
    connect(buttonRemove, &QToolButton::clicked, this, &WidgetKesvAnnotationDetail::removeThis);
    connect(buttonUnmark, &QToolButton::clicked, this, &WidgetKesvAnnotationDetail::unmark);
    connect(listView, &QListView::customContextMenuRequested, this,
            &WidgetKesvAnnotationDetail::showCommentContextMenu);
    connect(textNewComment, &QPlainTextEdit::textChanged, this, &WidgetKesvAnnotationDetail::updateWidgetNewComment);
    // Nothing can be used until setAnnotation supplies an annotation and updateControls decides
    // what its state permits.
    disableControls(false);
    // The submit button has its own condition, a text that is not empty, while its parent
    // widgetNewComment is switched by the annotation's state. Qt accepts a click only when both
    // are enabled.
    updateWidgetNewComment();
}

// Drops the old rows and the unsent comment before switching. Only the pointers are kept, so the
// artwork and the annotation must stay valid until another call replaces them.
void WidgetKesvAnnotationDetail::setAnnotation(const Kesv::ArtworkBase* artwork, Kesv::Annotation* annotation,
                                               int versionNumber)
{
    model->clear();
    textNewComment->clear();
    disableControls(false);
    artwork_ = artwork;
    annotation_ = annotation;
    versionNumber_ = versionNumber;
    if (!annotation_) {
        setWindowTitle(detailText(DetailText::title) + detailText(DetailText::unselected));
        return;
    }
    rebuildComments();
    updateControls();
    // The list runs from newest to oldest, so last() is the comment that opened the annotation,
    // and it names the window. An annotation without comments passes an empty string.
    const QString first = annotation_->comments().isEmpty() ? QString() : annotation_->comments().last().comment();
    setWindowTitle(detailText(DetailText::title) + Kesv::commentShortForm(first, detailTitleLength));
}

void WidgetKesvAnnotationDetail::setVersionNumber(int versionNumber)
{
    const bool changed = versionNumber != versionNumber_;
    versionNumber_ = versionNumber;
    // While a call is out the number is only stored: updateControls would turn the controls back
    // on before the reply. With no call running, the rows and the controls are refreshed at once,
    // since the version decides whether commenting and inactivating are offered.
    if (annotation_ && changed && runningCalls_ == 0) {
        model->clear();
        rebuildComments();
        updateControls();
    }
}

void WidgetKesvAnnotationDetail::highlightVersion(int versionNumber)
{
    // The version is remembered even when highlighting is off or no annotation is shown, so that a
    // later rebuild can apply it. Passing -1 keeps the remembered version and merely repaints.
    if (versionNumber != -1)
        highlightedVersion_ = versionNumber;
    if (!annotation_ || !highlightEnabled_ || highlightedVersion_ == -1)
        return;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem* item = model->item(row);
        // Two shades keep the alternating row pattern visible: row 0 gets the lighter blue, row 1
        // the darker one.
        if (item->data(detailCommentVersionRole).toInt() == highlightedVersion_)
            item->setBackground(row % 2 == 0 ? QColor(20, 63, 97) : QColor(9, 50, 79));
    }
}

void WidgetKesvAnnotationDetail::setReloadButtonVisible(bool visible)
{
    buttonReload->setVisible(visible);
}

// Appends one row per comment in list order. The caller must have cleared the model, or the rows
// would double, and annotation_ must not be null.
void WidgetKesvAnnotationDetail::rebuildComments()
{
    const Kesv::AnnotationCommentList& comments = annotation_->comments();
    for (int i = 0; i < comments.size(); ++i) {
        auto* item = new QStandardItem(comments[i].comment());
        item->setData(i, detailCommentIndexRole);
        item->setData(detailCommentHtml(comments[i]), detailCommentHtmlRole);
        item->setData(comments[i].versionNumber(), detailCommentVersionRole);
        model->appendRow(item);
    }
    // New items have no background, so the remembered highlight has to be painted again after
    // every rebuild.
    highlightVersion(highlightedVersion_);
}

// Derives every control from the annotation's state. An active annotation can be commented on and
// inactivated; an inactive one can be reactivated or deleted, which makes inactivation a required
// step before deletion.
void WidgetKesvAnnotationDetail::updateControls()
{
    buttonReload->setEnabled(true);
    if (!annotation_)
        return;
    const bool active = annotation_->isActive();
    // A comment and an inactivation name their version: without one (no version given and no canvas to
    // read it from) they are not offered.
    const bool versioned = effectiveVersion() >= 0;
    buttonInactivate->setEnabled(active && versioned);
    listView->setEnabled(active);
    widgetNewComment->setEnabled(active && versioned);
    buttonRemove->setEnabled(!active);
    buttonReactivate->setEnabled(!active);
    const QDateTime& readAt = annotation_->requesterReadAt();
    // Unread means never read, or commented on after the last reading. Read at 10:00 and commented
    // at 10:05 is unread, so only marking is offered; equal times count as read.
    const bool unread = !readAt.isValid() || readAt < annotation_->lastCommentedAt();
    buttonMark->setEnabled(unread);
    buttonUnmark->setEnabled(!unread);
}

// Turns off everything that could start another command. The unsent comment is erased too unless
// keepNewComment is set, which addComment does so that a failed submission can give the text back.
void WidgetKesvAnnotationDetail::disableControls(bool keepNewComment)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{buttonRemove, buttonInactivate, buttonMark, buttonReactivate, buttonReload,
                                         buttonUnmark, listView, widgetNewComment})
        control->setEnabled(false);
    if (!keepNewComment)
        textNewComment->clear();
}

// A stored version of 0 or more wins; otherwise the current canvas's document is asked anew each
// time, so the result follows a change of canvas. Without a host or a canvas the result stays
// negative, which callers take as no version.
int WidgetKesvAnnotationDetail::effectiveVersion() const
{
    if (versionNumber_ >= 0)
        return versionNumber_;
    WidgetChild* canvas = host ? host->currentChild() : nullptr;
    return canvas ? int(canvas->document().version) : versionNumber_;
}

// The common path of the calls that end in annotationApiFinished. Anything needed from the comment
// editor must be read before this, because disableControls may clear it.
template <class Endpoint, class Prepare>
void WidgetKesvAnnotationDetail::sendAnnotationCall(typename Endpoint::Args args, bool keepNewComment, Prepare prepare)
{
    // Counted before the call starts, so setVersionNumber already sees it as running;
    // annotationApiFinished takes it off again.
    ++runningCalls_;
    disableControls(keepNewComment);
    kesvCall<Endpoint>(
        this, std::move(args), [this](KesvResultOf<Endpoint> result) { annotationApiFinished(result.error()); }, {},
        std::move(prepare));
}

void WidgetKesvAnnotationDetail::addComment()
{
    const QString text = textNewComment->toPlainText();
    // The button's conditions are checked again because Ctrl+Return comes here without passing
    // through the button.
    if (!annotation_ || !annotation_->isActive() || text.isEmpty() || effectiveVersion() < 0)
        return;
    // The comment joins the annotation first, and the call is given the address of that entry
    // together with its annotation.
    Kesv::AnnotationComment& comment = annotation_->addComment(effectiveVersion(), text);
    // True keeps the typed text in the editor while the call runs; annotationApiFinished clears it
    // on success and restores it on an error.
    sendAnnotationCall<KesvEndpoint::AnnotationCommentCreate>({&comment, annotation_}, true);
}

// Gets the keys that the focused child did not accept, which Qt hands up to the parent. The
// modifiers must be exactly Ctrl, so Ctrl+Shift+Return sends nothing.
void WidgetKesvAnnotationDetail::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_Return && event->modifiers() == Qt::ControlModifier
        && !textNewComment->toPlainText().isEmpty())
        addComment();
}

void WidgetKesvAnnotationDetail::inactivate()
{
    // The version goes along with the call, so a negative one stops it here, as updateControls
    // does for the button.
    if (annotation_ && annotation_->isActive() && effectiveVersion() >= 0)
        sendAnnotationCall<KesvEndpoint::AnnotationInactivate>({annotation_, effectiveVersion()}, false);
}

void WidgetKesvAnnotationDetail::reactivate()
{
    if (annotation_ && !annotation_->isActive())
        sendAnnotationCall<KesvEndpoint::AnnotationReactivate>({annotation_}, false);
}

// Marking and unmarking use the same endpoint; only the read time that the prepare step sets on
// the proxy differs.
void WidgetKesvAnnotationDetail::mark()
{
    if (!annotation_)
        return;
    sendAnnotationCall<KesvEndpoint::AnnotationMark>(
        {annotation_}, false, [](KesvAnnotationMarkProxy& call) { call.setReadAtFromAnnotation(); });
}

void WidgetKesvAnnotationDetail::unmark()
{
    if (!annotation_)
        return;
    // A read time one second before the creation is earlier than any comment, so the test in
    // updateControls yields unread. Created at 12:00:00, the annotation is sent as read at
    // 11:59:59.
    const QDateTime beforeItWasMade = annotation_->createdAt().addSecs(-1);
    sendAnnotationCall<KesvEndpoint::AnnotationMark>(
        {annotation_}, false, [beforeItWasMade](KesvAnnotationMarkProxy& call) { call.setReadAt(beforeItWasMade); });
}

void WidgetKesvAnnotationDetail::reload()
{
    if (annotation_)
        sendAnnotationCall<KesvEndpoint::ResourceFetch>({annotation_}, false);
}

void WidgetKesvAnnotationDetail::annotationApiFinished(KesvApiError* error)
{
    // This is a public slot and may run without a matching sendAnnotationCall, so the count is
    // held at zero rather than going negative.
    if (runningCalls_ > 0)
        --runningCalls_;
    // Taken before the editor is cleared. It holds text after a submission; the other commands
    // have already emptied the editor when they were sent.
    const QString kept = textNewComment->toPlainText();
    model->clear();
    textNewComment->clear();
    if (error) {
        error->showApiError(false);
        textNewComment->setPlainText(kept);
    } else if (annotation_) {
        // Listeners are told while the list is still empty; the rows follow from the annotation
        // afterwards.
        emit annotationChanged(annotation_);
        rebuildComments();
    }
    // Needed after success and failure alike, since sending the call had turned all the controls
    // off.
    updateControls();
}

int WidgetKesvAnnotationDetail::chosenComment() const
{
    if (!annotation_)
        return -1;
    bool ok = false;
    // With no current row the data is an invalid variant, toInt clears ok and the result is -1.
    // The range check also rejects an index that no longer fits the annotation's list.
    const int index = listView->currentIndex().data(detailCommentIndexRole).toInt(&ok);
    return ok && index >= 0 && index < annotation_->comments().size() ? index : -1;
}

// An index of 0 or more requires an annotation, which chosenComment guarantees. With three
// comments, index 2 can never be removed, while 0 and 1 depend on who is asking.
bool WidgetKesvAnnotationDetail::canRemoveComment(int index) const
{
    // The annotation's first comment, the last of the list, stays.
    if (index < 0 || index == annotation_->comments().size() - 1)
        return false;
    const Kesv::AuthUser& user = Kesv::authUser();
    // The owner may delete any comment; others only their own.
    return (user.isLoggedIn() && user.id() == annotation_->comments()[index].authorId())
        || (artwork_ && artwork_->hasPermission(Kesv::PermissionRole::owner));
}

// Any answer other than OK counts as a refusal. The text id is an account-text number, which
// callers take from DetailText.
bool WidgetKesvAnnotationDetail::confirmDeletion(int textId)
{
    const AppContext& context = AppContext::instance();
    QMessageBox box(QMessageBox::Warning, QString(), context.accountText(textId), QMessageBox::Ok | QMessageBox::Cancel,
                    this);
    box.setInformativeText(detailGalleryText(DetailGalleryText::removeQuestion) + QLatin1Char('\n')
                           + detailGalleryText(DetailGalleryText::cannotBeUndone));
    return runCloudBox(box) == QMessageBox::Ok;
}

void WidgetKesvAnnotationDetail::removeComment()
{
    // The menu entry is disabled by the same test, but it is repeated here because the slot is
    // public and can be reached without the menu.
    const int index = chosenComment();
    if (!canRemoveComment(index))
        return;
    if (!confirmDeletion(int(DetailText::deleteComment)))
        return;
    // The comment is read when the call is sent, before the reply replaces the comment list.
    sendAnnotationCall<KesvEndpoint::AnnotationCommentDelete>({&annotation_->comments()[index], annotation_}, false);
}

void WidgetKesvAnnotationDetail::removeThis()
{
    if (!annotation_ || annotation_->isActive())
        return;
    if (!confirmDeletion(int(DetailText::deleteAnnotation)))
        return;
    KesvResourceDeleteProxy proxy(annotation_);
    // This call blocks behind a progress dialog instead of using sendAnnotationCall, so
    // runningCalls_ stays unchanged and annotationApiFinished is not involved. A result other than
    // 1 leaves the panel as it is.
    if (proxy.runProxyWithDialog(detailGalleryText(DetailGalleryText::deleting)) != 1)
        return;
    Kesv::Annotation* deleted = annotation_;
    // Emitted while the panel still refers to the annotation, so a listener can compare it with
    // annotation(). The clearing that follows does not read the deleted annotation.
    emit annotationDeleted(deleted);
    setAnnotation(nullptr, nullptr, -1);
}

// Copies the comment's plain text from the annotation, without the HTML, author or date shown in
// the row.
void WidgetKesvAnnotationDetail::commentToClipbord()
{
    const int index = chosenComment();
    if (index >= 0)
        QGuiApplication::clipboard()->setText(annotation_->comments()[index].comment(), QClipboard::Clipboard);
}

void WidgetKesvAnnotationDetail::openVersion()
{
    const int index = chosenComment();
    // The version is the one the chosen comment was made on, not the panel's own version number.
    if (openVersionEnabled_ && index >= 0)
        emit openVersionRequested(annotation_, annotation_->comments()[index].versionNumber());
}

void WidgetKesvAnnotationDetail::showCommentContextMenu(const QPoint& pos)
{
    // The menu acts on the current row; pos only decides where it opens. Without a current comment
    // no menu appears.
    const int index = chosenComment();
    if (index < 0)
        return;
    QMenu menu(tr("Context Menu"), this);
    menu.addAction(detailText(DetailText::deleteComment), this, &WidgetKesvAnnotationDetail::removeComment)
        ->setEnabled(canRemoveComment(index));
    menu.addAction(detailText(DetailText::copyComment), this, &WidgetKesvAnnotationDetail::commentToClipbord);
    if (openVersionEnabled_)
        menu.addAction(detailText(DetailText::showCommentTime), this, &WidgetKesvAnnotationDetail::openVersion);
    // Blocks until the menu closes. The chosen slot looks up the current comment again instead of
    // receiving the index found here.
    menu.exec(listView->mapToGlobal(pos));
}

void WidgetKesvAnnotationDetail::updateWidgetNewComment()
{
    // The limit is applied before the button's check, so the button reflects the text that
    // remains.
    keepPlainTextWithin(*textNewComment, detailCommentLimit);
    buttonAddComment->setEnabled(!textNewComment->toPlainText().isEmpty());
}

#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>

#include "ui/dialogs/dialog_setting_restorable.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QIntValidator;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class QSpinBox;
class QVBoxLayout;
class QToolButton;
class IHostCanvases;
class IHostSettings;
class QImage;
template <class Record>
class KesvResult;
class KesvTextRenderProxy;
struct TTextDialogValues;
class WidgetChild;
class WidgetTextColor;

namespace tolv {
class CFontFamilyBase;
class CMangaDocument;
class CMangaLayer;
class CTextEngineBase;
struct TTextStyle;
} // namespace tolv

// The modal editor of a text: lines, font, size and unit, spacing, alignment, the font flags,
// columns, colours, edge and turn. While it is open it writes its style into the current canvas's
// active text layer (or the active text object of a vector layer) once the user has paused for a
// second. Callers fill it with clearText or setTextStyle, run exec and take getTextStyle.
class DialogText : public DialogSettingRestorableBase {
    Q_OBJECT

public:
    // host: the window of the canvases, whose current canvas the dialog writes into and whose settings keep
    // its choices; mainWindow: the window at whose lower corner it first opens. Without a host nothing is
    // previewed or kept, without a main window the dialog opens where Qt places it.
    DialogText(IHostCanvases* canvases, IHostSettings* settings, const QWidget* mainWindow, QWidget* parent = nullptr);
    ~DialogText() override;

    // The dialog built last and still alive; colour swatches tell it about colour changes.
    static DialogText* current();

    void clearText();
    void setTextStyle(const tolv::TTextStyle& style);
    void getTextStyle(tolv::TTextStyle& style) const;
    bool hasText() const;
    tolv::CTextEngineBase* textEngine() const { return engine_; }
    // Fills the font list with the engine's families, the recent ones on top, and picks a font.
    void setTextEngine(tolv::CTextEngineBase* engine);
    // Chooses the list entry for the name, or the engine's default family with the replaced-font
    // notice when the engine does not know it.
    void selectFont(const QString& name);
    void updateFontPreview(int index);
    // The largest size the size field takes in the current unit and engine.
    int maxCharSize() const;
    // Edge only needs an edge and the cloud renderer.
    bool isEdgeOnlyAvailable() const;
    // The next timer tick previews, without waiting for the pause.
    void requestImmediatePreview();
    // One tick of the preview timer: previews once a change waits and the pause since it has passed.
    void previewTick();
    QSize sizeHint() const override;

    // Milliseconds of quiet after the last change before the canvas is rendered again.
    static constexpr int64_t previewPauseMsec = 1000;
    static constexpr int previewTimerMsec = 100;
    static constexpr int historySize = 10;
    static constexpr int historyCopies = 3;

    // Settings keys of the options file.
    static constexpr const char* useCloudKey = "textDialog/useCloudText";
    static constexpr const char* historyKey = "textDialog/useHistory%1";
    static constexpr const char* fontIndexKey = "textDialog/fontIndex";
    static constexpr const char* replacementAlertKey = "notDisplayNextTime/TextReplacementAlertDialog";
    static constexpr const char* replacementAlertIdKey = "notDisplayNextTimeStrKesvMiscIdx/TextReplacementAlertDialog";

    // Presets: the style without its text, and whether the service rendered it.
    void restoreSettings(const QString& fileName) override;
    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;
    QString defaultPresetTitle() const override;
    QString defaultPresetNote() const override;
    void addIndexFields(QJsonObject& entry) const override;
    void applyIndexFields(const QJsonObject& entry, QStandardItem& item) override;
    bool restoresLastSettings() const override { return false; }

    static constexpr const char* useCloudFontField = "useCloudFont";
    static constexpr int useCloudFontRole = Qt::UserRole + 6;

    // The service's render of the preview that has not come back yet, or null.
    KesvTextRenderProxy* renderRequest() const { return renderRequest_; }

signals:
    // At the end of every handled render reply.
    void renderFinished();

public slots:
    void accept() override;
    void OnChanged();
    // Takes the service's picture into the active text layer.
    void onTextRendered(KesvResult<QImage>& result);

private slots:
    void onFontActivated(int index);
    void onCharSize();
    void onSizeMinus();
    void onSizePlus();
    void onCharSpacing(int);
    void onLineSpacing(int);
    void onBoldItalicStrike();
    void onUseCloud();
    void onOpenDetailPage();
    void onSpinEdgePxChanged();
    void onSliderRotChanged();
    void onLineEditRotChanged();
    void onButtonEdgeOnlyToggled();
    void onButtonSwapColorToggled();

protected:
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Handed in when the dialog is made; neither is owned.
    IHostCanvases* canvases_;
    IHostSettings* settings_;
    const QWidget* mainWindow_;
    // The rows from top to bottom: the font (its notice, the cloud choice, name and size), the spacing and
    // style, the colours, edge and turn; then the text and the buttons.
    void buildControls();
    void buildFontRows(QVBoxLayout& rows);
    void buildStyleRows(QVBoxLayout& rows);
    void buildColourRows(QVBoxLayout& rows);
    void connectControls();
    void setSizeText(const QString& text);
    double sizeValue() const;
    // What the style controls show.
    TTextDialogValues controlValues() const;
    bool isPixelUnit() const;
    // Writes the style into the canvas's active text layer or text object, when there is one.
    void previewOnCanvas();
    // Asks the service for the layer's text unless a request is still out.
    void sendRenderRequest(WidgetChild& canvas);
    void abortRenderRequest();
    void rememberControls();
    void readFontHistory();
    void writeFontHistory();
    // The service's samples on the cloud fonts' entries, cut from its preview sheet, which is brought
    // down when it changed or went missing.
    void makeFontPreviews();
    bool confirmReplacedFont();
    // The local engine in place of the service's when the service could not give its fonts; the
    // check box shows the engine in use.
    void fallBackWhenTheCloudCannotAnswer();

    int timerId_ = 0;
    int64_t lastChange_ = 0;
    bool dirty_ = false;

    QGroupBox* noticeGroup_ = nullptr;
    QLabel* noticeName_ = nullptr;
    QToolButton* detailButton_ = nullptr;
    QCheckBox* useCloud_ = nullptr;
    QLabel* fontPreview_ = nullptr;
    QComboBox* fontList_ = nullptr;
    QComboBox* sizeField_ = nullptr;
    QIntValidator* sizeValidator_ = nullptr;
    QToolButton* sizeMinus_ = nullptr;
    QToolButton* sizePlus_ = nullptr;
    QComboBox* unit_ = nullptr;
    QCheckBox* antiAlias_ = nullptr;
    QSpinBox* charSpacing_ = nullptr;
    QSpinBox* lineSpacing_ = nullptr;
    QComboBox* align_ = nullptr;
    QCheckBox* bold_ = nullptr;
    QCheckBox* italic_ = nullptr;
    QCheckBox* strikeOut_ = nullptr;
    QCheckBox* vertical_ = nullptr;
    WidgetTextColor* textColor_ = nullptr;
    QToolButton* edgeOnly_ = nullptr;
    QToolButton* swapColors_ = nullptr;
    QSpinBox* edgeWidth_ = nullptr;
    WidgetTextColor* edgeColor_ = nullptr;
    QCheckBox* edgeRound_ = nullptr;
    QLineEdit* rotationEdit_ = nullptr;
    QSlider* rotation_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;

    tolv::CTextEngineBase* engine_ = nullptr;
    QList<QString> fontHistory_;
    QMap<QString, tolv::CFontFamilyBase*> fontMap_;
    QString currentFontName_;
    bool lastCloudState_ = false;
    // The cloud choice was set aside by the program (no service, or its fonts failed), not by the
    // user: the stored choice stays as it was.
    bool cloudSetAside_ = false;
    bool fontReplaced_ = false;
    KesvTextRenderProxy* renderRequest_ = nullptr;
};

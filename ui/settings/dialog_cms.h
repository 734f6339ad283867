#pragma once

#include <functional>

#include "ui/dialogs/dialog_placement.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace tolv {
class CColorManagement;
struct TColorProfileList;
} // namespace tolv

// View > Color Management Settings: every control acts on the document's colour management at once,
// so the canvas shows the effect while the dialog is open. The opener keeps a backup to put back on
// Cancel.
class DialogCMS : public DialogPlacedBase {
    Q_OBJECT

public:
    // The profile lists are those found at start-up; the state is the current canvas's (none: the
    // controls act on nothing).
    DialogCMS(const tolv::TColorProfileList& profiles, tolv::CColorManagement* state, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void loadFrom(tolv::CColorManagement& state);

    // Redraws the canvas and the colour views after a change.
    std::function<void()> refresh;
    // Shows the folder of the user's own profiles.
    std::function<void()> openProfileFolder;

    QCheckBox* activate = nullptr;
    QCheckBox* softProof = nullptr;
    QLabel* rgbName = nullptr;
    QComboBox* rgbBox = nullptr;
    QLabel* cmykName = nullptr;
    QComboBox* cmykBox = nullptr;
    QLabel* monitorName = nullptr;
    QCheckBox* useMonitor = nullptr;
    QPushButton* folderButton = nullptr;
    QComboBox* intentBox = nullptr;
    QCheckBox* blackPoint = nullptr;

    static void resetMemory();

public slots:
    void onEnabled(bool on);
    void onProof(bool on);
    void onComboRGB(int index);
    void onComboCMYK(int index);
    void onCheckMonitor(bool on);
    void onICCFolder(bool checked);
    void onComboIntent(int index);
    void onBlackPoint(bool on);
    void showEvent(QShowEvent* event) override;

private:
    void refreshDisplay();
    void updateProofEnabled();
    // Index 0 is the bracketed prompt, 1 empties the slot, 2 on take list entry index - 2.
    void chooseProfile(int slot, int index, const std::vector<std::u16string>& paths);

    const tolv::TColorProfileList& profiles_;
    tolv::CColorManagement* state_;
};

// Whether the two states differ in what the dialog edits: the flags, the intent and the chosen
// monitor, CMYK and RGB profiles.
bool cmsSettingsDiffer(const tolv::CColorManagement& a, const tolv::CColorManagement& b);

#pragma once

#include <QDialog>

class QCheckBox;

// "Merge All Layers": whether the merged layers' composite joins the layers that took no part
// ("Preserve Unmerged Layers", on at every opening), whether text layers stay out of it, and whether
// the document's background colour is flattened in. The last can only be chosen for a background
// that is not transparent; the command says which before the dialog shows.
class DialogLayerMerge : public QDialog {
    Q_OBJECT

public:
    explicit DialogLayerMerge(QWidget* parent = nullptr);
    // The window the first opening centres on; null leaves the dialog where it opens.
    void setMainWindow(const QWidget* window) { mainWindow_ = window; }

    void setBackgroundOpaque(bool opaque);
    bool preservesUnmergedLayers() const;
    bool excludesTextLayers() const;
    bool flattensBackground() const;

    // No stored position; for tests.
    static void resetMemory();

    QCheckBox* preserveBox = nullptr;
    QCheckBox* excludeTextBox = nullptr;
    QCheckBox* backgroundBox = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool backgroundOpaque_ = false;
    const QWidget* mainWindow_ = nullptr;
};

#include "ui/settings/settings_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

void addSettingsRow(QVBoxLayout& rows, const QString& caption, QWidget* control)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption), settingsCaptionStretch);
    row->addWidget(control, settingsControlStretch);
    rows.addLayout(row);
}

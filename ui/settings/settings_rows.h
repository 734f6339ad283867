#pragma once

class QString;
class QVBoxLayout;
class QWidget;

// How the option rows of the settings dialogs share their width: the caption one part, the control two.
inline constexpr int settingsCaptionStretch = 10;
inline constexpr int settingsControlStretch = 20;

// A caption and its control side by side, added at the end of rows.
void addSettingsRow(QVBoxLayout& rows, const QString& caption, QWidget* control);

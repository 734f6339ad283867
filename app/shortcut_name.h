#pragma once

#include <QString>

// A menu text as the shortcut table and its editor show it: the last "(&X)" group removed (only when the
// text's last ")" closes it right after its one character; a bare "&" stays), then the last "..." wherever
// it stands. Blanks are kept, so " Edit(&E)" shows as " Edit" and "Tone Curve (&T)..." as "Tone Curve ".
QString shortcutNameWithoutMnemonic(const QString& text);

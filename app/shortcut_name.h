#pragma once

#include <QString>

// A menu text without its mnemonic, as the shortcut editor shows it: the last "(&X)" group removed
// (only when the text's last ")" closes it right after its one character), and then the other
// markers resolved: "&&" becomes "&", a single "&" goes. A text without such a group comes back
// unchanged, a bare "&" included.
QString stripMnemonic(const QString& text);
// A menu text as the shortcut table shows it: stripMnemonic, then the last "..." removed wherever
// it stands. Blanks are kept, so " Edit(&E)" shows as " Edit" and "Tone Curve (&T)..." as "Tone Curve ".
QString shortcutNameWithoutMnemonic(const QString& text);

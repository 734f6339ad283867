#pragma once

class QPlainTextEdit;

// Cuts the box's text back to its first limit characters (UTF-16 units), leaving the cursor at the
// end; a text within the limit is left alone. Setting the text calls the box's change handlers once
// more, which then find nothing to cut.
void keepPlainTextWithin(QPlainTextEdit& edit, int limit);

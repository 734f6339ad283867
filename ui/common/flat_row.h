#pragma once

class QHBoxLayout;
class QWidget;

// A named row widget under parent with a named, margin-free horizontal layout, for tool and navigation
// rows whose buttons sit edge to edge with the form around them. Returns the layout; its parentWidget()
// is the row.
QHBoxLayout* flatRow(QWidget* parent, const char* rowName, const char* layoutName);

#pragma once

#include <QString>

class LanguageContext;

// The navigator tool bar's button tips (zoom, rotation and flip of the view), by id.
QString StrNaviPanel(const LanguageContext& context, int id);

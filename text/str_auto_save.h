#pragma once

#include <QString>

class LanguageContext;

// The timed backup's texts: the overlay shown while a backup is written and the recovery question after an
// abnormal end, by id.
QString StrAutoSave(const LanguageContext& context, int id);

#pragma once

#include <QString>

class LanguageContext;

// The cloud gallery texts: the cloud artwork browser, its paging, filters, columns and context actions, the
// delete, update and publish messages, the save-to-cloud and cloud form labels, the sort and view choices
// of the cloud lists, and the names of the stock materials of the default material list, by id. The stock
// material names are empty in every language but Japanese and Russian. Placeholders are left to the caller.
QString StrKesvArtwork(const LanguageContext& context, int id);

#pragma once

#include <QString>

class LanguageContext;

// The artwork information and version texts: the cloud image information labels, an image's version list,
// the sizes of a comic page kept in the cloud, and the progress, permission and error texts of opening a
// cloud image, saving a new version and the background upload, by id. Placeholders are left to the caller.
QString StrKesvImage(const LanguageContext& context, int id);

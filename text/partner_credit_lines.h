#pragma once

#include <QStringList>

// The credit lines of a publishing partner's titles, one per title with its rights holders, in a fixed
// order, each through Qt's translation lookup.
QStringList partnerCreditLines();

#pragma once

#include <QString>

#include "app/app_context.h"

// The text of a named catalog id: Id is an enum of one catalog's ids and Catalog that catalog's accessor,
// so a file names its texts once and looks them up as
// `constexpr auto wagaraText = catalogText<&AppContext::miscText, EWagaraText>;`.
template <QString (AppContext::*Catalog)(int) const, class Id>
QString catalogText(Id id)
{
    return (AppContext::instance().*Catalog)(int(id));
}

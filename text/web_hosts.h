#pragma once

#include <string_view>

// The hosts of the maker's web pages, reached over https. Catalog texts that carry an address (the product
// site per language, the terms-of-use link of the sign-up form) hold these hosts written out; the text
// tests keep them equal, and callers that build an address themselves take the host from here.
inline constexpr std::string_view productSiteHost = "redud.kestrova.example";
// The service's own pages: terms of use and privacy policy.
inline constexpr std::string_view serviceWebHost = "www.kestrova.example";

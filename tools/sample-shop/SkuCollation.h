#pragma once

#include <string>
#include <string_view>

namespace norvan::sampleshop {

// The form under which the shop's database collation compares two SKUs: A-Z in lower case, and
// Persian (U+06F0-U+06F9) and Arabic-Indic (U+0660-U+0669) digits as ASCII digits. Every other
// character stays as it is, so the Arabic Yeh (U+064A) and the Persian Yeh (U+06CC) differ.
std::string skuCollationKey(std::string_view sku);

}  // namespace norvan::sampleshop

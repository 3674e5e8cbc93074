#pragma once

#include <ctime>
#include <string>

namespace goniec {

/// The date-time of RFC 5322 section 3.3 for a local time and its `tm_gmtoff`, in any locale.
std::string formatujDate(const std::tm& czas);

/// The mail date of this moment in the local zone; `innaAwaria` if the clock gives no date.
std::string biezacaData();

} // namespace goniec

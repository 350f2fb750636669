#pragma once

// Noon of a day in the local time zone, as the usage state's dates are
// local ones: far enough from midnight that no offset moves the date.

#include <chrono>
#include <ctime>

namespace tralvo::test_support {

inline std::chrono::system_clock::time_point local_noon(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

}  // namespace tralvo::test_support

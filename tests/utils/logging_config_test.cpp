/*
 * The tests here call the logging functions directly, without setup_logging. They fix the exact
 * text of a log line, the way a requested name becomes a logger name below "tralvo", and what a
 * LogCapture records while it exists.
 */
#include "tralvo/utils/logging_config.hpp"

#include <ctime>
#include <string>

#include <gtest/gtest.h>

namespace tralvo::utils {
namespace {

TEST(LogLine, ExactFormatWithPaddedLevel) {
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 0;
    tm.tm_mday = 5;
    tm.tm_hour = 9;
    tm.tm_min = 7;
    // Lets mktime work out whether daylight saving applies, so that the local time reads back as
    // 09:07 in any zone.
    tm.tm_isdst = -1;
    const std::time_t when = std::mktime(&tm);
    const std::string stamp = "2026-01-05 09:07:00";
    struct Case {
        LogLevel level;
        const char* field;
    };
    // Names are padded to seven characters. CRITICAL has eight and is neither cut nor padded.
    const Case cases[] = {{LogLevel::debug, "DEBUG  "},
                          {LogLevel::info, "INFO   "},
                          {LogLevel::warning, "WARNING"},
                          {LogLevel::error, "ERROR  "},
                          {LogLevel::critical, "CRITICAL"}};
    for (const auto& c : cases) {
        EXPECT_EQ(format_log_line(when, c.level, "tralvo.app", "Menjalankan aplikasi Tralvo"),
                  stamp + " | " + c.field + " | tralvo.app | Menjalankan aplikasi Tralvo\n");
    }
}

TEST(GetLogger, NamesBelowThePackageLogger) {
    struct Case {
        const char* asked;
        const char* name;
    };
    // Only the exact, case-sensitive name "tralvo" or a name below it stays as it is; "tralvox"
    // merely shares its first letters and gets the prefix.
    const Case cases[] = {
        {"app", "tralvo.app"},
        {"tralvo", "tralvo"},
        {"tralvo.infrastructure.repositories.json_project_repository",
         "tralvo.infrastructure.repositories.json_project_repository"},
        {"tralvox", "tralvo.tralvox"},
        {"Tralvo.app", "tralvo.Tralvo.app"},
        {"TRALVO", "tralvo.TRALVO"},
        {"", "tralvo."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(get_logger(c.asked).name(), c.name) << c.asked;
    // Both spellings must reach the same object, not two loggers with equal names.
    EXPECT_EQ(&get_logger("app"), &get_logger("tralvo.app"));
}

TEST(LogCaptureTest, SeesLinesThatPassTheThreshold) {
    LogCapture capture;
    get_logger("capture").warning("tercatat {}", 1);
    get_logger("capture").debug("tidak");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].logger, "tralvo.capture");
    EXPECT_TRUE(capture.contains("tercatat 1"));
}

}  // namespace
}  // namespace tralvo::utils

#pragma once

// The fixed values of the application. Nothing reads them from a file or the
// environment, and nothing changes them while the program runs.

#include <string_view>
#include <utility>

namespace tralvo::config {

namespace detail {

// Joins string literals at compile time, so the service addresses below are
// built from one base address without a runtime step.
template <std::size_t N>
struct FixedText {
    char data[N + 1]{};
    constexpr std::string_view view() const { return {data, N}; }
};

template <std::size_t A, std::size_t B>
constexpr FixedText<A + B> join(std::string_view a, std::string_view b) {
    FixedText<A + B> out;
    for (std::size_t i = 0; i < A; ++i)
        out.data[i] = a[i];
    for (std::size_t i = 0; i < B; ++i)
        out.data[A + i] = b[i];
    return out;
}

}  // namespace detail

inline constexpr std::string_view APP_NAME = "Tralvo";
inline constexpr std::string_view APP_VERSION = "1.0.0";
inline constexpr std::string_view APP_AUTHOR = "Delmoran";
inline constexpr std::string_view APP_DESCRIPTION =
    "Analisis SWOT kuantitatif: skor IFAS/EFAS, posisi kuadran, dan matriks strategi.";
inline constexpr std::string_view APP_ID_PREFIX = "TR";

inline constexpr int SIDEBAR_WIDTH = 200;
inline constexpr int SIDEBAR_COLLAPSED_WIDTH = 56;
// (width, height) in screen pixels.
inline constexpr std::pair<int, int> WINDOW_MIN_SIZE{1040, 700};
inline constexpr std::pair<int, int> WINDOW_DEFAULT_SIZE{1100, 720};

inline constexpr std::string_view CONTACT_EMAIL = "halo@delmoran.example";
inline constexpr std::string_view SUPPORT_URL = "https://delmoran.example/dukung";

inline constexpr std::string_view LICENSE_NAME = "MIT";
inline constexpr std::string_view LICENSE_TEXT = R"LIC(MIT License

Copyright (c) 2026 Delmoran

Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in all
copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
SOFTWARE.)LIC";

// The donation reminder is counted on at most this many starts.
inline constexpr int DONATION_NAG_LIMIT = 2;

// The maker's web service for updates and usage statistics; no final slash.
inline constexpr std::string_view APP_BASE_URL = "https://delmoran.example/tralvo";

namespace detail {
inline constexpr std::string_view kUpdatePath = "/update.json";
inline constexpr std::string_view kUsagePath = "/counter.php";
inline constexpr auto kUpdateUrl =
    join<APP_BASE_URL.size(), kUpdatePath.size()>(APP_BASE_URL, kUpdatePath);
inline constexpr auto kUsageUrl =
    join<APP_BASE_URL.size(), kUsagePath.size()>(APP_BASE_URL, kUsagePath);
}  // namespace detail

inline constexpr std::string_view UPDATE_URL = detail::kUpdateUrl.view();
inline constexpr std::string_view USAGE_URL = detail::kUsageUrl.view();

// Name of the working folder under Documents and of the application data
// folder.
inline constexpr std::string_view APP_CONFIG_DIR = APP_NAME;

}  // namespace tralvo::config

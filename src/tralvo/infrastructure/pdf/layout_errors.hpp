#pragma once

// What the user is told when the report cannot be laid out.

#include <string_view>

namespace tralvo::infrastructure::pdf {

inline constexpr std::string_view kTallRowError =
    "Laporan PDF gagal dibuat: baris tabel terlalu tinggi untuk satu halaman";

inline constexpr std::string_view kTallElementError =
    "Laporan PDF gagal dibuat: elemen terlalu tinggi untuk satu halaman";

}  // namespace tralvo::infrastructure::pdf

#pragma once

// Glyph widths of the standard fonts, as libharu reports them. Layout
// measures through these, so every canvas wraps text the same way.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "tralvo/infrastructure/pdf/font.hpp"

namespace tralvo::infrastructure::pdf {

class FontMetrics {
  public:
    // The widths of all four fonts, read once from a private libharu
    // document. Throws AppError when libharu fails.
    static const FontMetrics& standard();

    // Advance of one byte, in thousandths of the font size.
    int units(Font font, unsigned char code) const noexcept {
        return units_[static_cast<std::size_t>(font)][code];
    }
    int units(Font font, std::string_view bytes) const noexcept;

    // Width in points.
    double width(const TextRun& run) const noexcept;
    double width(std::span<const TextRun> runs) const noexcept;

  private:
    FontMetrics();

    std::array<std::array<std::uint16_t, 256>, kFontCount> units_{};
};

}  // namespace tralvo::infrastructure::pdf

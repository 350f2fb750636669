#include "tralvo/infrastructure/pdf/font_metrics.hpp"

#include "tralvo/infrastructure/pdf/haru_doc.hpp"

namespace tralvo::infrastructure::pdf {

const FontMetrics& FontMetrics::standard() {
    static const FontMetrics instance;
    return instance;
}

// Base-14 widths are whole units without kerning, so the advance of a text is
// the sum of its bytes' advances: one table per font gives exactly what
// HPDF_Font_TextWidth gives for a whole text.
FontMetrics::FontMetrics() {
    HaruDoc doc;
    for (int f = 0; f < kFontCount; ++f) {
        const HPDF_Font font = doc.font(static_cast<Font>(f));
        for (int code = 0; code < 256; ++code) {
            const auto byte = static_cast<HPDF_BYTE>(code);
            const HPDF_TextWidth measured = HPDF_Font_TextWidth(font, &byte, 1);
            units_[f][code] = static_cast<std::uint16_t>(measured.width);
        }
        doc.check();
    }
}

int FontMetrics::units(Font font, std::string_view bytes) const noexcept {
    int total = 0;
    for (const char c : bytes)
        total += units(font, static_cast<unsigned char>(c));
    return total;
}

double FontMetrics::width(const TextRun& run) const noexcept {
    return units(run.font, run.bytes) * run.size / 1000.0;
}

double FontMetrics::width(std::span<const TextRun> runs) const noexcept {
    double total = 0.0;
    for (const auto& run : runs)
        total += width(run);
    return total;
}

}  // namespace tralvo::infrastructure::pdf

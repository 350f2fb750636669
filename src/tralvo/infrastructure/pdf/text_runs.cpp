/*
 * Turns UTF-8 text into runs of single-byte characters for the PDF fonts, and runs back into
 * UTF-8. Encoding goes one code point at a time, first to a font and byte, then onto the run list,
 * so "aΣb" gives three runs: text font, Symbol, text font. Decoding needs each run's font, since
 * byte 0x53 is Σ in Symbol but "S" in a text font.
 */
#include "tralvo/infrastructure/pdf/text_runs.hpp"

#include <stdexcept>

#include "tralvo/infrastructure/pdf/cp1252.hpp"
#include "tralvo/text/utf8.hpp"
#include "tralvo/utils/logging_config.hpp"

namespace tralvo::infrastructure::pdf {
namespace {

constexpr char32_t kSigma = 0x03A3;
constexpr char32_t kMinus = 0x2212;
constexpr unsigned char kSymbolSigma = 0x53;
constexpr unsigned char kSymbolMinus = 0x2D;

utils::Logger& logger() {
    static utils::Logger& instance = utils::get_logger("tralvo.infrastructure.pdf.text_runs");
    return instance;
}

}  // namespace

Glyph encode_glyph(char32_t c, Font font) {
    if (c == kSigma) return {Font::symbol, kSymbolSigma};
    if (c == kMinus) return {Font::symbol, kSymbolMinus};
    if (const auto byte = to_cp1252(c)) return {font, *byte};
    logger().debug("Karakter U+{:04X} tidak ada pada fon standar PDF; ditulis sebagai '?'",
                   static_cast<std::uint32_t>(c));
    return {font, '?'};
}

// Sizes are compared exactly, so even a tiny difference starts a new run.
void append_glyph(std::vector<TextRun>& runs, Glyph glyph, double size) {
    if (runs.empty() || runs.back().font != glyph.font || runs.back().size != size) {
        runs.push_back(TextRun{glyph.font, size, {}});
    }
    runs.back().bytes.push_back(static_cast<char>(glyph.code));
}

std::vector<TextRun> encode_text(std::string_view text, Font font, double size) {
    if (font == Font::symbol) throw std::invalid_argument("Symbol is not a text font");
    std::vector<TextRun> runs;
    std::size_t pos = 0;
    bool valid = true;
    while (pos < text.size()) {
        // The call moves pos past what it read, which is what ends the loop.
        append_glyph(runs, encode_glyph(tralvo::text::next_code_point(text, pos, valid), font),
                     size);
    }
    return runs;
}

// A character that was replaced by "?" comes back as "?", since the run keeps no trace of the
// original.
std::string decode_runs(const std::vector<TextRun>& runs) {
    std::string out;
    for (const auto& run : runs) {
        for (const char ch : run.bytes) {
            const auto byte = static_cast<unsigned char>(ch);
            // Stays U+FFFD for a Symbol byte other than the two that encode_glyph writes.
            char32_t c = 0xFFFD;
            if (run.font != Font::symbol) {
                c = from_cp1252(byte);
            } else if (byte == kSymbolSigma) {
                c = kSigma;
            } else if (byte == kSymbolMinus) {
                c = kMinus;
            }
            tralvo::text::append_utf8(out, c);
        }
    }
    return out;
}

}  // namespace tralvo::infrastructure::pdf

/*
 * Turns a result into the strings that the matrix page shows, without touching a widget.
 * position_texts() fills the whole card, while main_strategy_text() also serves alone for the
 * page's header note.
 */
#include "tralvo/presentation/views/matrix/position_texts.hpp"

#include <fmt/format.h>

#include "tralvo/domain/enums.hpp"

namespace tralvo::presentation {
namespace {

constexpr std::string_view kSeparator = "   \u00b7   ";

}  // namespace

std::string main_strategy_text(std::string_view strategy) {
    return "Strategi utama: " + std::string(strategy);
}

std::string quadrant_advice(std::string_view quadrant) {
    try {
        // A failed code lookup is the one error turned into an empty text; other exceptions go on
        // to the caller.
        return std::string(domain::strategy_advice(domain::from_code<domain::Quadrant>(quadrant)));
    } catch (const domain::EnumLookupError&) {
        return {};
    }
}

PositionTexts position_texts(const application::SwotResultDTO& result) {
    // The initialisers must keep the member order of PositionTexts to compile. A tiny negative
    // value keeps its sign after rounding: -0.0004 reads "-0.000".
    return {
        .chip = main_strategy_text(result.strategy),
        .quadrant = result.quadrant_label,
        .coords = fmt::format("X = {:.3f}{}Y = {:.3f}", result.x, kSeparator, result.y),
        .ifas = fmt::format("{:.2f}", result.ifas),
        .efas = fmt::format("{:.2f}", result.efas),
        .x = fmt::format("{:.3f}", result.x),
        .y = fmt::format("{:.3f}", result.y),
        .totals =
            fmt::format("\u03a3S = {:.3f}{}\u03a3W = {:.3f}\n\u03a3O = {:.3f}{}\u03a3T = {:.3f}",
                        result.total_strength, kSeparator, result.total_weakness,
                        result.total_opportunity, kSeparator, result.total_threat),
        .advice = quadrant_advice(result.quadrant),
    };
}

}  // namespace tralvo::presentation

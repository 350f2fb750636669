#pragma once

// The texts of the matrix page's position card, as plain data: what the
// card shows before any result, and what it shows for a result.
//
//   card->show(position_texts(*service.result()));
//
// Numbers are fixed-point with a decimal point, correctly rounded, with a
// leading "-" when negative: two decimals for IFAS and EFAS, three for X, Y
// and the category totals. Parts of a line are joined by three blanks, a
// middle dot and three blanks.

#include <string>
#include <string_view>

#include "tralvo/application/dto.hpp"

namespace tralvo::presentation {

struct PositionTexts {
    std::string chip = "Strategi utama: \u2014";  // the main strategy cell
    std::string quadrant = "\u2014";              // the quadrant's label
    std::string coords{};                         // "X = 0.667   ·   Y = 0.583"
    std::string ifas = "\u2014";
    std::string efas = "\u2014";
    std::string x = "\u2014";
    std::string y = "\u2014";
    std::string totals{};  // ΣS and ΣW, a line break, ΣO and ΣT
    std::string advice{};  // the quadrant's advice sentence

    bool operator==(const PositionTexts&) const = default;
};

// The card's texts for `result`. A quadrant code that names no quadrant
// gives an empty advice.
PositionTexts position_texts(const application::SwotResultDTO& result);

// "Strategi utama: " and the cell code: the chip and the page's header note.
std::string main_strategy_text(std::string_view strategy);

// The advice sentence of the quadrant with that code ("I" to "IV"); "" for
// any other code.
std::string quadrant_advice(std::string_view quadrant);

}  // namespace tralvo::presentation

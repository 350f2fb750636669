#pragma once

// PositionCard: the card "Posisi Strategi" at the top of the matrix page's
// right column. Its heading carries the main-strategy chip; below it stand
// the quadrant in large type, the X and Y line, four boxes (IFAS, EFAS, X,
// Y), the category totals and the quadrant's advice. It starts with the
// texts of PositionTexts{}; show() replaces them all and lets the card grow
// to fit them.

#include <string>

#include "tralvo/presentation/views/matrix/position_texts.hpp"
#include "tralvo/presentation/widgets/rounded_card.hpp"

namespace tralvo::presentation {

class PositionCard : public RoundedCard {
  public:
    PositionCard(const std::string& parent, Theme& theme);

    void show(const PositionTexts& texts);

    const std::string& heading() const noexcept { return heading_; }
    const std::string& chip() const noexcept { return chip_; }
    const std::string& quadrant_label() const noexcept { return quadrant_; }
    const std::string& coords_label() const noexcept { return coords_; }
    // The value labels of the four boxes.
    const std::string& ifas_box() const noexcept { return ifas_; }
    const std::string& efas_box() const noexcept { return efas_; }
    const std::string& x_box() const noexcept { return x_; }
    const std::string& y_box() const noexcept { return y_; }
    const std::string& totals_label() const noexcept { return totals_; }
    const std::string& advice_label() const noexcept { return advice_; }

  private:
    // One box in column `column` of `row`: a ringed frame holding the muted
    // title over the value; returns the value label.
    std::string metric_box(const std::string& row, const std::string& title, int column);

    const Palette& colors_;
    std::string heading_;
    std::string chip_;
    std::string quadrant_;
    std::string coords_;
    std::string ifas_;
    std::string efas_;
    std::string x_;
    std::string y_;
    std::string totals_;
    std::string advice_;
};

}  // namespace tralvo::presentation

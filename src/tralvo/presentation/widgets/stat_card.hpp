#pragma once

// StatCard: a RoundedCard that shows one key figure: an accent dot, a muted
// title, the figure in large bold type of the accent colour, and a small
// muted hint under it. The figure reads "—" until the first set_value.
// The title and the hint wrap at 200 pixels, or at the width they are given
// when the card is narrower than that, so that no text is cut off. The
// figure is 30-point bold wherever it fits; in a card too narrow for it, it
// takes the largest smaller size that shows it whole.

#include <array>
#include <memory>
#include <string>

#include "tralvo/presentation/widgets/rounded_card.hpp"

namespace tralvo::presentation {

class StatCard : public RoundedCard {
  public:
    // `accent`: "#rrggbb", the colour of the dot and the figure.
    StatCard(const std::string& parent, Theme& theme, const std::string& title,
             const std::string& accent);

    // Shows `value` (formatted by the caller) and `hint`, and lets the card
    // grow to fit them.
    void set_value(const std::string& value, const std::string& hint = {});

    const std::string& icon() const noexcept { return icon_; }
    const std::string& title_label() const noexcept { return title_; }
    const std::string& value_label() const noexcept { return value_; }
    const std::string& hint_label() const noexcept { return hint_; }

  protected:
    void build() override;

  private:
    // Wraps `label`'s text within its width (at most kWrap pixels).
    void fit_wrap(const std::string& label);
    // Sets the figure's size to the largest, up to 30 points, whose text
    // fits the label's width.
    void fit_figure();

    std::string icon_;
    std::string title_;
    std::string value_;
    std::string hint_;
    int figure_size_;
};

// A page's row of four stat cards: a themed frame under `parent`, not yet
// placed, with the cards in four columns of equal width, 8 pixels apart.
// Their accents are the palette's primary, accent_sky, accent_green and
// accent_amber, left to right.
struct StatCardRow {
    std::string frame;
    std::array<std::shared_ptr<StatCard>, 4> cards;
};
StatCardRow stat_card_row(const std::string& parent, Theme& theme,
                          const std::array<std::string, 4>& titles);

}  // namespace tralvo::presentation

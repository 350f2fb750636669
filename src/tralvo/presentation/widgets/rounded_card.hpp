#pragma once

// RoundedCard: a content card drawn on a Tk canvas (soft shadow, thin
// border, rounded face) with the frame `body` laid over its face. Callers
// fill `body` like any frame. The card redraws whenever the canvas or `body`
// changes size, and grows in height (never shrinks) until `body` fits with
// `padding` on every side. After changing what `body` holds, call
// request_redraw() so that the card grows to the new content even when no
// window changes size. The caller places the card; it only ever sets its
// own height.

#include <optional>
#include <string>

#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/timer.hpp"
#include "tralvo/presentation/tk/widget.hpp"

namespace tralvo::presentation {

struct RoundedCardOptions {
    int padding = 18;                 // inset of `body` from every edge, in pixels
    int radius = CARD_RADIUS;         // corner radius of every drawn shape
    std::optional<std::string> bg{};  // face colour; the palette's "surface" when none
    bool shadow = true;               // draw the shadow layers
};

class RoundedCard : public tk::Widget {
  public:
    RoundedCard(const std::string& parent, Theme& theme, RoundedCardOptions options = {});

    // The frame to fill.
    const std::string& body() const noexcept { return body_; }

    // A new label in `body`, coloured to match the card; the caller places it.
    std::string label(const std::string& text, int size = 10, bool bold = false,
                      bool muted = false);

    // Schedules one redraw once Tk is idle; calls before it runs share it.
    void request_redraw();

    // `color` laid with opacity `alpha` (0 to 1) over the page background.
    std::string rgba(const std::string& color, double alpha) const;

  protected:
    void build() override;

  private:
    void redraw();
    void round_rect(int x1, int y1, int x2, int y2, int r, const std::string& fill,
                    const std::string& tag);

    Theme& theme_;
    std::string body_;
    std::string window_;  // the canvas item that holds body
    int padding_;
    int radius_;
    std::string bg_;
    std::string border_;
    bool shadow_;
    std::string shadow_color_ = "#000000";
    std::string canvas_bg_;
    tk::Timer redraw_timer_;
};

// `color` laid with opacity `alpha` over `base`, both "#rrggbb"; each channel
// is rounded half to even. Throws std::invalid_argument for any other form.
std::string blend_color(const std::string& color, double alpha, const std::string& base);

}  // namespace tralvo::presentation

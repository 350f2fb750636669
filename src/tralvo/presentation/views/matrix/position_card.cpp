/*
 * Lays out the position card once, in the constructor, and afterwards changes nothing but the text
 * of its labels. The constructor keeps the widget path of each label that changes, and show()
 * writes one PositionTexts into those paths. No number is formatted here: the strings arrive ready
 * from position_texts(), or as the defaults when there is no project.
 */
#include "tralvo/presentation/views/matrix/position_card.hpp"

#include "tralvo/presentation/builders.hpp"

namespace tralvo::presentation {
namespace {

// The totals and the advice wrap at this width; without it a long advice sentence would stay on
// one line and ask for a card wide enough to hold it.
constexpr int kNoteWrap = 320;

}  // namespace

// The base class is constructed first, which is why body() can be used below. The palette is held
// by reference and not owned, so it must outlive the card.
PositionCard::PositionCard(const std::string& parent, Theme& theme)
    : RoundedCard(parent, theme, {.padding = 14}), colors_(theme.colors()) {
    const Palette& c = colors_;
    // The defaults are also what MatrixView::refresh() shows without a project, so a new card and
    // an emptied one read the same.
    const PositionTexts initial;

    // Heading and chip get a frame of their own so that they can share a line, packed to opposite
    // sides, while the rest of the body is stacked downwards.
    const std::string head = frame(body(), {.bg = c.surface});
    pack(head, {.fill = Fill::X});
    heading_ = presentation::label(head, {.text = "Posisi Strategi",
                                          .bg = c.surface,
                                          .fg = c.text,
                                          .size = 11,
                                          .font_style = FontStyle::Bold,
                                          .anchor = Anchor::W});
    pack(heading_, {.side = Side::Left});
    chip_ = presentation::label(head, {.text = initial.chip,
                                       .bg = c.surface_alt,
                                       .fg = c.text,
                                       .size = 9,
                                       .font_style = FontStyle::Bold,
                                       .padx = 8,
                                       .pady = 3});
    pack(chip_, {.side = Side::Right});

    quadrant_ = presentation::label(body(), {.text = initial.quadrant,
                                             .bg = c.surface,
                                             .fg = c.text,
                                             .size = 16,
                                             .font_style = FontStyle::Bold,
                                             .anchor = Anchor::W});
    pack(quadrant_, {.fill = Fill::X, .pady = {6, 0}});
    coords_ = presentation::label(body(),
                                  {.bg = c.surface, .fg = c.muted, .size = 9, .anchor = Anchor::W});
    pack(coords_, {.fill = Fill::X, .pady = {4, 0}});

    const std::string metrics = frame(body(), {.bg = c.surface});
    // The uniform group keeps the four boxes equally wide, so a longer value such as "-1.250" does
    // not widen its box at the cost of the others.
    for (int column = 0; column < 4; ++column)
        configure_column(metrics, column, {.weight = 1, .uniform = "matrix-stat"});
    pack(metrics, {.fill = Fill::X, .pady = {8, 0}});
    ifas_ = metric_box(metrics, "IFAS", 0);
    efas_ = metric_box(metrics, "EFAS", 1);
    x_ = metric_box(metrics, "X", 2);
    y_ = metric_box(metrics, "Y", 3);

    // Both notes share these options. The left justification is needed besides the anchor: the
    // anchor places the text as a block, while Tk would centre the lines within it, and the totals
    // have two lines.
    const LabelOptions note{.bg = c.surface,
                            .fg = c.muted,
                            .size = 8,
                            .anchor = Anchor::W,
                            .justify = Justify::Left,
                            .wraplength = kNoteWrap};
    totals_ = presentation::label(body(), note);
    pack(totals_, {.fill = Fill::X, .pady = {8, 0}});
    advice_ = presentation::label(body(), note);
    pack(advice_, {.fill = Fill::X, .pady = {4, 0}});
}

std::string PositionCard::metric_box(const std::string& row, const std::string& title, int column) {
    const Palette& c = colors_;
    const std::string box =
        frame(row, {.bg = c.surface_alt, .ring = c.border, .padx = 6, .pady = 5});
    // The gap stands to the left of each box except the first, giving pads of 0, 4, 4 and 4, so
    // the row ends flush with the card's other labels on both sides.
    grid(box, {.row = 0,
               .column = column,
               .sticky = Sticky::EW,
               .padx = column == 0 ? Pad{0, 0} : Pad{4, 0}});
    pack(presentation::label(
             box,
             {.text = title, .bg = c.surface_alt, .fg = c.muted, .size = 8, .anchor = Anchor::W}),
         {.anchor = Anchor::W});
    // This dash repeats the default of the matching PositionTexts members; change them together,
    // or a new card will differ from an emptied one.
    const std::string value = presentation::label(box, {.text = "\u2014",
                                                        .bg = c.surface_alt,
                                                        .fg = c.text,
                                                        .size = 11,
                                                        .font_style = FontStyle::Bold,
                                                        .anchor = Anchor::W});
    pack(value, {.anchor = Anchor::W});
    // The value label's path is the only one handed back, since the title and the frame do not
    // change after this.
    return value;
}

// Each text is written even when it is empty, so an advice or a totals line from an earlier result
// cannot linger.
void PositionCard::show(const PositionTexts& texts) {
    set_text(chip_, texts.chip);
    set_text(quadrant_, texts.quadrant);
    set_text(coords_, texts.coords);
    set_text(ifas_, texts.ifas);
    set_text(efas_, texts.efas);
    set_text(x_, texts.x);
    set_text(y_, texts.y);
    set_text(totals_, texts.totals);
    set_text(advice_, texts.advice);
    // Asked for once all the texts are in place, because an advice that wraps onto more lines
    // changes the height the card needs.
    request_redraw();
}

}  // namespace tralvo::presentation

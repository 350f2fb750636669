/*
 * Draws the widgets that message dialogs have in common and offers the ready-made information,
 * error and yes/no dialogs on top of them. The drawing code knows nothing of answer types: it
 * reports a click as a button index, which MessageDialog turns into that button's value. The entry
 * points all go through MessageDialog<bool>::open, which blocks until the window is gone.
 */
#include "tralvo/presentation/dialogs/message_dialog.hpp"

#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/tk/tk.hpp"

namespace tralvo::presentation {

// Info leaves the switch for the final return, so that a value outside the enumerators also gets a
// usable look. Info and Question share the primary colour and differ only in their glyph.
MessageLook message_look(MessageKind kind, const Palette& colors) {
    switch (kind) {
        case MessageKind::Warning:
            return {"warning", colors.warning};
        case MessageKind::Error:
            return {"error", colors.danger};
        case MessageKind::Question:
            return {"question", colors.primary};
        case MessageKind::Info:
            break;
    }
    return {"info", colors.primary};
}

// Makes only the empty window; the derived class's build() calls build_parts later. The theme is
// held by reference and must outlive the dialog.
MessageDialogBase::MessageDialogBase(const std::string& parent, Theme& theme, MessageKind kind,
                                     std::string title, std::string message)
    : tk::Widget(tk::new_path(parent)),
      parent_(parent),
      theme_(theme),
      kind_(kind),
      title_(std::move(title)),
      message_(std::move(message)) {
    make_dialog_window(path(), parent_, title_, theme_.colors().bg);
}

void MessageDialogBase::build_parts(const std::vector<ButtonFace>& faces,
                                    const std::function<void(std::size_t)>& on_button) {
    const Palette& c = theme_.colors();
    const MessageLook look = message_look(kind_, c);
    const std::string glyph_char = glyph(look.glyph, path());
    const std::string& bg = c.bg;

    const std::string body = frame(path(), {.bg = bg});
    pack(body, {.padx = 30, .pady = 24});

    // Without a glyph the line is left out and glyph_ stays empty, so the title moves to the top.
    if (!glyph_char.empty()) {
        glyph_ = label(body, {.text = glyph_char,
                              .bg = bg,
                              .fg = look.accent,
                              .size = 30,
                              .family = icon_font(path()).value_or(FONT_UI)});
        pack(*glyph_);
    }

    title_label_ = label(
        body, {.text = title_, .bg = bg, .fg = c.text, .size = 13, .font_style = FontStyle::Bold});
    pack(title_label_, {.pady = {4, 0}});

    separator_ = frame(body, {.bg = c.border, .height = 1});
    pack(separator_, {.fill = Fill::X, .pady = 14});

    message_label_ = label(body, {.text = message_,
                                  .bg = bg,
                                  .fg = c.muted,
                                  .anchor = Anchor::W,
                                  .justify = Justify::Left,
                                  .wraplength = MESSAGE_WRAP});
    pack(message_label_, {.fill = Fill::X});

    const std::string row = frame(body, {.bg = bg});
    pack(row, {.pady = {20, 0}});

    for (std::size_t i = 0; i < faces.size(); ++i) {
        // on_button is captured by copy, because the reference may be to a temporary of the
        // caller, while the buttons call it long after this function has returned.
        auto button = tk::create<IconButton>(
            row, theme_, [on_button, i] { on_button(i); },
            IconButtonOptions{.text = faces[i].label, .kind = faces[i].kind});
        // The gap goes before each button but the first: two buttons get left paddings of 0 and
        // 10, so the row has no stray margin at its edge.
        pack(button->path(), {.side = Side::Left, .padx = {i == 0 ? 0 : 10, 0}});
        buttons_.push_back(std::move(button));
    }
    // Placement comes last because it measures the window, whose size depends on the message's
    // wrapped height and the buttons.
    place_dialog(path(), parent_);
}

namespace {

// The button, Return and Escape all answer true, so the answer carries no information and is
// dropped. The default value is still needed, since without it Return would be left unbound.
void show_message(const std::string& parent, Theme& theme, MessageKind kind,
                  const std::string& title, const std::string& message,
                  const std::string& ok_text) {
    MessageDialog<bool>::open(parent, theme, kind, title, message,
                              {{ok_text, ButtonKind::Primary, true}},
                              {.default_value = true, .on_escape = true});
}

}  // namespace

void show_info(const std::string& parent, Theme& theme, const std::string& title,
               const std::string& message, const std::string& ok_text) {
    show_message(parent, theme, MessageKind::Info, title, message, ok_text);
}

void show_error(const std::string& parent, Theme& theme, const std::string& title,
                const std::string& message, const std::string& ok_text) {
    show_message(parent, theme, MessageKind::Error, title, message, ok_text);
}

bool ask_confirm(const std::string& parent, Theme& theme, const std::string& title,
                 const std::string& message, const ConfirmOptions& options) {
    // The danger option changes only the look of the yes button, not what the keys answer.
    const ButtonKind yes_kind = options.danger ? ButtonKind::Danger : ButtonKind::Primary;
    const std::optional<bool> answer = MessageDialog<bool>::open(
        parent, theme, MessageKind::Question, title, message,
        {{options.no_text, ButtonKind::Default, false}, {options.yes_text, yes_kind, true}},
        {.default_value = true, .on_escape = false});
    // The result starts as the escape value, so a dialog that dies with its parent already holds
    // false; value_or gives the same answer for an empty result.
    return answer.value_or(false);
}

}  // namespace tralvo::presentation

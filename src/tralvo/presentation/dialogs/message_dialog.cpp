#include "tralvo/presentation/dialogs/message_dialog.hpp"

#include <array>

#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"

namespace tralvo::presentation {
namespace {

struct KindRow {
    std::string_view kind;
    MessageKind look;
};

constexpr std::array<KindRow, 4> kKinds{{
    {"info", {"info", "primary"}},
    {"warning", {"warning", "warning"}},
    {"error", {"error", "danger"}},
    {"question", {"question", "primary"}},
}};

}  // namespace

const MessageKind& message_kind(std::string_view kind) {
    for (const KindRow& row : kKinds)
        if (row.kind == kind) return row.look;
    return kKinds.front().look;
}

namespace detail {

void build_message(const std::string& dialog, Theme& theme, std::string_view kind,
                   const std::string& title, const std::string& message,
                   const std::vector<ButtonFace>& buttons,
                   const std::function<void(std::size_t)>& on_button) {
    const Palette& c = theme.colors();
    const MessageKind& look = message_kind(kind);
    const std::string glyph_char = glyph(look.glyph, dialog);
    const std::string& accent = c.at(look.accent);
    const std::string& bg = c.at("bg");

    const std::string body = tk::new_path(dialog);
    tk::call("frame", body, "-bg", bg);
    tk::call("pack", body, "-padx", 30, "-pady", 24);

    if (!glyph_char.empty()) {
        const std::string line = tk::new_path(body);
        tk::call("label", line, "-text", glyph_char, "-bg", bg, "-fg", accent, "-font",
                 tk::Font{icon_font(dialog).value_or(FONT_UI), 30});
        tk::call("pack", line);
    }

    const std::string heading = tk::new_path(body);
    tk::call("label", heading, "-text", title, "-bg", bg, "-fg", c.at("text"), "-font",
             tk::Font{FONT_UI, 13, "bold"});
    tk::call("pack", heading, "-pady", tk::List{4, 0});

    const std::string separator = tk::new_path(body);
    tk::call("frame", separator, "-height", 1, "-bg", c.at("border"));
    tk::call("pack", separator, "-fill", "x", "-pady", 14);

    const std::string text = tk::new_path(body);
    tk::call("label", text, "-text", message, "-bg", bg, "-fg", c.at("muted"), "-font",
             tk::Font{FONT_UI, 10}, "-justify", "left", "-anchor", "w", "-wraplength",
             MESSAGE_WRAP);
    tk::call("pack", text, "-fill", "x");

    const std::string row = tk::new_path(body);
    tk::call("frame", row, "-bg", bg);
    tk::call("pack", row, "-pady", tk::List{20, 0});

    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto button = tk::create<IconButton>(
            row, theme, [on_button, i] { on_button(i); },
            IconButtonOptions{.text = buttons[i].label, .kind = buttons[i].style});
        tk::call("pack", button->path(), "-side", "left", "-padx", tk::List{i == 0 ? 0 : 10, 0});
    }
}

}  // namespace detail

namespace {

void show_message(const std::string& parent, Theme& theme, const char* kind,
                  const std::string& title, const std::string& message,
                  const std::string& ok_text) {
    MessageDialog<bool>::open(parent, theme, kind, title, message, {{ok_text, "primary", true}},
                              {.default_value = true, .on_escape = true});
}

}  // namespace

void show_info(const std::string& parent, Theme& theme, const std::string& title,
               const std::string& message, const std::string& ok_text) {
    show_message(parent, theme, "info", title, message, ok_text);
}

void show_error(const std::string& parent, Theme& theme, const std::string& title,
                const std::string& message, const std::string& ok_text) {
    show_message(parent, theme, "error", title, message, ok_text);
}

bool ask_confirm(const std::string& parent, Theme& theme, const std::string& title,
                 const std::string& message, const ConfirmOptions& options) {
    const std::optional<bool> answer =
        MessageDialog<bool>::open(parent, theme, "question", title, message,
                                  {{options.no_text, "default", false},
                                   {options.yes_text, options.danger ? "danger" : "primary", true}},
                                  {.default_value = true, .on_escape = false});
    return answer.value_or(false);
}

}  // namespace tralvo::presentation

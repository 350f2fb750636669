#pragma once

// The themed message and confirmation dialogs: a large glyph in the kind's
// accent colour, a bold title, a thin separator, the message and a row of
// buttons.
//
// All three entry points are modal: they wait in a nested event loop until
// the dialog window is gone, while timers and other handlers keep running.
// A dialog is a Tk child of its parent, so it dies with it; it then answers
// as Escape would (ask_confirm: false). After the wait, re-check whatever
// the caller holds weakly before touching it.
//
//   if (!ask_confirm(path(), theme, "Hapus faktor", question, {.danger = true})) return;
//   show_error(path(), theme, "Gagal menyimpan", error.what());

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tralvo/presentation/dialogs/dialog_window.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/modal.hpp"
#include "tralvo/presentation/tk/paths.hpp"
#include "tralvo/presentation/tk/widget.hpp"

namespace tralvo::presentation {

// The wrap length of the message text, in pixels.
inline constexpr int MESSAGE_WRAP = 380;

// The glyph name and the accent's palette key of a dialog kind: "info",
// "warning", "error" or "question"; any other kind looks like "info".
struct MessageKind {
    std::string_view glyph;
    std::string_view accent;
};
const MessageKind& message_kind(std::string_view kind);

// One button: its caption, its button kind ("primary", "danger", "default",
// ...) and what the dialog answers when it is clicked.
template <class Value>
struct DialogButton {
    std::string label;
    std::string style;
    Value value;
};

template <class Value>
struct MessageOptions {
    std::optional<Value> default_value{};  // what Return answers; none leaves Return unbound
    std::optional<Value> on_escape{};      // what Escape and the close request answer
};

namespace detail {

struct ButtonFace {
    std::string label;
    std::string style;
};

// Fills the message dialog `dialog`: glyph line (when the kind's glyph
// exists), title, separator, message and the buttons, whose clicks call
// `on_button` with the button's index.
void build_message(const std::string& dialog, Theme& theme, std::string_view kind,
                   const std::string& title, const std::string& message,
                   const std::vector<ButtonFace>& buttons,
                   const std::function<void(std::size_t)>& on_button);

}  // namespace detail

// A modal message dialog answering a value of type Value. The constructor
// builds, places and shows the dialog and takes the input grab, but does
// not wait; open() does both and returns the answer. Make it with
// tk::create<MessageDialog<Value>>(...) or open().
template <class Value>
class MessageDialog : public tk::Widget {
  public:
    using Button = DialogButton<Value>;

    MessageDialog(const std::string& parent, Theme& theme, std::string kind, std::string title,
                  std::string message, std::vector<Button> buttons,
                  MessageOptions<Value> options = {})
        : tk::Widget(tk::new_path(parent)),
          parent_(parent),
          theme_(theme),
          kind_(std::move(kind)),
          title_(std::move(title)),
          message_(std::move(message)),
          buttons_(std::move(buttons)),
          result_(options.on_escape),
          default_(std::move(options.default_value)),
          on_escape_(std::move(options.on_escape)) {
        make_dialog_window(path(), parent_, title_, theme_.colors().at("bg"));
    }

    // Shows the dialog, waits until its window is destroyed and returns its
    // answer: a button's value, the default after Return, and the escape
    // value after Escape, the close request or the parent's destruction.
    static std::optional<Value> open(const std::string& parent, Theme& theme, std::string kind,
                                     std::string title, std::string message,
                                     std::vector<Button> buttons,
                                     MessageOptions<Value> options = {}) {
        auto dialog =
            tk::create<MessageDialog>(parent, theme, std::move(kind), std::move(title),
                                      std::move(message), std::move(buttons), std::move(options));
        tk::wait_window(dialog->path());
        return dialog->result();
    }

    // The answer so far: the escape value until a choice was made.
    const std::optional<Value>& result() const noexcept { return result_; }

  private:
    void build() override {
        std::vector<detail::ButtonFace> faces;
        for (const Button& button : buttons_)
            faces.push_back({button.label, button.style});
        detail::build_message(
            path(), theme_, kind_, title_, message_, faces,
            this->guarded([this](std::size_t index) { choose(buttons_.at(index).value); }));
        place_dialog(path(), parent_);
        // The keys first, so that a dialog whose grab fails can still be closed.
        std::function<void()> on_return;
        if (default_) on_return = this->guarded([this] { choose(default_); });
        bind_dialog_keys(path(), this->guarded([this] { choose(on_escape_); }), on_return);
        tk::grab_modal(path());
    }

    // Every way of ending the dialog: keep the answer, then close.
    void choose(std::optional<Value> value) {
        result_ = std::move(value);
        destroy();
    }

    std::string parent_;
    Theme& theme_;
    std::string kind_;
    std::string title_;
    std::string message_;
    std::vector<Button> buttons_;
    std::optional<Value> result_;
    std::optional<Value> default_;
    std::optional<Value> on_escape_;
};

struct ConfirmOptions {
    std::string yes_text = "Ya";
    std::string no_text = "Tidak";
    bool danger = false;  // the yes button in the danger kind
};

// An information dialog with one button ("OK" unless given).
void show_info(const std::string& parent, Theme& theme, const std::string& title,
               const std::string& message, const std::string& ok_text = "OK");
// The same with the error glyph and the danger accent.
void show_error(const std::string& parent, Theme& theme, const std::string& title,
                const std::string& message, const std::string& ok_text = "OK");
// A question with the no button on the left and the yes button on the right.
// True after yes or Return; false after no, Escape, the close request or the
// parent's destruction.
bool ask_confirm(const std::string& parent, Theme& theme, const std::string& title,
                 const std::string& message, const ConfirmOptions& options = {});

}  // namespace tralvo::presentation

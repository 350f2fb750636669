#pragma once

// The themed message and confirmation dialogs: a large glyph in the kind's
// accent colour, a bold title, a thin separator, the message and a row of
// buttons.
//
// All three entry points are modal: they wait in a nested event loop until
// the dialog window is gone, while timers and other handlers keep running.
// A dialog is a Tk child of its parent, so it dies with it; it then answers
// as Escape would (ask_confirm: false). After the wait, re-check whatever
// the caller holds weakly before touching it. Pages open them through their
// Dialogs (page_dialogs.hpp), so that tests can answer them.
//
//   if (!ask_confirm(path(), theme, "Hapus faktor", question, {.danger = true})) return;
//   show_error(path(), theme, "Gagal menyimpan", error.what());
//
// Tests reach a shown dialog's parts by name:
//
//   auto dialog = tk::widget_at<MessageDialogBase>(path);
//   option(dialog->message_label(), "-text");  click(dialog->buttons().back()->path());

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
#include "tralvo/presentation/widgets/icon_button.hpp"

namespace tralvo::presentation {

// The wrap length of the message text, in pixels.
inline constexpr int MESSAGE_WRAP = 380;

enum class MessageKind { Info, Warning, Error, Question };

// The glyph name and the accent colour of a dialog kind.
struct MessageLook {
    std::string_view glyph;
    std::string accent;
};
MessageLook message_look(MessageKind kind, const Palette& colors);

// One button: its caption, its button kind and what the dialog answers when
// it is clicked.
template <class Value>
struct DialogButton {
    std::string label;
    ButtonKind kind;
    Value value;
};

template <class Value>
struct MessageOptions {
    std::optional<Value> default_value{};  // what Return answers; none leaves Return unbound
    std::optional<Value> on_escape{};      // what Escape and the close request answer
};

// What every message dialog is, whatever it answers: its window and parts.
class MessageDialogBase : public tk::Widget {
  public:
    // The glyph line, which exists only when an icon font has the kind's glyph.
    const std::optional<std::string>& glyph_label() const noexcept { return glyph_; }
    const std::string& title_label() const noexcept { return title_label_; }
    const std::string& separator() const noexcept { return separator_; }
    const std::string& message_label() const noexcept { return message_label_; }
    // The buttons, left to right.
    const std::vector<std::shared_ptr<IconButton>>& buttons() const noexcept { return buttons_; }

  protected:
    struct ButtonFace {
        std::string label;
        ButtonKind kind;
    };

    // Creates the dialog's toplevel window over `parent`.
    MessageDialogBase(const std::string& parent, Theme& theme, MessageKind kind, std::string title,
                      std::string message);

    // Fills the window: glyph line, title, separator, message and the
    // buttons, whose clicks call `on_button` with the button's index; then
    // places it over the parent.
    void build_parts(const std::vector<ButtonFace>& faces,
                     const std::function<void(std::size_t)>& on_button);

  private:
    std::string parent_;
    Theme& theme_;
    MessageKind kind_;
    std::string title_;
    std::string message_;
    std::optional<std::string> glyph_;
    std::string title_label_;
    std::string separator_;
    std::string message_label_;
    std::vector<std::shared_ptr<IconButton>> buttons_;
};

// A modal message dialog answering a value of type Value. The constructor
// makes the window; build() fills, places and shows it and takes the input
// grab, but does not wait; open() does both and returns the answer. Make it
// with tk::create<MessageDialog<Value>>(...) or open().
template <class Value>
class MessageDialog : public MessageDialogBase {
  public:
    using Button = DialogButton<Value>;

    MessageDialog(const std::string& parent, Theme& theme, MessageKind kind, std::string title,
                  std::string message, std::vector<Button> buttons,
                  MessageOptions<Value> options = {})
        : MessageDialogBase(parent, theme, kind, std::move(title), std::move(message)),
          choices_(std::move(buttons)),
          result_(options.on_escape),
          default_(std::move(options.default_value)),
          on_escape_(std::move(options.on_escape)) {}

    // Shows the dialog, waits until its window is destroyed and returns its
    // answer: a button's value, the default after Return, and the escape
    // value after Escape, the close request or the parent's destruction.
    static std::optional<Value> open(const std::string& parent, Theme& theme, MessageKind kind,
                                     std::string title, std::string message,
                                     std::vector<Button> buttons,
                                     MessageOptions<Value> options = {}) {
        auto dialog =
            tk::create<MessageDialog>(parent, theme, kind, std::move(title), std::move(message),
                                      std::move(buttons), std::move(options));
        tk::wait_window(dialog->path());
        return dialog->result();
    }

    // The answer so far: the escape value until a choice was made.
    const std::optional<Value>& result() const noexcept { return result_; }

  private:
    void build() override {
        std::vector<ButtonFace> faces;
        for (const Button& button : choices_)
            faces.push_back({button.label, button.kind});
        build_parts(faces,
                    this->guarded([this](std::size_t index) { choose(choices_.at(index).value); }));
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

    std::vector<Button> choices_;
    std::optional<Value> result_;
    std::optional<Value> default_;
    std::optional<Value> on_escape_;
};

struct ConfirmOptions {
    std::string yes_text = "Ya";
    std::string no_text = "Tidak";
    bool danger = false;  // the yes button in the danger kind

    bool operator==(const ConfirmOptions&) const = default;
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

#pragma once

// Looking into the dialogs' widget trees from tests.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tralvo/presentation/dialogs/message_dialog.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"

#include "support/gui/windows.hpp"

namespace tralvo::presentation::probe {

inline std::string option(const std::string& window, const char* name) {
    return tk::call(window, "cget", name).str();
}

// The value of one option of a window's pack or grid placement ("" when the
// window is not placed that way).
inline std::string placement(const char* manager, const std::string& window, const char* name) {
    const std::vector<std::string> info = tk::call(manager, "info", window).strings();
    for (std::size_t i = 0; i + 1 < info.size(); i += 2)
        if (info[i] == name) return info[i + 1];
    return {};
}

inline std::string font_of(const std::string& window) {
    return tk::call("font", "actual", option(window, "-font"), "-family").str() + " " +
           std::to_string(test_support::gui::requested_point_size(option(window, "-font"))) + " " +
           tk::call("font", "actual", option(window, "-font"), "-weight").str();
}

// The caption of an IconButton.
inline std::string button_text(const IconButton& button) {
    return option(*button.text_label(), "-text");
}

// The message dialog shown at `dialog`, whatever it answers.
inline std::shared_ptr<MessageDialogBase> message_dialog(const std::string& dialog) {
    auto found = tk::widget_at<MessageDialogBase>(dialog);
    if (!found) throw std::logic_error("no message dialog at " + dialog);
    return found;
}

// What a shown message dialog tells the user.
struct Shown {
    std::string title;
    std::string message;
};
inline Shown shown(const std::string& dialog) {
    return {tk::call("wm", "title", dialog).str(),
            option(message_dialog(dialog)->message_label(), "-text")};
}

inline int winfo(const char* what, const std::string& window) {
    return static_cast<int>(tk::call("winfo", what, window).to_int());
}

// A frame placed in "." at (x, y) with that size, laid out.
inline std::string placed_frame(int x, int y, int width, int height) {
    const std::string frame = tk::new_path(".");
    tk::call("frame", frame);
    tk::call("place", frame, "-x", x, "-y", y, "-width", width, "-height", height);
    tk::Runtime::current().update();
    return frame;
}

// Where the placement rule puts `dialog` over a frame made by placed_frame,
// and where its outer frame is (after the idle work that moves it).
struct Placement {
    std::pair<int, int> expected;
    std::pair<int, int> actual;
};
inline Placement placement_over(const std::string& dialog, int x, int y, int width, int height) {
    tk::Runtime::current().update();
    const std::pair<int, int> expected{
        winfo("rootx", ".") + x + (width - winfo("width", dialog)) / 2,
        winfo("rooty", ".") + y + (height - winfo("height", dialog)) / 3};
    return {expected, test_support::gui::frame_position(dialog)};
}

}  // namespace tralvo::presentation::probe

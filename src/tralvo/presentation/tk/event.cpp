/*
 * Connects Tk bindings to C++ handlers that receive an Event. bind_handler installs a command
 * whose script passes fourteen % substitutions, and Event::parse reads those words back by
 * position when Tk runs it. On X11 a wheel binding spreads over three sequences, and unbind
 * removes the same three.
 */
#include "tralvo/presentation/tk/event.hpp"

#include <charconv>

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/registry_internal.hpp"

namespace tralvo::presentation::tk {
namespace {

// The order must match the indexes in Event::parse, and kWordCount the number of fields. The
// leading space separates the first field from the command name.
constexpr std::string_view kSubstitutions = " %W %x %y %X %Y %D %w %h %K %A %s %b %d %T";
constexpr std::size_t kWordCount = 14;
constexpr std::string_view kWheel = "<MouseWheel>";
constexpr std::string_view kWheelUp = "<Button-4>";
constexpr std::string_view kWheelDown = "<Button-5>";

std::optional<std::string> text_field(const std::string& word) {
    if (word == "??") return std::nullopt;
    return word;
}

std::optional<int> int_field(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || word.empty()) return std::nullopt;
    return value;
}

bool wheel_comes_as_buttons() {
    // Tk 8.6 on X11 reports wheel turns as buttons 4 and 5.
    static const bool x11 = call("tk", "windowingsystem").str() == "x11";
    return x11;
}

void install(const std::string& tag, std::string_view sequence, Handler handler, bool add,
             const std::vector<std::string>& owners) {
    const std::string seq(sequence);
    // Replacing a binding deletes the commands installed there before; with add they stay, and the
    // "+" below makes Tk append the new line.
    if (!add) detail::clear_site(detail::SiteKind::binding, tag, seq);
    const std::string name = detail::create_command(
        owners, [handler = std::move(handler)](std::span<Tcl_Obj* const> args) {
            return handler(Event::parse(detail::words_of(args)));
        });
    try {
        call("bind", tag, seq, (add ? "+" : "") + name + std::string(kSubstitutions));
    } catch (...) {
        // Tk refused the binding, for example for a malformed sequence, so nothing would ever call
        // the new command.
        delete_command(name);
        throw;
    }
    detail::attach_site(name, detail::SiteKind::binding, tag, seq);
}

Handler with_delta(Handler handler, int delta) {
    return [handler = std::move(handler), delta](const Event& event) {
        Event turned = event;
        turned.delta = delta;
        return handler(turned);
    };
}

void remove(const std::string& tag, std::string_view sequence) {
    const std::string seq(sequence);
    detail::clear_site(detail::SiteKind::binding, tag, seq);
    // Also clears script lines that did not come from install and so have no command on record.
    call("bind", tag, seq, "");
}

}  // namespace

Event Event::parse(const Words& words) {
    Event e;
    if (words.size() < kWordCount) return e;
    e.widget = words[0];
    e.x = int_field(words[1]);
    e.y = int_field(words[2]);
    e.x_root = int_field(words[3]);
    e.y_root = int_field(words[4]);
    e.delta = int_field(words[5]);
    e.width = int_field(words[6]);
    e.height = int_field(words[7]);
    e.keysym = text_field(words[8]);
    e.character = text_field(words[9]);
    e.state = int_field(words[10]);
    e.num = int_field(words[11]);
    e.detail = text_field(words[12]);
    e.type = int_field(words[13]);
    return e;
}

void detail::bind_handler(const std::string& tag, std::string_view sequence, Handler handler,
                          bool add, const std::vector<std::string>& owners) {
    if (sequence == kWheel && wheel_comes_as_buttons()) {
        // Button 4 reports a delta of 120 and button 5 one of -120, so handlers can read the
        // wheel's direction in the same way everywhere. Both calls copy the handler; only the last
        // install may move it.
        install(tag, kWheelUp, with_delta(handler, 120), add, owners);
        install(tag, kWheelDown, with_delta(handler, -120), add, owners);
    }
    install(tag, sequence, std::move(handler), add, owners);
}

void unbind(const std::string& tag, std::string_view sequence) {
    if (sequence == kWheel && wheel_comes_as_buttons()) {
        remove(tag, kWheelUp);
        remove(tag, kWheelDown);
    }
    remove(tag, sequence);
}

void unbind_all(std::string_view sequence) {
    unbind("all", sequence);
}

}  // namespace tralvo::presentation::tk

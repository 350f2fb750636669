/*
 * Runs a widget's window operations as Tcl commands: winfo and destroy take the path as an
 * argument, while cget and configure use the path itself as the command.
 */
#include "tralvo/presentation/tk/widget.hpp"

#include <vector>

#include "tralvo/presentation/tk/call.hpp"

namespace tralvo::presentation::tk {

bool Widget::exists() const {
    return call("winfo", "exists", path_).to_bool();
}

void Widget::destroy() {
    call("destroy", path_);
}

Obj Widget::cget(std::string_view option) const {
    return call(path_, "cget", option);
}

void Widget::configure_words(std::initializer_list<Obj> words) {
    std::vector<Obj> all{path_, "configure"};
    all.insert(all.end(), words.begin(), words.end());
    call_words(all);
}

}  // namespace tralvo::presentation::tk

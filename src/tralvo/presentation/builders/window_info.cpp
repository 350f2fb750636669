/*
 * Each function is a single "winfo" query converted to a C++ type, with nothing cached, so the
 * answer describes the window at the time of the call.
 */
#include "tralvo/presentation/builders/window_info.hpp"

#include "tralvo/presentation/tk/call.hpp"

namespace tralvo::presentation {
namespace {

const char* tk_name(WindowMetric metric) noexcept {
    switch (metric) {
        case WindowMetric::Height:
            return "height";
        case WindowMetric::ReqWidth:
            return "reqwidth";
        case WindowMetric::ReqHeight:
            return "reqheight";
        case WindowMetric::RootX:
            return "rootx";
        case WindowMetric::RootY:
            return "rooty";
        case WindowMetric::ScreenWidth:
            return "screenwidth";
        case WindowMetric::ScreenHeight:
            return "screenheight";
        case WindowMetric::Width:
            break;
    }
    return "width";
}

}  // namespace

// Before a window has first been laid out, Tk reports a width and height of 1; the requested sizes
// do not wait for it to be shown on screen.
int winfo(WindowMetric metric, const std::string& window) {
    return static_cast<int>(tk::call("winfo", tk_name(metric), window).to_int());
}

// The main window "." has no parent, and Tk answers with an empty string.
std::string parent_of(const std::string& window) {
    return tk::call("winfo", "parent", window).str();
}

std::string toplevel_of(const std::string& window) {
    return tk::call("winfo", "toplevel", window).str();
}

// For a path with no window Tk answers 0 here, while the other queries treat it as an error.
bool window_exists(const std::string& window) {
    return tk::call("winfo", "exists", window).to_bool();
}

}  // namespace tralvo::presentation

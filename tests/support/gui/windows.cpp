/*
 * Creates a test frame and reads sizes, positions and fonts back by running Tk commands and
 * converting their replies. The functions keep no state, but need a running Tk runtime.
 */
#include "support/gui/windows.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "tralvo/config/settings.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/obj.hpp"
#include "tralvo/presentation/tk/paths.hpp"
#include "tralvo/presentation/tk/runtime.hpp"

namespace tralvo::test_support::gui {

namespace tk = presentation::tk;

std::string mapped_frame(const std::string& parent, int width, int height) {
    const std::string frame = tk::new_path(parent);
    tk::call("frame", frame, "-width", width, "-height", height);
    tk::call("pack", frame);
    // Packing takes effect in idle work, so without this the frame would be returned unmapped.
    tk::Runtime::current().update();
    return frame;
}

std::vector<std::string> windows_beyond_x(const std::string& window) {
    std::vector<std::string> beyond;
    std::string sizes;
    // Requested sizes are checked too, since a window not yet laid out can be small and still ask
    // for too much. A window .a requesting a width of 40000 gives ".a reqwidth 40000".
    for (const char* what : {"width", "height", "reqwidth", "reqheight"}) {
        const std::int64_t size = tk::call("winfo", what, window).to_int();
        if (size > config::kMaxWindowSide)
            sizes += std::string(" ") + what + " " + std::to_string(size);
    }
    if (!sizes.empty()) beyond.push_back(window + sizes);
    // A window comes before its descendants in the result.
    for (const std::string& child : tk::call("winfo", "children", window).strings()) {
        std::vector<std::string> below = windows_beyond_x(child);
        beyond.insert(beyond.end(), below.begin(), below.end());
    }
    return beyond;
}

std::pair<int, int> frame_position(const std::string& toplevel) {
    // WIDTHxHEIGHT+X+Y, where X and Y may be negative ("+-50+30").
    const std::string geometry = tk::call("wm", "geometry", toplevel).str();
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    // The plus signs are literal and %d reads the sign after them: "200x100+-50+30" gives x = -50
    // and y = 30.
    if (std::sscanf(geometry.c_str(), "%dx%d+%d+%d", &width, &height, &x, &y) != 4)
        throw std::runtime_error("unexpected geometry " + geometry);
    return {x, y};
}

int requested_point_size(const std::string& font) {
    const std::vector<std::string> named = tk::call("font", "names").strings();
    if (std::find(named.begin(), named.end(), font) != named.end())
        return static_cast<int>(tk::call("font", "configure", font, "-size").to_int());
    // A description is a list of family, size and styles: "{DejaVu Sans} 11 bold" gives 11. One
    // without a size makes at() throw.
    return static_cast<int>(tk::Obj(tk::Obj(font).strings().at(1)).to_int());
}

}  // namespace tralvo::test_support::gui

#include "support/gui/windows.hpp"

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/paths.hpp"
#include "tralvo/presentation/tk/runtime.hpp"

namespace tralvo::test_support::gui {

std::string mapped_frame(const std::string& parent, int width, int height) {
    namespace tk = presentation::tk;
    const std::string frame = tk::new_path(parent);
    tk::call("frame", frame, "-width", width, "-height", height);
    tk::call("pack", frame);
    tk::Runtime::current().update();
    return frame;
}

}  // namespace tralvo::test_support::gui

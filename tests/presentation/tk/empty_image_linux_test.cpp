// The empty image asks the X server for no colours: a photo's first use on a
// display allocates its colour table, one XAllocColor round trip per shade,
// counted here by standing in for Xlib's XAllocColor (Tk calls it through
// the dynamic linker, which finds this definition in the test program
// first).

#include <atomic>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"

namespace {

std::atomic<int> g_colours = 0;

}  // namespace

extern "C" int XAllocColor(void* display, unsigned long colormap, void* colour) {
    using Alloc = int (*)(void*, unsigned long, void*);
    static const auto real = reinterpret_cast<Alloc>(dlsym(RTLD_NEXT, "XAllocColor"));
    ++g_colours;
    return real(display, colormap, colour);
}

namespace tralvo::presentation::tk {
namespace {

using EmptyImageLinuxTest = test_support::gui::GuiTest;

// Labels that show `Image` (none for void), three at once, made and drawn;
// the colours asked for.
template <class Image>
int colours_of_three_labels() {
    // A colour table that no photo uses any more goes at the next idle time.
    Runtime::current().update();
    const int before = g_colours;
    {
        std::vector<std::optional<Image>> images(3);
        for (std::size_t i = 0; i < images.size(); ++i) {
            const std::string label = ".cell" + std::to_string(i);
            call("label", label, "-width", 20, "-bg", "#f5f5fa");
            if constexpr (!std::is_same_v<Image, std::monostate>) {
                images[i].emplace();
                call(label, "configure", "-image", *images[i], "-compound", "center");
            }
            call("pack", label);
        }
        Runtime::current().update();
        for (std::size_t i = 0; i < images.size(); ++i)
            call("destroy", ".cell" + std::to_string(i));
    }
    return g_colours - before;
}

struct EmptyPhoto : Photo {
    EmptyPhoto() : Photo(0, 0) {}
};

TEST_F(EmptyImageLinuxTest, AsksTheServerForNoColours) {
    const int plain = colours_of_three_labels<std::monostate>();
    EXPECT_EQ(colours_of_three_labels<EmptyImage>(), plain);
    EXPECT_GE(colours_of_three_labels<EmptyPhoto>(), plain + 32)
        << "a photo's colour table, for comparison";
}

}  // namespace
}  // namespace tralvo::presentation::tk

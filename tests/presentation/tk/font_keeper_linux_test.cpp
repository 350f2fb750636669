// Fonts stay open: classic widgets made with -font, and fonts named again
// after the widgets that used them are gone, make Tk match no font anew.
// Every match on X11 is a fontconfig sort, counted here by standing in for
// fontconfig's FcFontSort (Tk calls it through the dynamic linker, which
// finds this definition in the test program first).

#include <atomic>
#include <string>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/tk_environment.hpp"

namespace {

std::atomic<int> g_font_sorts = 0;

}  // namespace

extern "C" void* FcFontSort(void* config, void* pattern, int trim, void** charset, int* result) {
    using Sort = void* (*)(void*, void*, int, void**, int*);
    static const auto real = reinterpret_cast<Sort>(dlsym(RTLD_NEXT, "FcFontSort"));
    ++g_font_sorts;
    return real(config, pattern, trim, charset, result);
}

namespace tralvo::presentation::tk {
namespace {

namespace gui = test_support::gui;

using FontKeeperTest = gui::GuiTest;

// Font matches while `make` runs `times` times, each time making and then
// destroying its widget.
template <class Make>
int sorts_while(int times, Make make) {
    const int before = g_font_sorts;
    for (int i = 0; i < times; ++i) {
        const std::string path = ".font_probe";
        make(path);
        Runtime::current().update_idletasks();
        call("destroy", path);
    }
    return g_font_sorts - before;
}

TEST_F(FontKeeperTest, ClassicWidgetsWithTheirOwnFontOpenEachFontOnce) {
    // Sizes no other test names, so the first use opens them.
    const Font bold{"DejaVu Sans", 23, "bold"};
    EXPECT_EQ(sorts_while(20,
                          [&](const std::string& path) {
                              call("label", path, "-text", "Dasbor", "-font", bold);
                          }),
              1);
    EXPECT_EQ(sorts_while(20,
                          [&](const std::string& path) {
                              call("canvas", path);
                              call(path, "create", "text", 10, 10, "-text", "SO", "-font",
                                   Font{"DejaVu Sans", 25});
                          }),
              1);
    EXPECT_EQ(sorts_while(5,
                          [&](const std::string& path) {
                              call("label", path, "-text", "lagi", "-font", bold);
                          }),
              0)
        << "a font held before is not opened again";
}

TEST_F(FontKeeperTest, ThemedStylesNamingTheirFontsAgainOpenNothing) {
    const Font heading{"DejaVu Sans", 27, "bold"};
    const int before = g_font_sorts;
    for (int i = 0; i < 5; ++i) {
        call("ttk::style", "configure", "Probe.TLabel", "-font", heading);
        call("ttk::label", ".styled", "-text", "Hasil", "-style", "Probe.TLabel");
        call("pack", ".styled");
        Runtime::current().update();
        call("destroy", ".styled");
    }
    EXPECT_EQ(g_font_sorts - before, 1);
}

TEST_F(FontKeeperTest, ANewMainWindowOpensItsFontsAgainAndTheOldOnesAreLetGo) {
    const Font once{"DejaVu Sans", 29};
    EXPECT_EQ(sorts_while(1, [&](const std::string& path) { call("label", path, "-font", once); }),
              1);
    gui::restart_runtime([] {});
    // Tk's cache went with the old main window; holding a font of it would
    // make this use freed memory.
    EXPECT_EQ(sorts_while(3, [&](const std::string& path) { call("label", path, "-font", once); }),
              1);
}

}  // namespace
}  // namespace tralvo::presentation::tk

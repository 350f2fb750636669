// Photo images and themed styles.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"

namespace tralvo::presentation::tk {
namespace {

namespace gui = test_support::gui;

using PhotoAndStyle = gui::GuiTest;

std::filesystem::path temp_file(const std::string& name) {
    return std::filesystem::path(testing::TempDir()) / name;
}

TEST_F(PhotoAndStyle, PhotoTakesRowsOfColoursAndTransparency) {
    Photo photo(2, 2);
    // The outer list holds rows and the inner ones the pixels from left to right, while the calls
    // below take x first and then y. Pixel (0, 1) is thus the "#000000" at the start of the second
    // row. Checking (1, 0) as well would reveal swapped axes.
    photo.put(List{List{"#111827", "#86198f"}, List{"#000000", "#10b981"}});
    photo.set_transparent(0, 1);
    EXPECT_EQ(photo.width(), 2);
    EXPECT_EQ(photo.height(), 2);
    EXPECT_EQ(photo.get(0, 0), (std::array<int, 3>{0x11, 0x18, 0x27}));
    EXPECT_EQ(photo.get(1, 1), (std::array<int, 3>{0x10, 0xb9, 0x81}));
    EXPECT_TRUE(photo.transparent(0, 1));
    EXPECT_FALSE(photo.transparent(1, 0));
}

TEST_F(PhotoAndStyle, PhotoTakesRgbaBytesAndCountsThem) {
    Photo photo(2, 1);
    // There are four bytes to a pixel: red, green, blue and alpha. The second pixel, with alpha
    // 40, counts as transparent but keeps its colour.
    const std::uint8_t pixels[] = {0x11, 0x18, 0x27, 255, 0x86, 0x19, 0x8f, 40};
    photo.put_rgba(2, 1, pixels);
    EXPECT_EQ(photo.get(0, 0), (std::array<int, 3>{0x11, 0x18, 0x27}));
    EXPECT_FALSE(photo.transparent(0, 0));
    EXPECT_EQ(photo.get(1, 0), (std::array<int, 3>{0x86, 0x19, 0x8f}));
    EXPECT_TRUE(photo.transparent(1, 0));
    // A 2 by 2 picture needs 16 bytes and only 8 are given, so the call must refuse instead of
    // reading past the array. A negative width is refused as well.
    EXPECT_THROW(photo.put_rgba(2, 2, pixels), std::invalid_argument);
    EXPECT_THROW(photo.put_rgba(-1, 1, pixels), std::invalid_argument);
}

TEST_F(PhotoAndStyle, PhotoIsDeletedWithTheObject) {
    std::string name;
    {
        Photo photo(1, 1);
        // The name is copied out because it is needed after the photo has gone, to look for it in
        // Tk's list of images.
        name = photo.name();
        const std::vector<std::string> names = call("image", "names").strings();
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
    }
    const std::vector<std::string> names = call("image", "names").strings();
    EXPECT_EQ(std::find(names.begin(), names.end(), name), names.end());
}

TEST_F(PhotoAndStyle, PhotoReadsPngAndRefusesWhatTkCannotRead) {
    const auto png = temp_file("logo.png");
    {
        Photo original(3, 1);
        // The explicit Obj keeps this a list of one row. Written as a list directly inside a list,
        // it could be taken as a copy of the inner one, giving three rows instead of three
        // columns.
        original.put(List{Obj(List{"#ff0000", "#00ff00", "#0000ff"})});
        call(original, "write", png.string(), "-format", "png");
    }
    const Photo loaded = Photo::from_file(png.string());
    EXPECT_EQ(loaded.width(), 3);
    EXPECT_EQ(loaded.get(2, 0), (std::array<int, 3>{0, 0, 255}));

    const auto ico = temp_file("app.ico");
    // The length is given because the data starts with a zero byte, at which a plain literal would
    // end. The temporary stream closes at the end of the statement, so the file is complete before
    // it is read.
    std::ofstream(ico, std::ios::binary) << std::string("\0\0\1\0\1\0garbage", 12);
    try {
        (void)Photo::from_file(ico.string());
        FAIL() << "an ICO file was accepted";
    } catch (const TclError& error) {
        // A missing file would also raise a TclError, so the message is checked to make sure that
        // the format was the reason.
        EXPECT_NE(std::string(error.what()).find("couldn't recognize data in image file"),
                  std::string::npos);
    }
}

TEST_F(PhotoAndStyle, StyleConfiguresMapsAndLooksUp) {
    Style style;
    // Ttk keeps style settings per theme, so the theme is chosen before anything is configured.
    // Changing it afterwards would hide the settings made below.
    style.theme_use("clam");
    EXPECT_EQ(style.theme_in_use(), "clam");

    style.configure("Probe.TLabel",
                    {{"background", "#123456"}, {"font", Font{"DejaVu Sans", 14, "bold"}}});
    EXPECT_EQ(style.lookup("Probe.TLabel", "background"), "#123456");
    // The font comes back as a Tcl list, in which the family name is braced because it contains a
    // space.
    EXPECT_EQ(style.lookup("Probe.TLabel", "font"), "{DejaVu Sans} 14 bold");

    style.map("Probe.TButton", "background", {{"active", "#111111"}});
    style.map("Probe.TButton", "foreground", {{"!disabled pressed", "#222222"}});
    // A second map for the same option replaces the first, so only "selected" is left for the
    // foreground. The background map, set separately, must stay as it was.
    style.map("Probe.TButton", "foreground", {{"selected", "#333333"}});
    EXPECT_EQ(style.map_of("Probe.TButton", "background"),
              (std::vector<std::string>{"active", "#111111"}));
    EXPECT_EQ(style.map_of("Probe.TButton", "foreground"),
              (std::vector<std::string>{"selected", "#333333"}));
    EXPECT_EQ(style.lookup("Probe.TButton", "background", "active"), "#111111");
}

TEST_F(PhotoAndStyle, UnknownThemeIsATclError) {
    Style style;
    EXPECT_THROW(style.theme_use("no-such-theme"), TclError);
}

}  // namespace
}  // namespace tralvo::presentation::tk

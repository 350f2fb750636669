// The window icon: its sources in order, the drawn logo, RGBA photos and the
// stock icon through a fake system interface.

#include "tralvo/presentation/icons/window_icon.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/platform/os_error.hpp"
#include "tralvo/platform/platform.hpp"
#include "tralvo/presentation/icons/brand_logo.hpp"
#include "tralvo/presentation/icons/rgba_photo.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/utils/logging_config.hpp"
#include "tralvo/utils/paths.hpp"

#include "support/gui/gui_test.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

namespace fs = std::filesystem;
using Rgb = std::array<int, 3>;

// Checks the window icon from single pixels up to the finished window. brand_pixels and
// inside_rounded give the raw logo, photo_from_rgba turns such an image into a Tk photo, and
// apply_window_icon chooses between the custom file and the logo and passes the result to "wm
// iconphoto". Afterwards app_icon shows which images are kept for a window, and the log shows
// which source was given up and at what level. What a test puts at assets/app.ico in its own
// folder decides which way is taken. The colours are those expected at the sampled logo pixels.
constexpr Rgb kTile{0x11, 0x18, 0x27};
constexpr Rgb kPurple{0x86, 0x19, 0x8f};
constexpr Rgb kBlue{0x3b, 0x82, 0xf6};
constexpr Rgb kAmber{0xf5, 0x9e, 0x0b};
constexpr Rgb kGreen{0x10, 0xb9, 0x81};

// Leaves out lines of other loggers, so that the tests can count lines exactly.
std::vector<utils::LogCapture::Line> icon_lines(const utils::LogCapture& log) {
    std::vector<utils::LogCapture::Line> lines;
    for (const auto& line : log.lines()) {
        if (line.logger == "tralvo.presentation.icons") lines.push_back(line);
    }
    return lines;
}

// Named after the running test, so it may only be called while one runs: outside a test
// current_test_info() gives null. The fixture's member initialiser meets this, because the test is
// already current when its fixture is built.
fs::path test_folder() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    return fs::path(testing::TempDir()) / "tralvo-icons" / info->name();
}

// A resource folder of its own for each test, with or without assets/app.ico.
class WindowIcon : public gui::GuiTest {
  protected:
    // Removes what an aborted earlier run may have left, then creates an empty assets folder;
    // remove_all accepts a path that does not exist.
    void SetUp() override {
        GuiTest::SetUp();
        fs::remove_all(base_);
        fs::create_directories(base_ / "assets");
    }
    void TearDown() override {
        fs::remove_all(base_);
        GuiTest::TearDown();
    }

    fs::path icon_file() const { return base_ / "assets" / "app.ico"; }

    // Must stay above resources_, which is built from it: members are initialised in the order of
    // their declaration.
    const fs::path base_ = test_folder();
    const utils::ResourceBaseOverride resources_{base_};
};

// Answers like the shell with a 2 x 2 icon, or fails its first call.
class FakeStockIcon : public platform::StockIconApi {
  public:
    // Zero means success. The failure test sets 1, which comes back as "kode 1" in the log
    // message.
    std::int32_t result = 0;
    // Four bytes a pixel, blue first, top row first: 16, 32, 48, 64 is read back at (0, 0) as red
    // 48, green 32, blue 16 with alpha 64.
    std::vector<std::uint8_t> dib{16, 32, 48, 64,  1, 2, 3, 200,  //
                                  9,  8,  7,  255, 0, 0, 0, 0};
    // Hands out a handle even when the result reports failure, so the caller has to go by the
    // result and not by the handle.
    std::int32_t get_stock_icon_info(std::uint32_t, std::uint32_t,
                                     platform::IconHandle& icon) override {
        icon = 0x10;
        return result;
    }
    bool get_icon_info(platform::IconHandle, platform::IconBitmaps& bitmaps) override {
        bitmaps = {0x20, 0x30};
        return true;
    }
    void get_object(platform::BitmapHandle, platform::BitmapSize& size) override { size = {2, 2}; }
    platform::DeviceContext get_dc() override { return 0x40; }
    // Copies all of dib, so bits must have room for 16 bytes: 2 x 2 pixels of four bytes, in line
    // with the size from get_object.
    void get_di_bits(platform::DeviceContext, platform::BitmapHandle, std::uint32_t, std::uint32_t,
                     std::span<std::uint8_t> bits, const platform::DibHeader&) override {
        std::copy(dib.begin(), dib.end(), bits.begin());
    }
    // The handles are plain numbers with nothing behind them, so there is nothing to release here
    // or in the two methods below.
    void release_dc(platform::DeviceContext) override {}
    void delete_object(platform::BitmapHandle) override {}
    void destroy_icon(platform::IconHandle) override {}
};

// Makes "wm iconphoto" fail while it lives.
class RefusedIconphoto {
  public:
    RefusedIconphoto() {
        tk::call("namespace", "eval", "::tralvo_test", "");
        // The real command lives on under another name, so the proc that takes its place can still
        // reach it.
        tk::call("rename", "::wm", "::tralvo_test::wm");
        // Raises an error for "iconphoto" only. Every other subcommand goes on to the real wm with
        // its words unchanged, and uplevel runs it in the caller's scope as if it had been called
        // directly.
        tk::call("proc", "::wm", "args", R"(
            if {[lindex $args 0] eq "iconphoto"} { error "iconphoto refused" }
            uplevel 1 [list ::tralvo_test::wm {*}$args]
        )");
    }
    ~RefusedIconphoto() {
        // Renaming to an empty name deletes the proc. This has to come first, since Tcl refuses to
        // rename a command to a name that is already taken.
        tk::call("rename", "::wm", "");
        tk::call("rename", "::tralvo_test::wm", "::wm");
    }
};

struct Spot {
    int x, y;
    std::optional<Rgb> color;  // none: transparent
};

// The spots pin colours at chosen places, and the count over the whole image catches holes or
// filled corners between them. A failed ASSERT leaves only this helper; the calling test goes on.
void expect_logo(const tk::Photo& photo, int size, const std::vector<Spot>& spots,
                 int transparent_pixels) {
    ASSERT_EQ(photo.width(), size);
    ASSERT_EQ(photo.height(), size);
    for (const Spot& s : spots) {
        if (s.color) {
            EXPECT_FALSE(photo.transparent(s.x, s.y)) << size << ": " << s.x << "," << s.y;
            EXPECT_EQ(photo.get(s.x, s.y), *s.color) << size << ": " << s.x << "," << s.y;
        } else {
            EXPECT_TRUE(photo.transparent(s.x, s.y)) << size << ": " << s.x << "," << s.y;
        }
    }
    int transparent = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            transparent += photo.transparent(x, y) ? 1 : 0;
    }
    EXPECT_EQ(transparent, transparent_pixels) << size;
}

TEST_F(WindowIcon, TheLogoAt32PixelsHasItsSquaresTileAndTransparentCorners) {
    const std::optional<tk::Photo> logo = detail::build_brand_icon(32);
    ASSERT_TRUE(logo);
    std::vector<Spot> spots{
        {0, 0, std::nullopt}, {6, 0, std::nullopt}, {0, 6, std::nullopt}, {31, 25, std::nullopt},
        {0, 7, kTile},        {15, 5, kTile},       {17, 5, kTile},       {16, 16, kTile},
        {31, 24, kTile},      {5, 5, kPurple},      {14, 14, kPurple},    {18, 5, kBlue},
        {5, 18, kAmber},      {18, 18, kGreen},     {27, 27, kGreen},
    };
    // Covers the whole top edge between the corners: 6 and 25 are transparent, and the 18 pixels
    // from 7 to 24 are tile.
    for (int x = 7; x <= 24; ++x)
        spots.push_back({x, 0, kTile});
    spots.push_back({25, 0, std::nullopt});
    expect_logo(*logo, 32, spots, 64);
}

TEST_F(WindowIcon, TheLogoAt64PixelsHasItsSquaresTileAndTransparentCorners) {
    // Called without a size; expect_logo confirms that the default is 64.
    const std::optional<tk::Photo> logo = detail::build_brand_icon();
    ASSERT_TRUE(logo);
    // The spots sit on both sides of the edges. Along the top, 12 is transparent and 13 is tile,
    // mirrored by 51 and 50; in row 9 the gap between the upper squares still shows tile at 30 and
    // 34, and blue is there at 35.
    expect_logo(*logo, 64,
                {{12, 0, std::nullopt},
                 {13, 0, kTile},
                 {50, 0, kTile},
                 {51, 0, std::nullopt},
                 {30, 9, kTile},
                 {34, 9, kTile},
                 {56, 56, kTile},
                 {9, 9, kPurple},
                 {29, 29, kPurple},
                 {35, 9, kBlue},
                 {9, 35, kAmber},
                 {55, 55, kGreen}},
                192);
}

TEST(BrandLogo, LengthsAreNeverRounded) {
    // 100 * 0.14 is 14.000000000000002, so column and row 14 are still tile.
    const platform::RgbaImage image = detail::brand_pixels(100);
    const auto pixel = [&](int x, int y) {
        // Pixels are stored row by row with four bytes each: (15, 20) starts at (20 * 100 + 15) *
        // 4 = 8060. The alpha byte is not compared.
        const std::size_t i = (static_cast<std::size_t>(y) * 100 + x) * 4;
        return Rgb{image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
    };
    EXPECT_EQ(pixel(14, 20), kTile);
    EXPECT_EQ(pixel(15, 20), kPurple);
    EXPECT_EQ(pixel(20, 14), kTile);
    EXPECT_EQ(pixel(20, 15), kPurple);
    // Here the exception reaches the caller, while build_brand_icon turns the same size into an
    // empty result and a log line.
    EXPECT_THROW((void)detail::brand_pixels(0), std::invalid_argument);
}

TEST(BrandLogo, TheRoundedSquareTestCountsTheRadiusAsInside) {
    struct Case {
        int x, y;
        bool inside;
    };
    // The cases fit corner centres at 2 and 7 for size 10 and radius 2. (0, 2) is exactly 2 away
    // and inside; (0, 1) has a squared distance of 4 + 1 = 5, above 4, and is outside. (9, 7) and
    // (9, 8) repeat this at the far side.
    for (const Case& c : std::vector<Case>{{0, 2, true},
                                           {0, 1, false},
                                           {1, 1, true},
                                           {5, 5, true},
                                           {9, 7, true},
                                           {9, 8, false}}) {
        EXPECT_EQ(detail::inside_rounded(c.x, c.y, 10, 2.0), c.inside) << c.x << "," << c.y;
    }
}

TEST_F(WindowIcon, RgbaPhotosAreTransparentBelowAlpha128) {
    // Alpha only decides between shown and transparent: 128 is the first value that shows, 127 is
    // not enough. A transparent pixel still keeps its colour, as the reads below confirm.
    const platform::RgbaImage image{3, 1, {17, 24, 39, 128, 200, 100, 50, 127, 0, 0, 0, 0}};
    const tk::Photo photo = detail::photo_from_rgba(image);
    EXPECT_EQ(photo.get(0, 0), (Rgb{17, 24, 39}));
    EXPECT_FALSE(photo.transparent(0, 0));
    EXPECT_EQ(photo.get(1, 0), (Rgb{200, 100, 50}));
    EXPECT_TRUE(photo.transparent(1, 0));
    EXPECT_EQ(photo.get(2, 0), (Rgb{0, 0, 0}));
    EXPECT_TRUE(photo.transparent(2, 0));
    // A 2 x 2 image needs 16 bytes; with 4 the size and the data disagree and the call throws.
    EXPECT_THROW((void)detail::photo_from_rgba({2, 2, {0, 0, 0, 0}}), std::invalid_argument);
}

TEST_F(WindowIcon, WithoutACustomIconTheLogoIsSetAt32And64Pixels) {
    utils::LogCapture log;
    apply_window_icon(".");
    const auto icons = app_icon(".");
    ASSERT_TRUE(icons);
    ASSERT_EQ(icons->size(), 2u);
    EXPECT_EQ((*icons)[0].width(), 32);
    EXPECT_EQ((*icons)[1].width(), 64);
    // A missing custom file is a normal state, so nothing is logged about it.
    EXPECT_TRUE(icon_lines(log).empty());
}

TEST_F(WindowIcon, AReadableCustomIconIsTheOnlyImage) {
    {
        tk::Photo png(5, 3);
        // A single row of five colours, so x = 2 is the blue one checked below. The file holds PNG
        // data although its name ends in .ico; it loads all the same.
        png.put(tk::List{tk::Obj(tk::List{"#ff0000", "#00ff00", "#0000ff", "#ffffff", "#000000"})});
        tk::call(png, "write", icon_file().string(), "-format", "png");
    }
    apply_window_icon(".");
    const auto icons = app_icon(".");
    ASSERT_TRUE(icons);
    ASSERT_EQ(icons->size(), 1u);
    EXPECT_EQ((*icons)[0].width(), 5);
    EXPECT_EQ((*icons)[0].get(2, 0), (Rgb{0, 0, 255}));
}

TEST_F(WindowIcon, AnUnreadableCustomIconIsLoggedWithItsPathAndTheLogoFollows) {
    // The explicit length keeps the zero bytes; without it the string would end at the first of
    // them and be empty. The temporary stream closes at the end of the statement, so the bytes are
    // in the file before the icon is applied.
    std::ofstream(icon_file(), std::ios::binary) << std::string("\0\0\1\0\1\0garbage", 12);
    utils::LogCapture log;
    apply_window_icon(".");
    const auto lines = icon_lines(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, utils::LogLevel::warning);
    EXPECT_EQ(lines[0].message, "Gagal memuat ikon kustom: " + icon_file().string());
    ASSERT_TRUE(app_icon("."));
    EXPECT_EQ(app_icon(".")->size(), 2u);
}

TEST_F(WindowIcon, AFolderNamedLikeTheIconIsSkippedSilently) {
    // A folder at this path is not treated as an icon file, so unlike unreadable data it brings no
    // warning before the logo is used.
    fs::create_directory(icon_file());
    utils::LogCapture log;
    apply_window_icon(".");
    EXPECT_TRUE(icon_lines(log).empty());
    ASSERT_TRUE(app_icon("."));
    EXPECT_EQ(app_icon(".")->size(), 2u);
}

TEST_F(WindowIcon, ARefusedIconphotoIsLoggedAndNothingIsKept) {
    utils::LogCapture log;
    {
        // The inner scope gives the real wm back before the checks run.
        RefusedIconphoto refused;
        apply_window_icon(".");
    }
    const auto lines = icon_lines(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, utils::LogLevel::info);
    EXPECT_EQ(lines[0].message, "iconphoto tidak didukung; ikon jendela dilewati.");
    // After the refusal no images are kept for the window, so app_icon answers as if none had been
    // set.
    EXPECT_FALSE(app_icon("."));
}

TEST_F(WindowIcon, TheIconImagesGoWithTheirWindow) {
    tk::call("toplevel", ".w_icon");
    apply_window_icon(".w_icon");
    ASSERT_TRUE(app_icon(".w_icon"));
    // The name is copied now, because the images can no longer be reached through app_icon once
    // the window is gone.
    const std::string image = (*app_icon(".w_icon"))[0].name();
    tk::call("destroy", ".w_icon");
    EXPECT_FALSE(app_icon(".w_icon"));
    // "image names" lists the images Tk still holds, so this shows that the photo was really
    // deleted and not just forgotten by app_icon.
    const std::vector<std::string> images = tk::call("image", "names").strings();
    EXPECT_EQ(std::find(images.begin(), images.end(), image), images.end());
}

TEST_F(WindowIcon, TheStockIconBecomesAPhotoTopRowFirst) {
    FakeStockIcon shell;
    const std::optional<tk::Photo> photo = detail::load_stock_icon(shell);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width(), 2);
    EXPECT_EQ(photo->height(), 2);
    EXPECT_EQ(photo->get(0, 0), (Rgb{48, 32, 16}));
    EXPECT_TRUE(photo->transparent(0, 0));  // alpha 64
    EXPECT_EQ(photo->get(1, 0), (Rgb{3, 2, 1}));
    EXPECT_FALSE(photo->transparent(1, 0));  // alpha 200
    EXPECT_EQ(photo->get(0, 1), (Rgb{7, 8, 9}));
    EXPECT_TRUE(photo->transparent(1, 1));
}

TEST_F(WindowIcon, AFailingStockIconIsLoggedAtDebugAndGivesNoImage) {
    FakeStockIcon shell;
    shell.result = 1;
    struct Case {
        // A reference, because the interface is abstract and the cases use different
        // implementations of it.
        platform::StockIconApi& api;
        std::string message;
    };
    std::vector<Case> cases{
        {shell, "Gagal mengambil ikon bawaan Windows: SHGetStockIconInfo gagal (kode 1)"}};
    // This system's own stock icon, where it has none (Linux: "ikon bawaan
    // sistem tidak tersedia"; wine: no icon handle).
    try {
        // Throws only where the system gives no stock icon. Its error text differs from system to
        // system, so the second case takes the expected message from the exception itself; where
        // an icon exists, only the fake is tested.
        platform::stock_application_icon(platform::stock_icon_api());
    } catch (const platform::OsError& e) {
        cases.push_back({platform::stock_icon_api(),
                         std::string("Gagal mengambil ikon bawaan Windows: ") + e.what()});
    }
    for (const Case& c : cases) {
        utils::LogCapture log;
        EXPECT_FALSE(detail::load_stock_icon(c.api));
        const auto lines = icon_lines(log);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, utils::LogLevel::debug);
        EXPECT_EQ(lines[0].message, c.message);
    }
}

TEST_F(WindowIcon, ALogoThatCannotBeComputedIsLoggedAtDebug) {
    utils::LogCapture log;
    // Size 0 cannot be drawn. The result is empty instead of an exception, and the reason follows
    // the colon in the debug line.
    EXPECT_FALSE(detail::build_brand_icon(0));
    const auto lines = icon_lines(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, utils::LogLevel::debug);
    EXPECT_EQ(lines[0].message, "Gagal membuat ikon cadangan: ukuran ikon tidak sah");
}

}  // namespace
}  // namespace tralvo::presentation

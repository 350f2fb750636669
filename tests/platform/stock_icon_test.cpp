/*
 * Drives stock_application_icon through a fake of the system calls, so the conversion and the
 * cleanup can be checked without a Windows shell. A test sets the fake's fields, runs the function
 * once for each fake, then looks at the image or error and at the recorded calls. The calls form
 * one ordered log, so a leaked handle, a double release or a wrong order shows up as a different
 * list. The default fields describe a successful run with a one-pixel icon.
 */
#include "tralvo/platform/stock_icon.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/platform/os_error.hpp"
#include "tralvo/platform/platform.hpp"

namespace tralvo::platform {
namespace {

using ::testing::ElementsAre;

// Records every call in order and answers from its fields.
class FakeStockIconApi : public StockIconApi {
  public:
    std::int32_t result = 0;
    // Nonzero, because a zero handle counts as no icon.
    IconHandle icon = 0x10;
    bool icon_info_ok = true;
    // The two handles differ so that the log can tell which bitmap was deleted.
    IconBitmaps bitmaps{0x20, 0x30};
    BitmapSize size{1, 1};
    std::vector<std::uint8_t> dib;  // copied into the buffer when not empty
    // A copy of the header from the last get_di_bits call, kept for checks after the caller's own
    // is gone.
    DibHeader seen_header{};
    std::vector<std::string> calls;

    std::int32_t get_stock_icon_info(std::uint32_t id, std::uint32_t flags,
                                     IconHandle& out) override {
        // The id and flags go into the log, so every comparison of the call list checks them too.
        calls.push_back("SHGetStockIconInfo " + std::to_string(id) + " " + std::to_string(flags));
        out = icon;
        return result;
    }
    bool get_icon_info(IconHandle, IconBitmaps& out) override {
        calls.push_back("GetIconInfo");
        // On failure the output is left alone, so the caller is given no bitmap handles to work
        // with.
        if (icon_info_ok) out = bitmaps;
        return icon_info_ok;
    }
    void get_object(BitmapHandle, BitmapSize& out) override {
        calls.push_back("GetObjectW");
        out = size;
    }
    DeviceContext get_dc() override {
        calls.push_back("GetDC");
        return 0x40;
    }
    void get_di_bits(DeviceContext, BitmapHandle, std::uint32_t first, std::uint32_t lines,
                     std::span<std::uint8_t> bits, const DibHeader& header) override {
        calls.push_back("GetDIBits " + std::to_string(first) + " " + std::to_string(lines));
        seen_header = header;
        // Copies as many bytes as the caller's buffer holds, so a dib that is not empty must be at
        // least that long: 16 bytes for 2 by 2 pixels. An empty one leaves the buffer as the
        // caller made it.
        if (!dib.empty()) std::copy(dib.begin(), dib.begin() + bits.size(), bits.begin());
    }
    void release_dc(DeviceContext) override { calls.push_back("ReleaseDC"); }
    void delete_object(BitmapHandle b) override {
        // Any handle other than the colour bitmap is logged as the mask.
        calls.push_back(b == bitmaps.color ? "DeleteObject color" : "DeleteObject mask");
    }
    void destroy_icon(IconHandle) override { calls.push_back("DestroyIcon"); }
};

TEST(StockIcon, ConvertsBgraTopRowFirstAndReleasesInOrder) {
    FakeStockIconApi api;
    api.size = {2, 2};
    api.dib = {16, 32, 48, 64, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0};
    const RgbaImage image = stock_application_icon(api);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    // Red and blue swap places and alpha stays: 16, 32, 48, 64 becomes 48, 32, 16, 64. The last
    // pixel keeps its alpha of 0.
    EXPECT_THAT(image.pixels, ElementsAre(48, 32, 16, 64, 3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 0));
    EXPECT_EQ(api.seen_header.size, 40u);
    EXPECT_EQ(api.seen_header.width, 2);
    // A negative height asks for the rows from the top down, so the pixels need no flipping
    // afterwards.
    EXPECT_EQ(api.seen_header.height, -2);
    EXPECT_EQ(api.seen_header.planes, 1);
    EXPECT_EQ(api.seen_header.bit_count, 32);
    EXPECT_EQ(api.seen_header.compression, 0u);
    // The device context goes back before the bitmaps are deleted, and the icon is destroyed last.
    EXPECT_THAT(api.calls, ElementsAre("SHGetStockIconInfo 2 256", "GetIconInfo", "GetObjectW",
                                       "GetDC", "GetDIBits 0 2", "ReleaseDC", "DeleteObject color",
                                       "DeleteObject mask", "DestroyIcon"));
}

TEST(StockIcon, ShellFailureNamesItsSignedCode) {
    // A positive code is refused like a negative one, and the text shows the sign.
    for (const std::int32_t code : {1, -2147467259}) {
        FakeStockIconApi api;
        api.result = code;
        try {
            stock_application_icon(api);
            ADD_FAILURE() << "no error for code " << code;
        } catch (const OsError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "SHGetStockIconInfo gagal (kode " + std::to_string(code) + ")");
        }
        // Nothing is released after a failed first call, even though the fake filled in an icon
        // handle.
        EXPECT_THAT(api.calls, ElementsAre("SHGetStockIconInfo 2 256"));
    }
    FakeStockIconApi no_icon;
    // A call that succeeds but gives no icon is an error as well.
    no_icon.icon = 0;
    EXPECT_THROW(stock_application_icon(no_icon), OsError);
}

TEST(StockIcon, IconInfoFailureDestroysTheIconOnceAndDeletesNoBitmap) {
    FakeStockIconApi api;
    api.icon_info_ok = false;
    try {
        stock_application_icon(api);
        ADD_FAILURE() << "no error";
    } catch (const OsError& e) {
        EXPECT_STREQ(e.what(), "GetIconInfo gagal");
    }
    // The icon was already obtained and must be destroyed; the bitmaps never were.
    EXPECT_THAT(api.calls, ElementsAre("SHGetStockIconInfo 2 256", "GetIconInfo", "DestroyIcon"));
}

TEST(StockIcon, EmptyBitmapReadStillReleasesEverything) {
    FakeStockIconApi api;
    api.size = {2, 1};
    api.bitmaps.mask = 0;  // a null mask is not deleted
    const RgbaImage image = stock_application_icon(api);
    // The fake writes no pixels, so the buffer's initial zeros come through: 2 * 1 * 4 = 8 bytes.
    EXPECT_THAT(image.pixels, ElementsAre(0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(api.calls,
                ElementsAre("SHGetStockIconInfo 2 256", "GetIconInfo", "GetObjectW", "GetDC",
                            "GetDIBits 0 1", "ReleaseDC", "DeleteObject color", "DestroyIcon"));
}

TEST(StockIcon, UnreadableBitmapSizeGivesAnEmptyImage) {
    FakeStockIconApi api;
    // A size of zero yields an empty image instead of an error.
    api.size = {0, 0};
    const RgbaImage image = stock_application_icon(api);
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.pixels.empty());
}

}  // namespace
}  // namespace tralvo::platform

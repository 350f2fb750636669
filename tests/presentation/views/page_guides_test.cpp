// Every page's guide, one row of a table each: the kinds of its blocks in
// order, the texts and tables that matter, and the guide dialog that the
// page's "?" opens, with its title and introduction.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/presentation/dialogs/page_guide_dialog.hpp"
#include "tralvo/presentation/guides.hpp"
#include "tralvo/presentation/views/assessment_view.hpp"
#include "tralvo/presentation/views/comparison_view.hpp"
#include "tralvo/presentation/views/dashboard_view.hpp"
#include "tralvo/presentation/views/expert_view.hpp"
#include "tralvo/presentation/views/factor_view.hpp"
#include "tralvo/presentation/views/matrix/matrix_view.hpp"
#include "tralvo/presentation/views/result_view.hpp"
#include "tralvo/presentation/views/settings_view.hpp"

#include "presentation/views/flow_test_page.hpp"
#include "presentation/views/open_page.hpp"
#include "support/gui/probes.hpp"

namespace tralvo::presentation::flow_test {
namespace {

using ::testing::AllOf;
using ::testing::Eq;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::Matcher;
using ::testing::ResultOf;
using ::testing::SizeIs;
using ::testing::StartsWith;

using Rows = std::vector<std::vector<std::string>>;
using Cells = std::vector<std::string>;

// The kinds of block, short enough for a row of the table.
constexpr GuideBlockKind H = GuideBlockKind::Heading;
constexpr GuideBlockKind P = GuideBlockKind::Paragraph;
constexpr GuideBlockKind T = GuideBlockKind::Table;

// Takes a matcher rather than a string, so a table row can pass a plain literal, which converts to
// an equality check on the whole text, or HasSubstr or StartsWith when just a part of a long
// paragraph matters. The field's name is given so that a failed check says which member of the
// block differed.
Matcher<const GuideBlock&> text(Matcher<const std::string&> expected) {
    return Field("text", &GuideBlock::text, expected);
}
// Compares the whole header row: the same cells, in the same order and number. Eq keeps its own
// copy of the cells, so the temporary list written in the table below may go away once the matcher
// is built.
Matcher<const GuideBlock&> headers(const Cells& expected) {
    return Field("headers", &GuideBlock::headers, Eq(expected));
}
// Looks at the number of rows and not at their words, so it is often paired with row_at for the
// row whose wording counts. In the Dasbor case, block 8 must have 6 rows and the one at index 5,
// the last, is spelled out.
Matcher<const GuideBlock&> row_count(std::size_t count) {
    return Field("rows", &GuideBlock::rows, SizeIs(count));
}
// For a short table whose full content is written out in the case, as for block 3 of Perbandingan:
// a row added, dropped or moved fails the check.
Matcher<const GuideBlock&> rows(const Rows& expected) {
    return Field("rows", &GuideBlock::rows, Eq(expected));
}
// The row `index` of a table (none when it has fewer rows).
Matcher<const GuideBlock&> row_at(std::size_t index, const Cells& expected) {
    // The description "row N" goes into the failure message, since the extracted cells alone would
    // not tell which row was looked up. The index is captured by value because the matcher is run
    // long after this function has returned.
    return ResultOf(
        "row " + std::to_string(index),
        [index](const GuideBlock& block) {
            // A table that is too short gives an empty row, which fails as an ordinary mismatch
            // instead of reading past the end: index 5 in a table of 5 rows compares {} with the
            // expected cells. An expected row of {} would therefore also match a missing row.
            return index < block.rows.size() ? block.rows[index] : Cells{};
        },
        Eq(expected));
}

using Opener = std::function<std::shared_ptr<BaseView>(application::ProjectService&, Theme&,
                                                       std::shared_ptr<Dialogs>)>;

// Hides the page's type behind one signature, so that pages of different classes can stand in one
// table. Page must derive from BaseView for the returned pointer to convert.
template <class Page>
Opener opener() {
    // Nothing is captured and no widget is made here; the page is built when the test calls the
    // opener. The table can thus be filled while tests are being registered, before any fixture
    // exists.
    return [](application::ProjectService& service, Theme& theme,
              std::shared_ptr<Dialogs> dialogs) -> std::shared_ptr<BaseView> {
        // The guide checks make no use of the change report, so an empty callback is handed over.
        return open_page<Page>(service, theme, std::move(dialogs), [] {});
    };
}

// One row of the table: how to get the page, and what its guide must then show.
struct GuideCase {
    std::string page;  // the test's name
    Opener open;
    // Expected twice, from the page itself and as the title of the window that its guide opens in.
    std::string title;
    std::string intro;
    // Compared as a whole, so an extra, missing or reordered block fails the case. Its length also
    // bounds the indices in `blocks`: Dasbor lists 13 kinds, so its last index is 12.
    std::vector<GuideBlockKind> kinds;
    // What a block must hold, by its index; an index may come more than once.
    std::vector<std::pair<std::size_t, Matcher<const GuideBlock&>>> blocks;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GuideCase. Without it, a parameter would be printed as a dump of its raw bytes.
void PrintTo(const GuideCase& guide, std::ostream* out) {
    *out << guide.page;
}

// Built once, on the first call, and kept for the rest of the run, so the reference stays valid.
// Titles and introductions are spelled out and must be changed here along with the pages. Blocks
// compared with a shared constant, such as SKALA_BLOCK, check that the page shows that constant,
// not how the constant is worded.
const std::vector<GuideCase>& guide_cases() {
    static const std::vector<GuideCase> cases{
        {.page = "Dasbor",
         .open = opener<DashboardView>(),
         .title = "Panduan \u2014 Dasbor",
         .intro = "Dasbor adalah titik awal pemakaian aplikasi: di sini proyek SWOT dibuat, "
                  "diaktifkan, dan dilihat ringkasannya.",
         .kinds = {H, P, H, P, P, H, P, H, T, H, T, H, T},
         .blocks = {{0, text("Urutan pengerjaan yang disarankan")},
                    {4,
                     text("Klik ganda pada satu baris tabel sama dengan menekan Jadikan Aktif.")},
                    {8, headers({"Kolom", "Arti"})},
                    {8, row_count(6)},
                    {8, row_at(5, {"Kuadran",
                                   "Posisi strategi hasil perhitungan, misalnya "
                                   "Agresif (SO)."})},
                    {9, text("Kategori faktor SWOT")},
                    {10, Eq(KATEGORI_BLOCK)},
                    {11, text("Istilah hasil perhitungan")},
                    {12, Eq(ISTILAH_BLOCK)}}},
        {.page = "Faktor",
         .open = opener<FactorView>(),
         .title = "Panduan \u2014 Faktor",
         .intro = "Halaman Faktor adalah tempat menuliskan daftar kekuatan, kelemahan, peluang, "
                  "dan ancaman pada proyek yang sedang aktif.",
         .kinds = {H, P, H, T, H, P, H, P, H, P, H, T},
         .blocks = {{0, text("Cara menambah faktor")},
                    {3, row_count(5)},
                    {10, text("Kategori faktor SWOT")},
                    {11, Eq(KATEGORI_BLOCK)}}},
        {.page = "Ahli",
         .open = opener<ExpertView>(),
         .title = "Panduan \u2014 Ahli",
         .intro = "Halaman Ahli mendaftarkan orang yang akan memberi penilaian. Satu ahli menilai "
                  "seluruh faktor pada proyek yang sedang aktif.",
         .kinds = {H, P, H, T, H, P, H, T, H, P},
         .blocks = {{3, row_count(6)}, {7, Eq(AGREGASI_BLOCK)}}},
        {.page = "Penilaian",
         .open = opener<AssessmentView>(),
         .title = "Panduan \u2014 Penilaian",
         .intro = "Halaman Penilaian dipakai mengisi bobot dan rating setiap faktor dari sudut "
                  "pandang seorang ahli, satu ahli setiap kali pengisian.",
         .kinds = {H, P, H, T, P, H, P, T, H, T},
         .blocks = {{0, text("Langkah mengisi")},
                    {1, text(HasSubstr("2) Klik satu baris faktor \u2014 nilainya muncul"))},
                    {2, text("Arti kolom tabel")},
                    {3, headers({"Kolom", "Arti"})},
                    {3, row_count(5)},
                    {3, row_at(4, {"Rating",
                                   "Seberapa kuat atau besar pengaruh faktor itu bagi "
                                   "proyek."})},
                    {4, text("Sel Bobot dan Rating yang kosong berarti ahli tersebut belum menilai "
                             "faktor itu.")},
                    {5, text("Rentang nilai yang sah")},
                    {6, text(HasSubstr("tanpa batas khusus \u2014 makin besar"))},
                    {7, Eq(SKALA_BLOCK)},
                    {8, text("Cara bobot diperlakukan")},
                    {9, Eq(BOBOT_BLOCK)}}},
        {.page = "Perbandingan",
         .open = opener<ComparisonView>(),
         .title = "Panduan \u2014 Perbandingan Ahli",
         .intro = "Halaman ini memperlihatkan nilai yang diberikan tiap ahli dan hasil "
                  "gabungannya untuk setiap faktor.",
         .kinds = {H, P, H, T, H, P, H, T},
         .blocks = {{0, text("Cara membaca tabel")},
                    {1, text(HasSubstr("tanda \u2014 berarti ahli itu belum menilai"))},
                    {2, text("Arti kolom hasil gabungan")},
                    {3, headers({"Kolom", "Arti"})},
                    {3, rows({{"Bobot",
                               "Bobot faktor setelah penilaian para ahli digabung dan "
                               "disesuaikan."},
                              {"Rating", "Rata-rata rating dari para ahli."},
                              {"Skor",
                               "Bobot dikalikan rating; angka inilah yang dijumlahkan di "
                               "halaman Hasil."}})},
                    {4, text("Kegunaan halaman ini")},
                    {5, text(HasSubstr("Tanda \u2014 juga menandakan faktor"))},
                    {6, text("Metode penggabungan")},
                    {7, Eq(AGREGASI_BLOCK)}}},
        {.page = "Hasil",
         .open = opener<ResultView>(),
         .title = "Panduan \u2014 Hasil",
         .intro = "Halaman Hasil memuat perhitungan akhir proyek: skor tiap faktor, ringkasan "
                  "internal dan eksternal, posisi kuadran, serta tombol ekspor.",
         .kinds = {H, T, H, T, H, P, H, P, P, P},
         .blocks = {{0, text("Arti kolom tabel skor")},
                    {1, headers({"Kolom", "Arti"})},
                    {1, row_count(6)},
                    {1, row_at(0, {"Kode", "Singkatan faktor beserta kategorinya."})},
                    {1, row_at(5, {"Skor",
                                   "Bobot dikalikan rating; angka ini yang dijumlahkan per "
                                   "kategori."})},
                    {2, text("Arti istilah hasil perhitungan")},
                    {3, Eq(ISTILAH_BLOCK)},
                    {4, text("Cara membaca hasilnya")},
                    {6, text("Mengekspor data")},
                    {7, text(StartsWith("Laporan PDF menyimpan seluruh isi halaman ini \u2014"))},
                    {8, text(StartsWith("Tiga tombol CSV di kanan atas"))},
                    {9, text(StartsWith("Angka desimal ditulis dengan koma"))}}},
        {.page = "Matriks",
         .open = opener<MatrixView>(),
         .title = "Panduan \u2014 Matriks & Kuadran",
         .intro = "Halaman ini menempatkan proyek pada satu kuadran strategi, lalu menampung "
                  "rumusan strategi untuk setiap sel matriks.",
         .kinds = {H, P, P, H, T, H, P, P},
         .blocks = {{0, text("Cara membaca peta kuadran")},
                    {4, Eq(KUADRAN_BLOCK)},
                    {5, text("Cara menyusun strategi")}}},
        {.page = "Pengaturan",
         .open = opener<SettingsView>(),
         .title = "Panduan \u2014 Pengaturan Proyek",
         .intro = "Pengaturan menentukan cara aplikasi menghitung hasil. Seluruh pilihan di sini "
                  "berlaku untuk proyek yang sedang aktif.",
         .kinds = {H, P, T, H, P, T, H, T, H, P},
         .blocks = {{0, Eq(GuideBlock::heading("Skala penilaian"))},
                    {1, text(HasSubstr("sebaiknya diperiksa kembali."))},
                    {2, Eq(SKALA_BLOCK)},
                    {3, Eq(GuideBlock::heading("Metode agregasi"))},
                    {4, Eq(GuideBlock::paragraph("Menentukan cara menggabungkan penilaian "
                                                 "beberapa ahli menjadi satu nilai."))},
                    {5, Eq(AGREGASI_BLOCK)},
                    {6, Eq(GuideBlock::heading("Mode input bobot"))},
                    // No paragraph between the heading and its table.
                    {7, Eq(BOBOT_BLOCK)},
                    {8, Eq(GuideBlock::heading("Catatan"))},
                    {9, text(HasSubstr("diubah melalui halaman Dasbor."))}}},
    };
    return cases;
}

// WithParamInterface adds just the parameter, as FlowTest already brings the test base class;
// TestWithParam would bring in a second one. Each case runs on a fixture object of its own.
class PageGuideTest : public FlowTest, public ::testing::WithParamInterface<GuideCase> {};

// Checks the page's own answers first, then opens the dialog and reads the title and introduction
// back from the widgets. The blocks are checked on the page, not in the dialog.
TEST_P(PageGuideTest, HasItsBlocksAndOpensItsGuide) {
    const GuideCase& expected = GetParam();
    // Held until the end of the test, because the guide is opened through this page further down.
    auto page = expected.open(service_, theme_, dialogs_);
    EXPECT_EQ(page->guide_title(), expected.title);
    EXPECT_EQ(page->guide_intro(), expected.intro);
    ASSERT_TRUE(page->guide_button()) << "the page has a guide";

    // One copy serves both the check of the kinds and the checks by index, so both speak of the
    // same list.
    const GuideBlocks blocks = page->guide_blocks();
    std::vector<GuideBlockKind> kinds;
    for (const GuideBlock& block : blocks)
        kinds.push_back(block.kind);
    // Stops the case on a difference, because the indices below fit this order alone: one
    // paragraph inserted near the top would shift every later block and bury the real cause under
    // further failures.
    ASSERT_EQ(kinds, expected.kinds);
    // Goes on after a mismatch, so one run reports every block that differs. Several entries with
    // the same index each test the same block, as the three for block 8 of Dasbor do.
    for (const auto& [index, holds] : expected.blocks)
        EXPECT_THAT(blocks.at(index), holds) << "block " << index;

    // Gives the path of the guide's window, or nothing, in which case there is no window to ask
    // and the test ends at the next line.
    const std::optional<std::string> window = page->show_guide();
    ASSERT_TRUE(window);
    // With no new title given, "wm title" returns the current one, so this is what Tk holds for
    // the window and not what the page claims.
    EXPECT_EQ(tk::call("wm", "title", *window).str(), expected.title);
    auto guide = tk::widget_at<PageGuide>(*window);
    // The order matters: the label is asked for once the guide itself is known to exist.
    ASSERT_TRUE(guide && guide->intro_label());
    EXPECT_EQ(gui::text_of(*guide->intro_label()), expected.intro);
}

// GoogleTest calls guide_cases() while registering the tests, so a new row in the table becomes a
// test without any change here.
INSTANTIATE_TEST_SUITE_P(EveryPage, PageGuideTest, ::testing::ValuesIn(guide_cases()),
                         [](const ::testing::TestParamInfo<GuideCase>& info) {
                             // Names the test after the page instead of its position, for example
                             // EveryPage/PageGuideTest.HasItsBlocksAndOpensItsGuide/Dasbor.
                             // GoogleTest requires these names to be unique, non-empty and made of
                             // letters, digits or underscores, so `page` may hold no spaces.
                             return info.param.page;
                         });

}  // namespace
}  // namespace tralvo::presentation::flow_test

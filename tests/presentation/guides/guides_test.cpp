// The shared guide blocks: their exact texts, that the first cells are the
// domain's labels, and how the guide window shows them.

#include "tralvo/presentation/guides.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/enums.hpp"
#include "tralvo/presentation/dialogs/page_guide_dialog.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

using Rows = std::vector<std::vector<std::string>>;

// Pairs every shared guide table with its expected wording and checks it in three ways: the stored
// data, the first column against domain::label, and the labels that Tk really shows. The list from
// expected_blocks drives the first and the last of these. The window test adds its blocks in list
// order and later matches the tables it finds by position, so table t belongs to entry t.
struct Expected {
    const char* name;
    // A reference and not a copy, so the comparisons read the shared block itself; it must outlive
    // the static list below.
    const GuideBlock& block;
    std::vector<std::string> headers;
    Rows rows;
};

// Written out with the characters named: U+2013 en dash, U+03A3 sigma,
// U+2212 minus.
const std::vector<Expected>& expected_blocks() {
    // Built on the first call and kept, so references into it stay valid between calls. Some
    // literals are split right after an escape because a hex escape takes in every hex digit that
    // follows: \x93 directly before 4 would be read as \x934. No split is needed in \xA3S, as S is
    // not a hex digit.
    static const std::vector<Expected> all{
        {"KATEGORI_BLOCK",
         KATEGORI_BLOCK,
         {"Kategori", "Arti"},
         {{"Kekuatan", "Hal yang sudah menjadi keunggulan dan dapat diandalkan."},
          {"Kelemahan", "Hal yang masih kurang dan perlu diperbaiki."},
          {"Peluang", "Kesempatan dari luar yang dapat dimanfaatkan."},
          {"Ancaman", "Gangguan dari luar yang perlu diantisipasi."}}},
        {"SKALA_BLOCK",
         SKALA_BLOCK,
         {"Skala", "Kapan dipakai"},
         {{"1\xE2\x80\x93"
           "4 (baku IFAS/EFAS)",
           "Pilihan baku analisis SWOT: 1 = sangat lemah, 4 = sangat kuat."},
          {"1\xE2\x80\x93"
           "5 (Likert)",
           "Cocok bila penilai terbiasa dengan kuesioner skala Likert."},
          {"1\xE2\x80\x93"
           "10",
           "Memberi jarak antar-nilai yang lebih halus."}}},
        {"KUADRAN_BLOCK",
         KUADRAN_BLOCK,
         {"Kuadran", "Arti"},
         {{"Agresif (SO)", "Kekuatan dan peluang sama-sama menonjol; strategi menyerang."},
          {"Diversifikasi (ST)", "Kekuatan besar, tetapi ada ancaman; strategi menyebar."},
          {"Turn-around (WO)", "Kelemahan besar, tetapi ada peluang; strategi pembenahan."},
          {"Defensif (WT)", "Kelemahan dan ancaman menonjol; strategi bertahan."}}},
        {"ISTILAH_BLOCK",
         ISTILAH_BLOCK,
         {"Istilah", "Arti"},
         {{"Skor faktor", "Bobot dikalikan rating faktor tersebut."},
          {"IFAS",
           "\xCE\xA3S + \xCE\xA3W, yaitu total skor semua faktor internal (kekuatan + kelemahan)."},
          {"EFAS",
           "\xCE\xA3O + \xCE\xA3T, yaitu total skor semua faktor eksternal (peluang + ancaman)."},
          {"X",
           "\xCE\xA3S \xE2\x88\x92 \xCE\xA3W, yaitu selisih kekuatan dan kelemahan (sumbu "
           "mendatar)."},
          {"Y",
           "\xCE\xA3O \xE2\x88\x92 \xCE\xA3T, yaitu selisih peluang dan ancaman (sumbu "
           "tegak)."}}},
        {"BOBOT_BLOCK",
         BOBOT_BLOCK,
         {"Mode input bobot", "Cara kerja"},
         {{"Relatif (normalisasi otomatis)",
           "Nilai mengikuti skala penilaian; bobot tiap grup dinormalkan agar totalnya 1."},
          {"Desimal manual",
           "Nilai digabung apa adanya antar-ahli, lalu total tiap grup disesuaikan menjadi 1 "
           "pada hasil akhir."}}},
        {"AGREGASI_BLOCK",
         AGREGASI_BLOCK,
         {"Metode agregasi", "Cara kerja"},
         {{"Rata-rata aritmatik", "Semua ahli dianggap setara; nilainya dijumlah lalu dibagi."},
          {"Rata-rata geometris", "Menekan pengaruh nilai ekstrem dari satu ahli."},
          {"Rata-rata terbobot keahlian",
           "Ahli dengan bobot keahlian lebih tinggi berpengaruh lebih besar."}}},
    };
    return all;
}

TEST(SharedGuideBlocks, HoldExactlyTheirTexts) {
    for (const Expected& e : expected_blocks()) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.block.kind, GuideBlockKind::Table);
        // Vectors compare by length and then element by element, so a missing, extra or moved row
        // fails here just as a changed text does.
        EXPECT_EQ(e.block.headers, e.headers);
        EXPECT_EQ(e.block.rows, e.rows);
    }
}

// The labels as the domain defines them, member by member.
template <class Range>
std::vector<std::string> labels(const Range& members) {
    // Keeps the order of the range, so comparing the result with a table's first column checks the
    // row order too. The type of the members picks the domain::label overload.
    std::vector<std::string> out;
    for (auto member : members)
        out.emplace_back(domain::label(member));
    return out;
}

// Uses at(0), so a row without cells throws and fails the test instead of being read past its end.
std::vector<std::string> first_cells(const GuideBlock& block) {
    std::vector<std::string> out;
    for (const auto& row : block.rows)
        out.push_back(row.at(0));
    return out;
}

// ISTILAH_BLOCK has no line here: its first cells are terms such as IFAS and X, and only the
// exact-text test covers them.
TEST(SharedGuideBlocks, FirstCellsAreTheDomainLabels) {
    EXPECT_EQ(first_cells(KATEGORI_BLOCK), labels(domain::FACTOR_CATEGORIES));
    EXPECT_EQ(first_cells(SKALA_BLOCK), labels(domain::RATING_SCALES));
    EXPECT_EQ(first_cells(KUADRAN_BLOCK), labels(domain::QUADRANTS));
    EXPECT_EQ(first_cells(BOBOT_BLOCK), labels(domain::WEIGHT_INPUT_MODES));
    EXPECT_EQ(first_cells(AGREGASI_BLOCK), labels(domain::AGGREGATION_METHODS));
    // Ties row index 2, "Turn-around (WO)", to a named enum member; the list comparison above goes
    // by position alone.
    EXPECT_EQ(KUADRAN_BLOCK.rows.at(2).at(0), domain::label(domain::Quadrant::TURN_AROUND));
}

class SharedGuideBlocksShown : public gui::GuiTest {
  protected:
    Theme theme_{"."};
};

TEST_F(SharedGuideBlocksShown, BoldWrappedTermsAndStretchingExplanations) {
    GuideBlocks blocks;
    for (const Expected& e : expected_blocks())
        blocks.push_back(e.block);
    const std::string guide = open_page_guide(".", theme_, "Semua", "", blocks);
    // Lets Tk finish the pending layout before the widgets are queried.
    tk::Runtime::current().update();
    const std::string inner = tk::widget_at<PageGuide>(guide)->scroller()->inner();
    // The inner frame holds more than tables, so a table is recognised by having children managed
    // by grid. "pack slaves" answers in packing order, which keeps the tables in the order of the
    // blocks.
    std::vector<std::string> tables;
    for (const std::string& w : tk::call("pack", "slaves", inner).strings())
        if (!tk::call("grid", "slaves", w).strings().empty()) tables.push_back(w);
    // Stops the test on a mismatch, because the loop below uses the table index to look up the
    // expected entry.
    ASSERT_EQ(tables.size(), expected_blocks().size());

    for (std::size_t t = 0; t < tables.size(); ++t) {
        const Expected& e = expected_blocks()[t];
        SCOPED_TRACE(e.name);
        // "grid size" answers columns first, then rows, and the header takes one row:
        // KATEGORI_BLOCK has four data rows, so "2 5" is expected.
        EXPECT_EQ(tk::call("grid", "size", tables[t]).strings(),
                  (std::vector<std::string>{"2", std::to_string(e.rows.size() + 1)}));
        // A weight of 1 lets the explanation column take up the spare width when the table grows.
        EXPECT_EQ(tk::call("grid", "columnconfigure", tables[t], 1, "-weight").to_int(), 1);
        for (std::size_t r = 0; r < e.rows.size(); ++r) {
            // Finds the label in one cell of data row r. Grid row 0 is the header, hence r + 1; an
            // empty cell gives an empty list, and at(0) then throws.
            const auto at = [&](int column) {
                return tk::call("grid", "slaves", tables[t], "-row", r + 1, "-column", column)
                    .strings()
                    .at(0);
            };
            const std::string term = at(0), explanation = at(1);
            EXPECT_EQ(tk::call(term, "cget", "-text").str(), e.rows[r][0]);
            EXPECT_EQ(tk::call(explanation, "cget", "-text").str(), e.rows[r][1]);
            // The label's -font may be a font name or a description; "font actual" resolves either
            // to the attributes in use, so the weight can be compared directly.
            EXPECT_EQ(tk::call("font", "actual", tk::call(term, "cget", "-font"), "-weight").str(),
                      "bold");
            // A -wraplength of 0 would mean no wrapping at all, so the exact limit is checked for
            // both columns.
            EXPECT_EQ(tk::call(term, "cget", "-wraplength").to_int(), TABLE_FIRST_COLUMN_WIDTH);
            EXPECT_EQ(tk::call(explanation, "cget", "-wraplength").to_int(),
                      TABLE_OTHER_COLUMN_WIDTH);
        }
    }
}

}  // namespace
}  // namespace tralvo::presentation

// A confirmation, a form with every field kind and a guide with a table, in
// both themes. The test always builds and shows them; with TRALVO_SHOT_DIR
// set it also writes a screenshot of each there, for people to look at.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/dialogs/dialogs.hpp"
#include "tralvo/presentation/guides.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/gui/screenshot.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

// Runs three dialogs through one loop over the themes. The two modal ones are opened inside
// gui::run_modal, whose second callback shoots the window and ends it with Escape, while the guide
// hands back its path at once and is destroyed by hand. All of them share one Theme object, and
// shoot reads the mode from it, so a mode must be applied before its dialogs open. The checks are
// only that each window is mapped and that each modal run reports success; how a picture looks is
// not compared.
class DialogScreenshots : public gui::GuiTest {
  protected:
    // The loop ends in the last of THEME_MODES, so light is put back before the base teardown and
    // that mode is not carried past this test.
    void TearDown() override {
        theme_.apply(ThemeMode::Light);
        GuiTest::TearDown();
    }

    // Writes `window` as dialogs-<name>-<mode>.png when a folder is set.
    void shoot(const std::string& window, const std::string& name) {
        // Handles pending layout and map events first; a window that was only just built may not
        // be mapped yet, and the check below would fail.
        tk::Runtime::current().update();
        EXPECT_TRUE(tk::call("winfo", "ismapped", window).to_bool()) << name;
        gui::shoot_if_asked(window, "dialogs-" + name + "-" + std::string(code(theme_.mode())));
    }

    Theme theme_{"."};
    // A member, so that it holds for the whole test body: the icon font is DejaVu Sans whatever
    // the machine has installed.
    IconFontFamiliesOverride fonts_{
        [](const std::string&) { return std::vector<std::string>{"DejaVu Sans"}; }};
};

TEST_F(DialogScreenshots, ConfirmationFormAndGuideInBothThemes) {
    // The first field leaves its kind at the default. The combo's value "1-4" is the key of its
    // first option, not the text shown for it.
    const std::vector<FieldSpec> fields{
        {.key = "name", .label = "Nama ahli", .value = "Dr. Sari Wulandari", .required = true},
        {.key = "weight",
         .label = "Bobot keahlian",
         .kind = FieldKind::Number,
         .value = 1.0,
         .hint = "Dipakai pada metode agregasi terbobot keahlian."},
        {.key = "scale",
         .label = "Skala penilaian",
         .kind = FieldKind::Combo,
         .value = "1-4",
         .options = {{"1-4", "1\u20134 (baku IFAS/EFAS)"},
                     {"1-5", "1\u20135 (Likert)"},
                     {"1-10", "1\u201310"}}},
        {.key = "notes",
         .label = "Catatan",
         .kind = FieldKind::Multiline,
         .value = "Penilai dari divisi pemasaran.\nMengisi kuesioner pada bulan Maret."},
    };
    const GuideBlocks blocks{
        GuideBlock::heading("Urutan pengerjaan yang disarankan"),
        GuideBlock::paragraph("1) Buat proyek lewat tombol Proyek Baru. 2) Isi faktor SWOT pada "
                              "halaman Faktor. 3) Tambahkan penilai pada halaman Ahli."),
        GuideBlock::heading("Kategori faktor SWOT"),
        KATEGORI_BLOCK,
        GuideBlock::heading("Istilah hasil perhitungan"),
        ISTILAH_BLOCK,
    };

    for (const ThemeMode mode : THEME_MODES) {
        SCOPED_TRACE(code(mode));
        theme_.apply(mode);
        tk::Runtime::current().update();

        EXPECT_TRUE(gui::run_modal(
            [&] {
                ask_confirm(".", theme_, "Hapus faktor",
                            "Hapus faktor 'Jaringan distribusi luas' beserta penilaiannya?",
                            {.danger = true});
            },
            [&](const std::string& dialog) {
                shoot(dialog, "confirm");
                gui::key(dialog, "Escape");
            }));

        EXPECT_TRUE(gui::run_modal([&] { open_form(".", theme_, "Ahli Baru", fields); },
                                   [&](const std::string& form) {
                                       shoot(form, "form");
                                       gui::key(form, "Escape");
                                   }));

        const std::string guide = open_page_guide(
            ".", theme_, "Panduan \u2014 Dasbor",
            "Halaman ini merangkum semua proyek analisis SWOT beserta skor terakhirnya.", blocks);
        shoot(guide, "guide");
        const std::string canvas = tk::widget_at<PageGuide>(guide)->scroller()->canvas();
        // "moveto" takes the fraction of the content that lies above the view, and Tk stops at the
        // last full page, so 1.0 shows the end of the guide.
        tk::call(canvas, "yview", "moveto", 1.0);
        shoot(guide, "guide-end");
        tk::call("destroy", guide);
    }
}

}  // namespace
}  // namespace tralvo::presentation

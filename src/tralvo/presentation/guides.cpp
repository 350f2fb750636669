/*
 * Holds the explanation tables shared by the page guides and the factories that make guide blocks.
 * label_table takes the first cell of each row from the domain's labels and the second from the
 * texts here, matched by position alone. The tables are namespace-scope objects built during
 * dynamic initialisation, so initialisers in other source files cannot rely on them being ready.
 */
#include "tralvo/presentation/guides.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "tralvo/domain/enums.hpp"

namespace tralvo::presentation {
namespace {

// A table whose rows pair each member's label with its explanation, in the
// order of `members`.
template <class E, std::size_t N>
GuideBlock label_table(std::string term, std::string explanation_title,
                       const std::array<E, N>& members,
                       const std::array<std::string_view, N>& explanations) {
    // N is deduced from `members` alone, since a braced list of texts takes no part in deduction.
    // Too many texts do not compile, but too few do: with four members and three texts, the fourth
    // row gets an empty explanation. A new member therefore needs its text added at the same
    // position.
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < N; ++i)
        rows.push_back({std::string(domain::label(members[i])), std::string(explanations[i])});
    return GuideBlock::table({std::move(term), std::move(explanation_title)}, std::move(rows));
}

}  // namespace

GuideBlock GuideBlock::heading(std::string text) {
    // Headers and rows keep their empty defaults. The guide window chooses what to read by kind
    // alone, so kind and the filled fields must agree, which the three factories see to.
    return GuideBlock{.kind = GuideBlockKind::Heading, .text = std::move(text)};
}

GuideBlock GuideBlock::paragraph(std::string text) {
    return GuideBlock{.kind = GuideBlockKind::Paragraph, .text = std::move(text)};
}

GuideBlock GuideBlock::table(std::vector<std::string> headers,
                             std::vector<std::vector<std::string>> rows) {
    return GuideBlock{
        .kind = GuideBlockKind::Table, .headers = std::move(headers), .rows = std::move(rows)};
}

// The texts describe strong points, shortcomings, outside chances and outside threats in turn, so
// FACTOR_CATEGORIES has to list its members in that order.
const GuideBlock KATEGORI_BLOCK = label_table(
    "Kategori", "Arti", domain::FACTOR_CATEGORIES,
    {"Hal yang sudah menjadi keunggulan dan dapat diandalkan.",
     "Hal yang masih kurang dan perlu diperbaiki.", "Kesempatan dari luar yang dapat dimanfaatkan.",
     "Gangguan dari luar yang perlu diantisipasi."});

const GuideBlock SKALA_BLOCK =
    label_table("Skala", "Kapan dipakai", domain::RATING_SCALES,
                {"Pilihan baku analisis SWOT: 1 = sangat lemah, 4 = sangat kuat.",
                 "Cocok bila penilai terbiasa dengan kuesioner skala Likert.",
                 "Memberi jarak antar-nilai yang lebih halus."});

// In terms of X and Y from ISTILAH_BLOCK, the texts run through the signs (+, +), (+, -), (-, +)
// and (-, -). QUADRANTS must keep the same order.
const GuideBlock KUADRAN_BLOCK =
    label_table("Kuadran", "Arti", domain::QUADRANTS,
                {"Kekuatan dan peluang sama-sama menonjol; strategi menyerang.",
                 "Kekuatan besar, tetapi ada ancaman; strategi menyebar.",
                 "Kelemahan besar, tetapi ada peluang; strategi pembenahan.",
                 "Kelemahan dan ancaman menonjol; strategi bertahan."});

// Σ is U+03A3; the minus in X and Y is U+2212.
const GuideBlock ISTILAH_BLOCK = GuideBlock::table(
    {"Istilah", "Arti"},
    {{"Skor faktor", "Bobot dikalikan rating faktor tersebut."},
     {"IFAS", "\u03A3S + \u03A3W, yaitu total skor semua faktor internal (kekuatan + kelemahan)."},
     {"EFAS", "\u03A3O + \u03A3T, yaitu total skor semua faktor eksternal (peluang + ancaman)."},
     {"X", "\u03A3S \u2212 \u03A3W, yaitu selisih kekuatan dan kelemahan (sumbu mendatar)."},
     {"Y", "\u03A3O \u2212 \u03A3T, yaitu selisih peluang dan ancaman (sumbu tegak)."}});

// The last two literals have no comma between them and form one text. A comma lost between the two
// entries would join them as well and leave the second mode without an explanation.
const GuideBlock BOBOT_BLOCK = label_table(
    "Mode input bobot", "Cara kerja", domain::WEIGHT_INPUT_MODES,
    {"Nilai mengikuti skala penilaian; bobot tiap grup dinormalkan agar totalnya 1.",
     "Nilai digabung apa adanya antar-ahli, lalu total tiap grup disesuaikan menjadi 1 pada "
     "hasil akhir."});

const GuideBlock AGREGASI_BLOCK =
    label_table("Metode agregasi", "Cara kerja", domain::AGGREGATION_METHODS,
                {"Semua ahli dianggap setara; nilainya dijumlah lalu dibagi.",
                 "Menekan pengaruh nilai ekstrem dari satu ahli.",
                 "Ahli dengan bobot keahlian lebih tinggi berpengaruh lebih besar."});

}  // namespace tralvo::presentation

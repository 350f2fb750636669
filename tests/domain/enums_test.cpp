/*
 * Pins the exact codes, labels and order of the domain enums, and the rules for looking a member
 * up by its code. The helpers turn an enum's member table into code and label pairs, so one
 * comparison covers the wording, the order and the number of members. The same tables then feed a
 * round trip from member to code and back. Refused texts, derived properties and delayed lookup
 * are checked with values written out by hand.
 */
#include "tralvo/domain/enums.hpp"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/domain/strategy_cells.hpp"

namespace tralvo::domain {
namespace {

// Holds views, not copies, so the text behind them must outlive the pair. The expected pairs view
// string literals, which last for the whole run.
struct Face {
    std::string_view code;
    std::string_view label;
};

// Both the enum type and the table's length are deduced from the argument, so one helper serves
// tables of different sizes. Pairs keep the table's order, which is what lets the comparison
// notice a moved member.
template <class E, std::size_t N>
std::vector<Face> faces(const std::array<E, N>& members) {
    std::vector<Face> out;
    for (E m : members)
        out.push_back({code(m), label(m)});
    return out;
}

// Comparing two vectors with EXPECT_EQ compares their elements with this operator, which is found
// because it shares the namespace of Face.
bool operator==(const Face& a, const Face& b) {
    return a.code == b.code && a.label == b.label;
}

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints pairs such as
// "S / Kekuatan" and not raw bytes.
void PrintTo(const Face& f, std::ostream* os) {
    *os << f.code << " / " << f.label;
}

// Vectors are equal only with the same length and equal elements at each position, so an added,
// dropped or moved member fails here until the list is updated.
TEST(Enums, MembersInDeclarationOrderWithCodesAndLabels) {
    EXPECT_EQ(faces(VIEW_MODES), (std::vector<Face>{{"dashboard", "Dasbor"},
                                                    {"factor", "Faktor"},
                                                    {"expert", "Ahli"},
                                                    {"assessment", "Penilaian"},
                                                    {"comparison", "Perbandingan Ahli"},
                                                    {"matrix", "Matriks & Kuadran"},
                                                    {"result", "Hasil"},
                                                    {"settings", "Pengaturan Proyek"}}));
    EXPECT_EQ(faces(FACTOR_CATEGORIES),
              (std::vector<Face>{
                  {"S", "Kekuatan"}, {"W", "Kelemahan"}, {"O", "Peluang"}, {"T", "Ancaman"}}));
    EXPECT_EQ(faces(QUADRANTS), (std::vector<Face>{{"I", "Agresif (SO)"},
                                                   {"II", "Diversifikasi (ST)"},
                                                   {"III", "Turn-around (WO)"},
                                                   {"IV", "Defensif (WT)"}}));
    // The scale labels carry the en dash U+2013 (E2 80 93), the codes a hyphen.
    EXPECT_EQ(faces(RATING_SCALES), (std::vector<Face>{{"1-4",
                                                        "1\xE2\x80\x93"
                                                        "4 (baku IFAS/EFAS)"},
                                                       {"1-5",
                                                        "1\xE2\x80\x93"
                                                        "5 (Likert)"},
                                                       {"1-10",
                                                        "1\xE2\x80\x93"
                                                        "10"}}));
    EXPECT_EQ(faces(AGGREGATION_METHODS),
              (std::vector<Face>{{"aritmatik", "Rata-rata aritmatik"},
                                 {"geometris", "Rata-rata geometris"},
                                 {"terbobot", "Rata-rata terbobot keahlian"}}));
    EXPECT_EQ(faces(WEIGHT_INPUT_MODES),
              (std::vector<Face>{{"relatif", "Relatif (normalisasi otomatis)"},
                                 {"manual", "Desimal manual"}}));
}

// If two members shared a code, the lookup could return only one of them and the other would fail
// here. The enum is named explicitly in the lookup because it cannot be deduced from the text.
template <class E, std::size_t N>
void expect_round_trip(const std::array<E, N>& members) {
    for (E m : members)
        EXPECT_EQ(from_code<E>(code(m)), m) << code(m);
}

TEST(Enums, EveryCodeLooksUpItsMember) {
    expect_round_trip(VIEW_MODES);
    expect_round_trip(FACTOR_CATEGORIES);
    expect_round_trip(QUADRANTS);
    expect_round_trip(RATING_SCALES);
    expect_round_trip(AGGREGATION_METHODS);
    expect_round_trip(WEIGHT_INPUT_MODES);
}

TEST(Enums, LookupIsExactAndFailsOutsideTheAppErrorFamily) {
    // True only if the lookup throws EnumLookupError and its message contains the refused text.
    const auto fails = [](auto lookup, std::string_view text) {
        try {
            // The result is dropped, since only the way the call ends matters.
            lookup(text);
        } catch (const AppError&) {
            // This handler stands first because the first matching one wins: were EnumLookupError
            // ever derived from AppError, it would land here and the test would fail.
            return false;
        } catch (const EnumLookupError& e) {
            return std::string(e.what()).find(std::string(text)) != std::string::npos;
        }
        // Reached when the lookup returned normally, which means that a text due to be refused was
        // accepted.
        return false;
    };
    // Each lambda fixes the enum to look in, so the checker above needs nothing but a callable and
    // a text.
    const auto category = [](std::string_view t) { return from_code<FactorCategory>(t); };
    const auto scale = [](std::string_view t) { return from_code<RatingScale>(t); };
    const auto quadrant = [](std::string_view t) { return from_code<Quadrant>(t); };
    const auto view = [](std::string_view t) { return from_code<ViewMode>(t); };
    // Near misses: the wrong case, a blank before or after, and the label in place of the code.
    // None may be folded or trimmed into "S".
    for (std::string_view t : {"s", " S", "S ", "Kekuatan", ""})
        EXPECT_TRUE(fails(category, t)) << t;
    // The first literal is split because a hex escape takes in all hex digits that follow it:
    // unsplit, \x93 and 4 would be read as \x934. The text itself is the label's dash where the
    // code has a hyphen.
    for (std::string_view t : {"1\xE2\x80\x93"
                               "4",
                               "1 - 4", "4"})
        EXPECT_TRUE(fails(scale, t)) << t;
    // A numeral past the last quadrant, a decimal position and the lower-case form of a valid
    // code.
    for (std::string_view t : {"V", "4", "iv"})
        EXPECT_TRUE(fails(quadrant, t)) << t;
    EXPECT_TRUE(fails(view, "Dasbor"));
    EXPECT_TRUE(
        fails([](std::string_view t) { return from_code<AggregationMethod>(t); }, "Aritmatik"));
    EXPECT_TRUE(fails([](std::string_view t) { return from_code<WeightInputMode>(t); }, "manual "));
}

TEST(Enums, Properties) {
    EXPECT_TRUE(is_internal(FactorCategory::STRENGTH));
    EXPECT_TRUE(is_internal(FactorCategory::WEAKNESS));
    EXPECT_FALSE(is_internal(FactorCategory::OPPORTUNITY));
    EXPECT_FALSE(is_internal(FactorCategory::THREAT));

    // Quadrants run SO, ST, WO, WT; the matrix cells run SO, WO, ST, WT.
    std::vector<std::string_view> strategies;
    // Collects the strategies in table order for the comparison after the loop, while checking the
    // common opening and closing of each advice text.
    for (Quadrant q : QUADRANTS) {
        strategies.push_back(strategy(q));
        EXPECT_TRUE(strategy_advice(q).starts_with("Kondisi internal ")) << code(q);
        EXPECT_TRUE(strategy_advice(q).ends_with(".")) << code(q);
    }
    EXPECT_EQ(strategies, (std::vector<std::string_view>{"SO", "ST", "WO", "WT"}));
    // The two orders differ in the middle, so an index into one table must not be used in the
    // other: index 1 is ST among the quadrants but WO among the cells.
    EXPECT_EQ(std::vector<std::string_view>(STRATEGY_CELLS.begin(), STRATEGY_CELLS.end()),
              (std::vector<std::string_view>{"SO", "WO", "ST", "WT"}));
    EXPECT_EQ(strategy_advice(Quadrant::AGRESIF),
              "Kondisi internal dan eksternal sama-sama kuat, sehingga organisasi dapat tumbuh "
              "agresif dengan memanfaatkan kekuatan untuk merebut peluang.");
    EXPECT_EQ(strategy_advice(Quadrant::DEFENSIF),
              "Kondisi internal maupun eksternal sama-sama lemah, sehingga organisasi sebaiknya "
              "bersikap defensif dan memperkecil dampak ancaman.");

    // Paired with the scales by index, so a new scale needs a pair at the same position here.
    const std::vector<std::pair<double, double>> bounds{{1.0, 4.0}, {1.0, 5.0}, {1.0, 10.0}};
    for (std::size_t i = 0; i < RATING_SCALES.size(); ++i) {
        EXPECT_EQ(minimum(RATING_SCALES[i]), bounds[i].first);
        EXPECT_EQ(maximum(RATING_SCALES[i]), bounds[i].second);
    }
}

// The wrapper takes a literal, a member or a std::string, and each form resolves to the same kind
// of result.
TEST(Enums, MemberOrCodeResolvesOnlyWhenAsked) {
    EXPECT_EQ(MemberOrCode<FactorCategory>("W").resolve(), FactorCategory::WEAKNESS);
    EXPECT_EQ(MemberOrCode<FactorCategory>(FactorCategory::WEAKNESS).resolve(),
              FactorCategory::WEAKNESS);
    EXPECT_EQ(MemberOrCode<RatingScale>(std::string("1-10")).resolve(), RatingScale::SKALA_1_10);
    const MemberOrCode<Quadrant> unknown("V");  // constructing does not look it up
    // The failure has to come from resolve(), which is why the object is built outside the checked
    // expression.
    EXPECT_THROW(unknown.resolve(), EnumLookupError);
}

}  // namespace
}  // namespace tralvo::domain

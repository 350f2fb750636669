#pragma once

// The six enumerations of the domain. Every member has a short stable code,
// which is what files store and forms hand back, and an Indonesian label for
// display. The text form of a member is its code.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace tralvo::domain {

// A code that is no code of the enumeration. Deliberately outside the
// AppError family: callers that must survive an unknown code catch exactly
// this.
class EnumLookupError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// The main display modes of the window, one per page. The codes are the
// sidebar's navigation keys.
enum class ViewMode { DASHBOARD, FACTOR, EXPERT, ASSESSMENT, COMPARISON, MATRIX, RESULT, SETTINGS };

// The SWOT category of a factor.
enum class FactorCategory { STRENGTH, WEAKNESS, OPPORTUNITY, THREAT };

// The quadrant a project lands in, with its main strategy.
enum class Quadrant { AGRESIF, DIVERSIFIKASI, TURN_AROUND, DEFENSIF };

// The rating scale of every factor of one project.
enum class RatingScale { SKALA_1_4, SKALA_1_5, SKALA_1_10 };

// How the values of several experts combine into one value per factor.
enum class AggregationMethod { ARITMATIK, GEOMETRIS, TERBOBOT };

// How the user enters the factors' weights.
enum class WeightInputMode { RELATIF, MANUAL };

// The members of each enumeration in declaration order.
inline constexpr std::array VIEW_MODES{ViewMode::DASHBOARD,  ViewMode::FACTOR,     ViewMode::EXPERT,
                                       ViewMode::ASSESSMENT, ViewMode::COMPARISON, ViewMode::MATRIX,
                                       ViewMode::RESULT,     ViewMode::SETTINGS};
inline constexpr std::array FACTOR_CATEGORIES{FactorCategory::STRENGTH, FactorCategory::WEAKNESS,
                                              FactorCategory::OPPORTUNITY, FactorCategory::THREAT};
inline constexpr std::array QUADRANTS{Quadrant::AGRESIF, Quadrant::DIVERSIFIKASI,
                                      Quadrant::TURN_AROUND, Quadrant::DEFENSIF};
inline constexpr std::array RATING_SCALES{RatingScale::SKALA_1_4, RatingScale::SKALA_1_5,
                                          RatingScale::SKALA_1_10};
inline constexpr std::array AGGREGATION_METHODS{
    AggregationMethod::ARITMATIK, AggregationMethod::GEOMETRIS, AggregationMethod::TERBOBOT};
inline constexpr std::array WEIGHT_INPUT_MODES{WeightInputMode::RELATIF, WeightInputMode::MANUAL};

namespace detail {

// One row per member, in declaration order.
struct CodeLabel {
    std::string_view code;
    std::string_view label;
};
struct CategoryInfo {
    std::string_view code;
    std::string_view label;
    bool is_internal;
};
struct QuadrantInfo {
    std::string_view code;
    std::string_view label;
    std::string_view strategy;
    std::string_view strategy_advice;
};
struct ScaleInfo {
    std::string_view code;
    std::string_view label;
    double maximum;
};

inline constexpr std::array<CodeLabel, 8> kViewModes{{
    {"dashboard", "Dasbor"},
    {"factor", "Faktor"},
    {"expert", "Ahli"},
    {"assessment", "Penilaian"},
    {"comparison", "Perbandingan Ahli"},
    {"matrix", "Matriks & Kuadran"},
    {"result", "Hasil"},
    {"settings", "Pengaturan Proyek"},
}};

inline constexpr std::array<CategoryInfo, 4> kFactorCategories{{
    {"S", "Kekuatan", true},
    {"W", "Kelemahan", true},
    {"O", "Peluang", false},
    {"T", "Ancaman", false},
}};

inline constexpr std::array<QuadrantInfo, 4> kQuadrants{{
    {"I", "Agresif (SO)", "SO",
     "Kondisi internal dan eksternal sama-sama kuat, sehingga organisasi dapat tumbuh agresif "
     "dengan memanfaatkan kekuatan untuk merebut peluang."},
    {"II", "Diversifikasi (ST)", "ST",
     "Kondisi internal kuat namun dukungan eksternal lemah, sehingga organisasi sebaiknya "
     "mendiversifikasi usaha untuk memperkecil ancaman."},
    {"III", "Turn-around (WO)", "WO",
     "Kondisi internal lemah meski peluang eksternal terbuka, sehingga organisasi perlu "
     "membenahi kelemahan sebelum merebut peluang itu."},
    {"IV", "Defensif (WT)", "WT",
     "Kondisi internal maupun eksternal sama-sama lemah, sehingga organisasi sebaiknya bersikap "
     "defensif dan memperkecil dampak ancaman."},
}};

// The labels write the en dash U+2013 between the bounds; the codes use the
// hyphen-minus.
inline constexpr std::array<ScaleInfo, 3> kRatingScales{{
    {"1-4", "1–4 (baku IFAS/EFAS)", 4.0},
    {"1-5", "1–5 (Likert)", 5.0},
    {"1-10", "1–10", 10.0},
}};

inline constexpr std::array<CodeLabel, 3> kAggregationMethods{{
    {"aritmatik", "Rata-rata aritmatik"},
    {"geometris", "Rata-rata geometris"},
    {"terbobot", "Rata-rata terbobot keahlian"},
}};

inline constexpr std::array<CodeLabel, 2> kWeightInputModes{{
    {"relatif", "Relatif (normalisasi otomatis)"},
    {"manual", "Desimal manual"},
}};

template <class E>
constexpr std::size_t index(E e) noexcept {
    return static_cast<std::size_t>(e);
}

// What the generic operations need of one enumeration.
template <class E, class Row, std::size_t N>
struct EnumTable {
    std::string_view name;
    const std::array<E, N>& members;
    const std::array<Row, N>& rows;
};

template <class E, class Row, std::size_t N>
constexpr EnumTable<E, Row, N> make_table(std::string_view name, const std::array<E, N>& members,
                                          const std::array<Row, N>& rows) noexcept {
    return {name, members, rows};
}

constexpr auto table_of(ViewMode) noexcept {
    return make_table("ViewMode", VIEW_MODES, kViewModes);
}
constexpr auto table_of(FactorCategory) noexcept {
    return make_table("FactorCategory", FACTOR_CATEGORIES, kFactorCategories);
}
constexpr auto table_of(Quadrant) noexcept {
    return make_table("Quadrant", QUADRANTS, kQuadrants);
}
constexpr auto table_of(RatingScale) noexcept {
    return make_table("RatingScale", RATING_SCALES, kRatingScales);
}
constexpr auto table_of(AggregationMethod) noexcept {
    return make_table("AggregationMethod", AGGREGATION_METHODS, kAggregationMethods);
}
constexpr auto table_of(WeightInputMode) noexcept {
    return make_table("WeightInputMode", WEIGHT_INPUT_MODES, kWeightInputModes);
}

[[noreturn]] void throw_lookup_error(std::string_view enum_name, std::string_view code);

}  // namespace detail

// The six enumerations of this header.
template <class E>
concept DomainEnum = requires(E member) {
    detail::table_of(member);
};

// The stable code of a member: its text form and what files store.
template <DomainEnum E>
constexpr std::string_view code(E member) noexcept {
    return detail::table_of(member).rows[detail::index(member)].code;
}

// The Indonesian display text of a member.
template <DomainEnum E>
constexpr std::string_view label(E member) noexcept {
    return detail::table_of(member).rows[detail::index(member)].label;
}

// Strengths and weaknesses are internal; opportunities and threats external.
constexpr bool is_internal(FactorCategory m) noexcept {
    return detail::kFactorCategories[detail::index(m)].is_internal;
}

// The quadrant's main strategy cell: "SO", "ST", "WO" or "WT".
constexpr std::string_view strategy(Quadrant m) noexcept {
    return detail::kQuadrants[detail::index(m)].strategy;
}

// One advice sentence for an organisation in the quadrant.
constexpr std::string_view strategy_advice(Quadrant m) noexcept {
    return detail::kQuadrants[detail::index(m)].strategy_advice;
}

// The lowest valid value: 1.0 on every scale.
constexpr double minimum(RatingScale) noexcept {
    return 1.0;
}

// The highest valid value: 4.0, 5.0 or 10.0.
constexpr double maximum(RatingScale m) noexcept {
    return detail::kRatingScales[detail::index(m)].maximum;
}

// The member whose code equals `code` exactly: no trimming, case counts,
// labels are not codes. Throws EnumLookupError for anything else.
template <DomainEnum E>
E from_code(std::string_view code) {
    constexpr auto table = detail::table_of(E{});
    for (E member : table.members) {
        if (tralvo::domain::code(member) == code) return member;
    }
    detail::throw_lookup_error(table.name, code);
}

// A member given either as itself or by its code, turned into the member
// only when resolve() is called, so that a record checks its fields in its
// own order.
template <class E>
class MemberOrCode {
  public:
    MemberOrCode(E member) : value_(member) {}
    template <class T>
    requires std::is_convertible_v<const T&, std::string_view> MemberOrCode(const T& code)
        : value_(std::string(std::string_view(code))) {}

    E resolve() const {
        if (const E* member = std::get_if<E>(&value_)) return *member;
        return from_code<E>(std::get<std::string>(value_));
    }

  private:
    std::variant<E, std::string> value_;
};

}  // namespace tralvo::domain

#pragma once

// The immutable records of the domain. Weight and Assessment admit only
// finite, non-negative numbers; FactorScore and SwotResult hold what the
// calculation gives them.

#include <concepts>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tralvo/domain/enums.hpp"

namespace tralvo::domain {

// A value handed to a number check: a number, or nullopt for a value of any
// other kind (absent, a text, a truth value, a list...), which the check
// refuses with "harus berupa bilangan". A truth value is never a number here,
// so the records refuse `bool` at compile time; readers of untyped data map
// it to nullopt.
using NumberInput = std::optional<double>;

// A single finite, non-negative number. Faults are reported on the field
// "weight". Negative zero is kept.
class Weight {
  public:
    Weight(NumberInput value);
    template <std::same_as<bool> B>
    Weight(B) = delete;

    double value() const noexcept { return value_; }
    double as_float() const noexcept { return value_; }
    explicit operator double() const noexcept { return value_; }

    bool operator==(const Weight&) const = default;

  private:
    double value_;
};

// One expert's judgement of one factor. The weight is checked before the
// rating, so when both are bad the error names "weight".
class Assessment {
  public:
    Assessment(NumberInput weight, NumberInput rating);
    template <class W, class R>
    requires std::same_as<W, bool> || std::same_as<R, bool> Assessment(W, R)
    = delete;

    double weight() const noexcept { return weight_; }
    double rating() const noexcept { return rating_; }

    bool operator==(const Assessment&) const = default;

  private:
    double weight_;
    double rating_;
};

// One factor after the experts' values have been combined: its weight
// normalised within its group, its combined rating, and weight × rating.
class FactorScore {
  public:
    FactorScore(std::string factor_id, FactorCategory category, double weight, double rating,
                double score)
        : factor_id_(std::move(factor_id)),
          category_(category),
          weight_(weight),
          rating_(rating),
          score_(score) {}

    const std::string& factor_id() const noexcept { return factor_id_; }
    FactorCategory category() const noexcept { return category_; }
    double weight() const noexcept { return weight_; }
    double rating() const noexcept { return rating_; }
    double score() const noexcept { return score_; }

    bool operator==(const FactorScore&) const = default;

  private:
    std::string factor_id_;
    FactorCategory category_;
    double weight_;
    double rating_;
    double score_;
};

// The result of a whole project: one score per factor in the project's
// factor order, the four category totals, IFAS, EFAS, the two axes and the
// quadrant.
class SwotResult {
  public:
    SwotResult(std::vector<FactorScore> scores, double total_strength, double total_weakness,
               double total_opportunity, double total_threat, double ifas, double efas, double x,
               double y, Quadrant quadrant)
        : scores_(std::move(scores)),
          total_strength_(total_strength),
          total_weakness_(total_weakness),
          total_opportunity_(total_opportunity),
          total_threat_(total_threat),
          ifas_(ifas),
          efas_(efas),
          x_(x),
          y_(y),
          quadrant_(quadrant) {}

    const std::vector<FactorScore>& scores() const noexcept { return scores_; }
    double total_strength() const noexcept { return total_strength_; }
    double total_weakness() const noexcept { return total_weakness_; }
    double total_opportunity() const noexcept { return total_opportunity_; }
    double total_threat() const noexcept { return total_threat_; }
    double ifas() const noexcept { return ifas_; }
    double efas() const noexcept { return efas_; }
    double x() const noexcept { return x_; }
    double y() const noexcept { return y_; }
    Quadrant quadrant() const noexcept { return quadrant_; }

    bool operator==(const SwotResult&) const = default;

  private:
    std::vector<FactorScore> scores_;
    double total_strength_;
    double total_weakness_;
    double total_opportunity_;
    double total_threat_;
    double ifas_;
    double efas_;
    double x_;
    double y_;
    Quadrant quadrant_;
};

}  // namespace tralvo::domain

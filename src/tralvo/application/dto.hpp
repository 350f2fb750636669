#pragma once

// The records through which the application services talk to their callers.
//
// The display records (…DTO) carry texts that are ready to show: a field
// named `category` or `quadrant` holds the code and the field beside it with
// the suffix `_label` the Indonesian label. ProjectSummaryDTO holds the labels
// of the three settings under their plain names and the codes under the same
// names with the suffix `_value`.
//
// The import records are filled by the CSV readers and taken in by
// ProjectService::import_factors and ProjectService::import_assessments.
//
// Every record is a plain value: it checks and converts nothing, holds what it
// was built with, and compares equal to another of its kind when every field
// does.

#include <cstdint>
#include <string>
#include <vector>

#include "tralvo/domain/enums.hpp"

namespace tralvo::application {

// The summary of one project, for the project list and the active-project
// summary.
struct ProjectSummaryDTO {
    std::string id;
    std::string name;
    std::string description;
    std::string rating_scale;              // label
    std::string aggregation_method;        // label
    std::string weight_input_mode;         // label
    std::string rating_scale_value;        // code, such as "1-4"
    std::string aggregation_method_value;  // code, such as "aritmatik"
    std::string weight_input_mode_value;   // code, such as "relatif"
    std::int64_t factor_count;
    std::int64_t expert_count;
    std::string quadrant;  // "I" to "IV"
    std::string quadrant_label;
    std::string strategy;  // "SO", "ST", "WO" or "WT"
    double ifas;
    double efas;
    double x;
    double y;

    bool operator==(const ProjectSummaryDTO&) const = default;
};

// One factor, ready for display.
struct FactorDTO {
    std::string id;
    std::string category;  // "S", "W", "O" or "T"
    std::string category_label;
    std::string name;
    std::string description;
    std::string action;
    std::int64_t order;  // position within its category

    bool operator==(const FactorDTO&) const = default;
};

// One expert with the number of assessments the expert holds.
struct ExpertDTO {
    std::string id;
    std::string name;
    double weight;  // the expertise weight
    std::int64_t assessment_count;
    std::string phone = "";
    std::string email = "";
    std::string notes = "";

    bool operator==(const ExpertDTO&) const = default;
};

// The score of one factor after aggregation.
struct FactorScoreDTO {
    std::string factor_id;
    std::string name;
    std::string category;
    std::string category_label;
    double weight;  // final weight, renormalised within its group
    double rating;  // aggregated rating
    double score;   // weight × rating

    bool operator==(const FactorScoreDTO&) const = default;
};

// The complete result of one project.
struct SwotResultDTO {
    std::vector<FactorScoreDTO> scores;  // in the project's factor order
    double total_strength;
    double total_weakness;
    double total_opportunity;
    double total_threat;
    double ifas;
    double efas;
    double x;
    double y;
    std::string quadrant;
    std::string quadrant_label;
    std::string strategy;

    bool operator==(const SwotResultDTO&) const = default;
};

// One expert's assessment of one factor, as the expert entered it.
struct ExpertAssessmentDTO {
    std::string expert_id;
    std::string expert_name;
    double weight;
    double rating;

    bool operator==(const ExpertAssessmentDTO&) const = default;
};

// Each expert's values for one factor beside the aggregated outcome.
struct ComparisonRowDTO {
    std::string factor_id;
    std::string factor_name;
    std::string category;
    std::string category_label;
    std::vector<ExpertAssessmentDTO> expert_values;  // in the project's expert order
    double weight;
    double rating;
    double score;

    bool operator==(const ComparisonRowDTO&) const = default;
};

// The outcome of an import, shown to the user.
struct ImportOutcomeDTO {
    std::int64_t imported;
    std::int64_t skipped;

    bool operator==(const ImportOutcomeDTO&) const = default;
};

// The makings of one factor, read from an import file.
struct FactorInput {
    domain::FactorCategory category;
    std::string name;
    std::string description = "";
    std::string action = "";

    bool operator==(const FactorInput&) const = default;
};

// The accepted rows of a factor import file and the number passed over.
struct FactorImportResult {
    std::vector<FactorInput> rows;
    std::int64_t skipped = 0;

    bool operator==(const FactorImportResult&) const = default;
};

// One assessment row of an import file.
struct AssessmentInput {
    std::string factor_name;  // as the file gives it
    double weight;
    double rating;

    bool operator==(const AssessmentInput&) const = default;
};

// The accepted rows of an assessment import file and the number passed over.
struct AssessmentImportResult {
    std::vector<AssessmentInput> rows;
    std::int64_t skipped = 0;

    bool operator==(const AssessmentImportResult&) const = default;
};

}  // namespace tralvo::application

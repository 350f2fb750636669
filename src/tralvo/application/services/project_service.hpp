#pragma once

// The single door through which the pages and the main window read and
// change projects.
//
// The service loads every project once, when it is built, and keeps them in
// memory in the store's order together with the identity of the active
// project. Each change edits the in-memory project and then hands the whole
// project to the repository's save, once. A change checks all of its input
// before it assigns anything, so a refused change leaves memory as it was; a
// change whose save fails stays in memory and reaches the store with the next
// successful save of that project. Reading operations answer with an empty
// list, an empty mapping or nothing when no project is active and never save.
// No error is caught: each reaches the caller.
//
// Only the user-interface thread may call the service.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tralvo/application/dto.hpp"
#include "tralvo/application/ports.hpp"
#include "tralvo/application/services/swot_calculator.hpp"
#include "tralvo/domain/enums.hpp"
#include "tralvo/domain/identity.hpp"
#include "tralvo/domain/project.hpp"
#include "tralvo/domain/value_objects.hpp"

namespace tralvo::application {

// What to build the service with besides its repository.
struct ProjectServiceOptions {
    // Computes every result; a SwotService when none is given.
    std::shared_ptr<const SwotCalculator> calculator = nullptr;
    // The project to make active at start, usually the one active when the
    // program last closed. When no loaded project has it, the first project
    // is active, or none when there are none.
    std::optional<std::string> initial_project_id = std::nullopt;
    // The random source of new identities; required. The program passes the
    // system's secure source, tests a source of their own. An identity
    // already taken in its scope (the loaded projects; the factors and
    // experts of one project) is drawn again.
    domain::RandomBytes identity_source = nullptr;
};

// The arguments of the creating and the changing operations. A field
// without a default must be given (the compiler warns when one is left out
// of a designated initializer); a change replaces every field it names.

// A new project; the defaults are those of a new project.
struct NewProject {
    std::string name;
    std::string description = "";
    domain::RatingScale rating_scale = domain::RatingScale::SKALA_1_4;
    domain::AggregationMethod aggregation_method = domain::AggregationMethod::ARITMATIK;
    domain::WeightInputMode weight_input_mode = domain::WeightInputMode::RELATIF;
};

// A project's name, description and calculation settings, all replaced.
struct ProjectDetails {
    std::string name;
    std::string description;
    domain::RatingScale rating_scale;
    domain::AggregationMethod aggregation_method;
    domain::WeightInputMode weight_input_mode;
};

struct NewFactor {
    domain::FactorCategory category;
    std::string name;
    std::string description = "";
    std::string action = "";
};

// A factor's category and texts, all replaced.
struct FactorDetails {
    domain::FactorCategory category;
    std::string name;
    std::string description;
    std::string action;
};

struct NewExpert {
    std::string name;
    double weight = 1.0;  // the expertise weight
    std::string phone = "";
    std::string email = "";
    std::string notes = "";
};

// An expert's name, expertise weight and contact texts, all replaced.
struct ExpertDetails {
    std::string name;
    double weight;
    std::string phone = "";
    std::string email = "";
    std::string notes = "";
};

// The active project with a freshly calculated result, for the exports.
struct ProjectSnapshot {
    std::shared_ptr<const domain::Project> project;
    domain::SwotResult result;
};

class ProjectService {
  public:
    // Loads every project from `repository` (its errors end the
    // construction) and resolves the active project. Throws
    // std::invalid_argument when `options` has no identity source.
    explicit ProjectService(std::shared_ptr<ProjectRepository> repository,
                            ProjectServiceOptions options = {});

    ProjectService(const ProjectService&) = delete;
    ProjectService& operator=(const ProjectService&) = delete;

    // --- The active project -------------------------------------------------

    const std::optional<std::string>& active_project_id() const noexcept { return active_id_; }
    bool has_active_project() const;

    // The live in-memory project (the first with the active identity), or
    // nullptr. It follows later changes; it stays valid after a delete.
    std::shared_ptr<const domain::Project> active_project() const;

    // Makes the project active; writes nothing. NotFoundError
    // "Proyek '<id>' tidak ditemukan" when no loaded project has the identity.
    void set_active_project(std::string_view project_id);

    // --- Projects -------------------------------------------------------------

    // One summary per loaded project, in order. Each project is calculated
    // once after each change: until the next change (of any project, a
    // failed save included) the same summaries come back without a new
    // calculation.
    std::vector<ProjectSummaryDTO> list_projects() const;

    // The summary of the active project, as list_projects gives it, or
    // nothing without an active project. Only the active project is
    // calculated when list_projects has not been asked since the last
    // change.
    std::optional<ProjectSummaryDTO> active_summary() const;

    // Creates and saves a project, appends it and makes it active. When the
    // save fails the project is dropped again and the active project stays.
    std::shared_ptr<const domain::Project> create_project(const NewProject& details);

    // Replaces the active project's name, description and all three settings.
    // Factors, experts, assessments and strategies stay.
    void update_project(const ProjectDetails& details);

    // Removes the project from the store first, then every loaded project with
    // that identity. When it was active, the first remaining project becomes
    // active, or none.
    void delete_project(std::string_view project_id);

    // --- Factors of the active project --------------------------------------

    // One category, or all of them grouped S, W, O, T; each in display order.
    std::vector<FactorDTO> list_factors(
        std::optional<domain::FactorCategory> category = std::nullopt) const;

    // The new factor goes last in its category.
    FactorDTO add_factor(const NewFactor& details);

    // The factor keeps its order number, also in a new category.
    void update_factor(std::string_view factor_id, const FactorDetails& details);

    // Removes the factor and every expert's assessment of it; the others keep
    // their order numbers.
    void delete_factor(std::string_view factor_id);

    // Exchanges the factor with the one `direction` places away in its
    // category's display order and renumbers that category 0 to n-1. A target
    // outside the category changes and saves nothing.
    void move_factor(std::string_view factor_id, std::int64_t direction);

    // Appends every row as a new factor, each last in its category, and saves
    // once (also for no rows). A row that is refused refuses the whole import.
    ImportOutcomeDTO import_factors(const FactorImportResult& result);

    // --- Experts and assessments of the active project -----------------------

    std::vector<ExpertDTO> list_experts() const;
    ExpertDTO add_expert(const NewExpert& details);
    void update_expert(std::string_view expert_id, const ExpertDetails& details);
    void delete_expert(std::string_view expert_id);

    // The weight and rating as entered, or nothing (no active project, no such
    // expert, or no assessment of that factor).
    std::optional<domain::Assessment> assessment(std::string_view expert_id,
                                                 std::string_view factor_id) const;

    // Records the assessment after the project's checks of scale and mode.
    void set_assessment(std::string_view expert_id, std::string_view factor_id, double weight,
                        double rating);

    // Applies the rows to the expert, matching each row's factor name to the
    // factors by trimmed, case-folded name (the later of two equal names
    // wins). A row that names no factor, or that the project refuses, is
    // skipped and counted with the reader's own skips. Saves once.
    ImportOutcomeDTO import_assessments(std::string_view expert_id,
                                        const AssessmentImportResult& result);

    // --- Strategies of the active project ------------------------------------

    // A copy of every cell's texts, cells in the project's order.
    domain::StrategyMap strategies() const;

    // Appends the trimmed text to the cell (adding the cell when missing).
    // AppError "Teks strategi belum diisi" for a blank text.
    void add_strategy(std::string_view cell, std::string_view text);

    // NotFoundError "Strategi ke-<index> tidak ditemukan pada sel <cell>" for a
    // position outside the cell's list.
    void remove_strategy(std::string_view cell, std::int64_t index);

    // --- Results of the active project -------------------------------------

    std::optional<SwotResultDTO> result() const;
    std::optional<ProjectSnapshot> project_snapshot() const;
    std::vector<ComparisonRowDTO> comparison() const;

  private:
    std::shared_ptr<domain::Project> find_active() const;
    domain::Project& active_or_raise();
    void save(const domain::Project& project);
    std::string new_identity(const domain::IdentityTaken& taken) const;
    std::string new_member_identity(const domain::Project& project) const;

    std::shared_ptr<ProjectRepository> repository_;
    std::shared_ptr<const SwotCalculator> calculator_;
    domain::RandomBytes identity_source_;
    std::vector<std::shared_ptr<domain::Project>> projects_;
    std::optional<std::string> active_id_;
    // What list_projects answered since the last change, if it was asked.
    mutable std::optional<std::vector<ProjectSummaryDTO>> summaries_;
};

}  // namespace tralvo::application

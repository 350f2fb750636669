/*
 * Holds the projects in memory, loaded from the repository at construction, and carries out the
 * application's operations on them. Work on factors, experts, strategies and results concerns the
 * active project, which is remembered by identity and looked up afresh on each call: reads answer
 * with an empty value when there is none, while changes go through active_or_raise() and throw. A
 * change edits the project in memory first and then calls save(), which drops the cached summaries
 * and hands the project to the repository. Scores are not stored with a project but computed by
 * the calculator on request, and the helpers at the top turn them into DTOs.
 */
#include "tralvo/application/services/project_service.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "tralvo/application/services/swot_service.hpp"
#include "tralvo/domain/exceptions.hpp"
#include "tralvo/domain/strategy_cells.hpp"
#include "tralvo/domain/text_rules.hpp"
#include "tralvo/text/casefold.hpp"
#include "tralvo/text/whitespace.hpp"

namespace tralvo::application {
namespace {

using domain::Expert;
using domain::Factor;
using domain::Project;

constexpr const char* kNoActiveProject = "Belum ada proyek aktif. Buat proyek terlebih dahulu.";

std::string project_not_found(std::string_view project_id) {
    return "Proyek '" + std::string(project_id) + "' tidak ditemukan";
}

// A preferred identity counts only if a loaded project has it; otherwise the first project is
// chosen, and with no projects at all there is no active one. A stale preference therefore falls
// back instead of failing.
std::optional<std::string> resolve_initial_id(const std::vector<std::shared_ptr<Project>>& projects,
                                              const std::optional<std::string>& preferred) {
    if (preferred) {
        for (const auto& project : projects) {
            if (project->id == *preferred) return preferred;
        }
    }
    if (!projects.empty()) return projects.front()->id;
    return std::nullopt;
}

// The count doubles as the order of the next factor in the category, since orders start at 0: with
// three strengths present, a new one gets order 3.
std::int64_t count_in_category(const Project& project, domain::FactorCategory category) {
    return std::count_if(project.factors.begin(), project.factors.end(),
                         [category](const Factor& f) { return f.category == category; });
}

// The key by which an imported row finds its factor.
std::string name_key(std::string_view name) {
    // Outer whitespace and letter case do not count, so " Modal Kuat " and "modal kuat" give the
    // same key. Both sides of the lookup in import_assessments() must go through this function.
    return text::casefold(text::strip_view(name));
}

// Each setting appears twice: the plain field carries the label, the field ending in _value the
// code. The result must have been calculated from this same project, which nothing here checks.
ProjectSummaryDTO summary_dto(const Project& project, const domain::SwotResult& result) {
    return ProjectSummaryDTO{
        .id = project.id,
        .name = project.name,
        .description = project.description,
        .rating_scale = std::string(domain::label(project.rating_scale)),
        .aggregation_method = std::string(domain::label(project.aggregation_method)),
        .weight_input_mode = std::string(domain::label(project.weight_input_mode)),
        .rating_scale_value = std::string(domain::code(project.rating_scale)),
        .aggregation_method_value = std::string(domain::code(project.aggregation_method)),
        .weight_input_mode_value = std::string(domain::code(project.weight_input_mode)),
        .factor_count = static_cast<std::int64_t>(project.factors.size()),
        .expert_count = static_cast<std::int64_t>(project.experts.size()),
        .quadrant = std::string(domain::code(result.quadrant())),
        .quadrant_label = std::string(domain::label(result.quadrant())),
        .strategy = std::string(domain::strategy(result.quadrant())),
        .ifas = result.ifas(),
        .efas = result.efas(),
        .x = result.x(),
        .y = result.y(),
    };
}

FactorDTO factor_dto(const Factor& factor) {
    return FactorDTO{
        .id = factor.id,
        .category = std::string(domain::code(factor.category)),
        .category_label = std::string(domain::label(factor.category)),
        .name = factor.name,
        .description = factor.description,
        .action = factor.action,
        .order = factor.order,
    };
}

ExpertDTO expert_dto(const Expert& expert) {
    return ExpertDTO{
        .id = expert.id,
        .name = expert.name,
        .weight = expert.weight,
        .assessment_count = static_cast<std::int64_t>(expert.assessments.size()),
        .phone = expert.phone,
        .email = expert.email,
        .notes = expert.notes,
    };
}

// The first factor with each identity, as Project::find_factor finds it.
std::unordered_map<std::string_view, const Factor*> factors_by_id(const Project& project) {
    // Keys are views of the factors' own identities and values point into project.factors, so the
    // index is usable only while that list is neither changed nor destroyed.
    std::unordered_map<std::string_view, const Factor*> index;
    index.reserve(project.factors.size());
    for (const Factor& factor : project.factors)
        index.try_emplace(factor.id, &factor);
    return index;
}

FactorScoreDTO score_dto(const Project& project,
                         const std::unordered_map<std::string_view, const Factor*>& factors,
                         const domain::FactorScore& score) {
    // The index covers every factor of the project, so the fallback is reached only by a score
    // whose factor the project does not have, and find_factor() then decides the outcome.
    const auto found = factors.find(score.factor_id());
    const Factor& factor =
        found != factors.end() ? *found->second : project.find_factor(score.factor_id());
    return FactorScoreDTO{
        .factor_id = score.factor_id(),
        .name = factor.name,
        .category = std::string(domain::code(score.category())),
        .category_label = std::string(domain::label(score.category())),
        .weight = score.weight(),
        .rating = score.rating(),
        .score = score.score(),
    };
}

SwotResultDTO result_dto(const Project& project, const domain::SwotResult& result) {
    // Built once for the whole result, so that each score costs one hash lookup instead of a walk
    // through the factors.
    const auto factors = factors_by_id(project);
    std::vector<FactorScoreDTO> scores;
    scores.reserve(result.scores().size());
    for (const domain::FactorScore& score : result.scores()) {
        scores.push_back(score_dto(project, factors, score));
    }
    return SwotResultDTO{
        .scores = std::move(scores),
        .total_strength = result.total_strength(),
        .total_weakness = result.total_weakness(),
        .total_opportunity = result.total_opportunity(),
        .total_threat = result.total_threat(),
        .ifas = result.ifas(),
        .efas = result.efas(),
        .x = result.x(),
        .y = result.y(),
        .quadrant = std::string(domain::code(result.quadrant())),
        .quadrant_label = std::string(domain::label(result.quadrant())),
        .strategy = std::string(domain::strategy(result.quadrant())),
    };
}

}  // namespace

// A missing calculator is replaced by a SwotService, but a missing repository or identity source
// is refused, and this before the repository is first used.
ProjectService::ProjectService(std::shared_ptr<ProjectRepository> repository,
                               ProjectServiceOptions options)
    : repository_(std::move(repository)),
      calculator_(options.calculator ? std::move(options.calculator)
                                     : std::make_shared<const SwotService>()),
      identity_source_(std::move(options.identity_source)) {
    if (!repository_) throw std::invalid_argument("ProjectService needs a repository");
    if (!identity_source_) throw std::invalid_argument("ProjectService needs an identity source");
    std::vector<Project> loaded = repository_->list_all();
    projects_.reserve(loaded.size());
    // Each project gets its own shared_ptr, so a caller holding one from active_project() keeps it
    // alive even after delete_project() has taken it off the list.
    for (Project& project : loaded)
        projects_.push_back(std::make_shared<Project>(std::move(project)));
    // Has to follow the loop, because the choice is made among the projects already in projects_.
    active_id_ = resolve_initial_id(projects_, options.initial_project_id);
}

// --- The active project ------------------------------------------------------

std::shared_ptr<Project> ProjectService::find_active() const {
    if (!active_id_) return nullptr;
    for (const auto& project : projects_) {
        if (project->id == *active_id_) return project;
    }
    return nullptr;
}

bool ProjectService::has_active_project() const {
    return find_active() != nullptr;
}

std::shared_ptr<const Project> ProjectService::active_project() const {
    return find_active();
}

// The local shared_ptr ends with this call, but projects_ still owns the project, so the reference
// holds as long as the project stays on the list.
Project& ProjectService::active_or_raise() {
    const std::shared_ptr<Project> project = find_active();
    if (!project) throw domain::AppError(kNoActiveProject);
    return *project;
}

// Every change of a project ends here, whether its save then succeeds or
// not.
void ProjectService::save(const Project& project) {
    // Dropped before the write, because the project in memory is already changed by now and keeps
    // that change if the repository throws; summaries computed earlier would no longer match it.
    summaries_.reset();
    repository_->save(project);
}

std::string ProjectService::new_identity(const domain::IdentityTaken& taken) const {
    return domain::new_identity(taken, identity_source_);
}

// New factors and experts take an identity that no factor or expert of their
// project has.
std::string ProjectService::new_member_identity(const Project& project) const {
    // Factors and experts share one pool of identities, so a new expert cannot take a factor's
    // identity either. The lambda holds the project by reference, which is enough as it is used
    // only during this call.
    return new_identity([&project](std::string_view id) { return project.has_member_id(id); });
}

// The identity is checked before it is stored, so a refused call leaves the previous project
// active. The cached summaries stay, as they do not depend on which project is active, and nothing
// is written to the repository.
void ProjectService::set_active_project(std::string_view project_id) {
    const bool known = std::any_of(projects_.begin(), projects_.end(),
                                   [project_id](const auto& p) { return p->id == project_id; });
    if (!known) throw domain::NotFoundError(project_not_found(project_id));
    active_id_ = std::string(project_id);
}

// --- Projects ----------------------------------------------------------------

std::vector<ProjectSummaryDTO> ProjectService::list_projects() const {
    // The first call after a change calculates every project; later calls return a copy of the
    // cached list until save() or delete_project() clears it. The method is const, yet it fills
    // the cache.
    if (!summaries_) {
        std::vector<ProjectSummaryDTO> summaries;
        summaries.reserve(projects_.size());
        for (const auto& project : projects_) {
            summaries.push_back(summary_dto(*project, calculator_->calculate(*project)));
        }
        summaries_ = std::move(summaries);
    }
    return *summaries_;
}

// Takes the summary from the cache when list_projects() has filled it. Otherwise it calculates the
// active project alone and leaves the cache empty, since a list with a single entry would pass for
// the complete one.
std::optional<ProjectSummaryDTO> ProjectService::active_summary() const {
    if (!active_id_) return std::nullopt;
    if (summaries_) {
        for (const ProjectSummaryDTO& summary : *summaries_)
            if (summary.id == *active_id_) return summary;
        return std::nullopt;
    }
    const std::shared_ptr<const Project> project = find_active();
    if (!project) return std::nullopt;
    return summary_dto(*project, calculator_->calculate(*project));
}

std::shared_ptr<const Project> ProjectService::create_project(const NewProject& details) {
    // Compares with the other projects only; the identities of factors and experts are kept apart
    // within their own project by new_member_identity().
    const auto taken = [this](std::string_view id) {
        return std::any_of(projects_.begin(), projects_.end(),
                           [id](const auto& p) { return p->id == id; });
    };
    auto project = std::make_shared<Project>(new_identity(taken), details.name, details.description,
                                             details.rating_scale, details.aggregation_method,
                                             details.weight_input_mode);
    // The project joins the list before the save, so the handler below can take it off with
    // pop_back(): it is still the last entry at that point.
    projects_.push_back(project);
    try {
        save(*project);
    } catch (...) {
        // A project the store never received does not linger in memory.
        projects_.pop_back();
        throw;
    }
    // Set only once the save has succeeded, so a failed creation leaves the earlier project
    // active.
    active_id_ = project->id;
    return project;
}

void ProjectService::update_project(const ProjectDetails& details) {
    Project& project = active_or_raise();
    // The constructor checks the new fields; the lists move over only once
    // it has passed, so a refused change leaves the project as it was.
    Project changed(project.id, details.name, details.description, details.rating_scale,
                    details.aggregation_method, details.weight_input_mode);
    changed.factors = std::move(project.factors);
    changed.experts = std::move(project.experts);
    changed.strategies = std::move(project.strategies);
    // Assigns into the existing object instead of replacing the shared_ptr, so everyone who
    // already holds this project sees the new details. Its identity was passed to the constructor
    // above and stays the same.
    project = std::move(changed);
    save(project);
}

void ProjectService::delete_project(std::string_view project_id) {
    // A copy: the view may point into a project that is about to go.
    const std::string id(project_id);
    // The repository goes first: if it throws, the list, the cached summaries and the active
    // identity are all still as they were.
    repository_->remove(id);
    summaries_.reset();
    std::erase_if(projects_, [&id](const auto& p) { return p->id == id; });
    // Deleting another project leaves the active one alone. When the active one goes, the first
    // remaining project takes its place, or none if the list is now empty; with projects A, B and
    // C and B active, deleting B makes A active.
    if (active_id_ == id) {
        active_id_ = projects_.empty() ? std::nullopt : std::optional(projects_.front()->id);
    }
}

// --- Factors -----------------------------------------------------------------

std::vector<FactorDTO> ProjectService::list_factors(
    std::optional<domain::FactorCategory> category) const {
    // The shared_ptr is kept for the whole call because append works with pointers into the
    // project's factors.
    const std::shared_ptr<const Project> project = active_project();
    if (!project) return {};
    std::vector<FactorDTO> factors;
    const auto append = [&](domain::FactorCategory c) {
        for (const Factor* factor : project->factors_by_category(c)) {
            factors.push_back(factor_dto(*factor));
        }
    };
    if (category) {
        append(*category);
    } else {
        // Without a filter the factors come grouped by category, in the order of
        // FACTOR_CATEGORIES, not in the order in which they were added.
        for (domain::FactorCategory c : domain::FACTOR_CATEGORIES)
            append(c);
    }
    return factors;
}

FactorDTO ProjectService::add_factor(const NewFactor& details) {
    Project& project = active_or_raise();
    // Counted before the new factor is appended; counting afterwards would include the factor
    // itself and give an order one too high.
    const std::int64_t order = count_in_category(project, details.category);
    project.add_factor(Factor(new_member_identity(project), details.category, details.name,
                              details.description, details.action, order));
    save(project);
    return factor_dto(project.factors.back());
}

void ProjectService::update_factor(std::string_view factor_id, const FactorDetails& details) {
    Project& project = active_or_raise();
    Factor& factor = project.find_factor(factor_id);
    // The replacement is complete before the assignment begins, so a constructor that throws
    // leaves the old factor in place. Identity and order are carried over, which keeps the
    // experts' assessments attached, as they are filed under the identity.
    factor = Factor(factor.id, details.category, details.name, details.description, details.action,
                    factor.order);
    save(project);
}

void ProjectService::delete_factor(std::string_view factor_id) {
    Project& project = active_or_raise();
    const std::string id(factor_id);  // the view may point into the factor that goes
    // The returned reference is dropped: the call is here so that an unknown identity ends the
    // operation before anything is erased or saved.
    project.find_factor(id);
    std::erase_if(project.factors, [&id](const Factor& f) { return f.id == id; });
    // Assessments are stored with the experts under the factor's identity, so they have to be
    // removed separately; left behind, they would still be counted in assessment_count.
    for (Expert& expert : project.experts)
        expert.assessments.erase(id);
    save(project);
}

// Moves a factor by `direction` places among those of its own category, negative towards the
// front. A move beyond either end does nothing and saves nothing.
void ProjectService::move_factor(std::string_view factor_id, std::int64_t direction) {
    Project& project = active_or_raise();
    const Factor& factor = project.find_factor(factor_id);
    std::vector<Factor*> siblings = project.factors_by_category(factor.category);
    // The first sibling equal to the factor, as a search by value finds it.
    const auto position = std::find_if(siblings.begin(), siblings.end(),
                                       [&factor](const Factor* f) { return *f == factor; });
    const auto index = static_cast<std::int64_t>(position - siblings.begin());
    // With three siblings, last is 2. At index 2 a direction of 1 exceeds 2 - 2 = 0 and is
    // refused, while -1 is not below -2 and goes ahead.
    const auto last = static_cast<std::int64_t>(siblings.size()) - 1;
    // Compared without forming index + direction, which could overflow.
    if (direction < -index || direction > last - index) return;

    // Swaps pointers in the local list only. The factors keep their places in project.factors, and
    // the move takes effect through the order fields written below.
    std::swap(siblings[static_cast<std::size_t>(index)],
              siblings[static_cast<std::size_t>(index + direction)]);
    // Renumbers the whole category from 0 and not just the two that changed places, which also
    // closes gaps left by deleted factors. Moving C one place up in A, B, C gives A 0, C 1, B 2.
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        siblings[i]->order = static_cast<std::int64_t>(i);
    }
    save(project);
}

ImportOutcomeDTO ProjectService::import_factors(const FactorImportResult& result) {
    Project& project = active_or_raise();

    // Every row becomes a factor before the first is appended, so a refused
    // row leaves the project as it was.
    std::array<std::int64_t, domain::FACTOR_CATEGORIES.size()> counts{};
    // The array is indexed by the category's numeric value, so those values must stay below the
    // number of categories.
    for (domain::FactorCategory c : domain::FACTOR_CATEGORIES) {
        counts[static_cast<std::size_t>(c)] = count_in_category(project, c);
    }
    // Every new identity differs from the project's and from the others'.
    domain::TakenIdentities taken;
    // Factors and experts are both entered, to keep the same rule as new_member_identity(), but
    // gathered once for all rows instead of searching the project for each.
    for (const Factor& factor : project.factors)
        taken.add(factor.id);
    for (const Expert& expert : project.experts)
        taken.add(expert.id);
    std::vector<Factor> added;
    added.reserve(result.rows.size());
    for (const FactorInput& row : result.rows) {
        // The increment comes after the read, so rows of one category continue its numbering: with
        // three strengths already there, two imported ones get orders 3 and 4.
        const std::int64_t order = counts[static_cast<std::size_t>(row.category)]++;
        added.emplace_back(taken.draw(identity_source_), row.category, row.name, row.description,
                           row.action, order);
    }

    // Room for all the new factors is made at once, so the list need not grow again while they are
    // appended.
    project.factors.reserve(project.factors.size() + added.size());
    for (Factor& factor : added)
        project.add_factor(std::move(factor));
    save(project);
    // The factors in `added` have been moved from, but the vector still has its elements, so its
    // size remains the number imported. The skipped count comes unchanged from the reader's
    // result.
    return ImportOutcomeDTO{.imported = static_cast<std::int64_t>(added.size()),
                            .skipped = result.skipped};
}

// --- Experts and assessments -------------------------------------------------

std::vector<ExpertDTO> ProjectService::list_experts() const {
    const std::shared_ptr<const Project> project = active_project();
    if (!project) return {};
    std::vector<ExpertDTO> experts;
    experts.reserve(project->experts.size());
    for (const Expert& expert : project->experts)
        experts.push_back(expert_dto(expert));
    return experts;
}

ExpertDTO ProjectService::add_expert(const NewExpert& details) {
    Project& project = active_or_raise();
    // The identity is drawn while the expert is being built, before it joins the project, so it is
    // compared only with members already there.
    project.add_expert(Expert(new_member_identity(project), details.name, details.weight,
                              details.phone, details.email, details.notes));
    save(project);
    return expert_dto(project.experts.back());
}

void ProjectService::update_expert(std::string_view expert_id, const ExpertDetails& details) {
    Project& project = active_or_raise();
    Expert& expert = project.find_expert(expert_id);
    // The assessments move over only once the constructor's checks passed.
    Expert changed(expert.id, details.name, details.weight, details.phone, details.email,
                   details.notes);
    changed.assessments = std::move(expert.assessments);
    // Identity and assessments carry over; everything else comes from `details`. Assigning in
    // place also keeps the expert's position in the list.
    expert = std::move(changed);
    save(project);
}

void ProjectService::delete_expert(std::string_view expert_id) {
    Project& project = active_or_raise();
    const std::string id(expert_id);  // the view may point into the expert that goes
    project.find_expert(id);
    // The expert's assessments are part of the expert and go with it, so unlike delete_factor()
    // nothing else needs clearing.
    std::erase_if(project.experts, [&id](const Expert& e) { return e.id == id; });
    save(project);
}

std::optional<domain::Assessment> ProjectService::assessment(std::string_view expert_id,
                                                             std::string_view factor_id) const {
    const std::shared_ptr<const Project> project = active_project();
    if (!project) return std::nullopt;
    // Searched by hand instead of through find_expert(), so that an unknown expert gives an empty
    // answer here, just as a missing active project does.
    const auto expert = std::find_if(project->experts.begin(), project->experts.end(),
                                     [expert_id](const Expert& e) { return e.id == expert_id; });
    if (expert == project->experts.end()) return std::nullopt;
    return expert->assessment_for(factor_id);
}

void ProjectService::set_assessment(std::string_view expert_id, std::string_view factor_id,
                                    double weight, double rating) {
    Project& project = active_or_raise();
    // When the project refuses the values or identities by throwing, save() is not reached.
    project.set_assessment(expert_id, factor_id, weight, rating);
    save(project);
}

ImportOutcomeDTO ProjectService::import_assessments(std::string_view expert_id,
                                                    const AssessmentImportResult& result) {
    Project& project = active_or_raise();
    // Checked ahead of the rows, so an unknown expert ends the import with an error instead of
    // having each row counted as skipped.
    project.find_expert(expert_id);

    // Later factors replace earlier ones with the same key.
    std::unordered_map<std::string, std::string_view> by_name;
    by_name.reserve(project.factors.size());
    for (const Factor& factor : project.factors) {
        by_name.insert_or_assign(name_key(factor.name), factor.id);
    }

    std::int64_t imported = 0;
    // Starts from the rows already skipped when the file was read. With 1 of those and 5 rows
    // here, one with an unknown name and one refused by the project, the outcome is 3 imported and
    // 3 skipped.
    std::int64_t skipped = result.skipped;
    for (const AssessmentInput& row : result.rows) {
        const auto found = by_name.find(name_key(row.factor_name));
        if (found == by_name.end()) {
            ++skipped;
            continue;
        }
        // A row the domain refuses is counted and the import goes on; exceptions of other kinds
        // are passed to the caller.
        try {
            project.set_assessment(expert_id, found->second, row.weight, row.rating);
        } catch (const domain::AppError&) {
            ++skipped;
            continue;
        }
        ++imported;
    }
    // One save covers all the rows, and it takes place even when none of them was imported.
    save(project);
    return ImportOutcomeDTO{.imported = imported, .skipped = skipped};
}

// --- Strategies --------------------------------------------------------------

domain::StrategyMap ProjectService::strategies() const {
    const std::shared_ptr<const Project> project = active_project();
    if (!project) return {};
    return project->strategies;
}

void ProjectService::add_strategy(std::string_view cell, std::string_view text) {
    Project& project = active_or_raise();
    std::string cleaned = domain::clean_text(text);
    // Tested after cleaning, so a text of which nothing remains is refused too, and before
    // strategies[cell] is reached, so the refusal leaves the map untouched.
    if (cleaned.empty()) throw domain::AppError("Teks strategi belum diisi");
    project.strategies[cell].push_back(std::move(cleaned));
    save(project);
}

void ProjectService::remove_strategy(std::string_view cell, std::int64_t index) {
    Project& project = active_or_raise();
    std::vector<std::string>* texts = project.strategies.find(cell);
    // A cell that is not found counts as having no texts, so every index is refused below and
    // `texts` cannot be null once the check is passed. With two texts, 0 and 1 are accepted and 2
    // is not.
    const std::size_t size = texts ? texts->size() : 0;
    if (index < 0 || static_cast<std::uint64_t>(index) >= size) {
        throw domain::NotFoundError("Strategi ke-" + std::to_string(index) +
                                    " tidak ditemukan pada sel " + std::string(cell));
    }
    // Only the text goes; the cell stays in the map even when its list becomes empty. Later texts
    // move down by one, so indexes obtained earlier no longer fit.
    texts->erase(texts->begin() + static_cast<std::ptrdiff_t>(index));
    save(project);
}

// --- Results -----------------------------------------------------------------

std::optional<SwotResultDTO> ProjectService::result() const {
    const std::shared_ptr<const Project> project = active_project();
    if (!project) return std::nullopt;
    // Calculated anew on each call; the cached summaries hold only the totals and not the scores
    // of single factors.
    return result_dto(*project, calculator_->calculate(*project));
}

std::optional<ProjectSnapshot> ProjectService::project_snapshot() const {
    std::shared_ptr<const Project> project = active_project();
    if (!project) return std::nullopt;
    // Must come before the return, where the pointer to the project is moved away. The snapshot
    // shares the live project instead of copying it, while the result stays as calculated here.
    domain::SwotResult result = calculator_->calculate(*project);
    return ProjectSnapshot{.project = std::move(project), .result = std::move(result)};
}

// Puts each expert's own weight and rating beside the combined score of the factor, one row per
// factor in the order of project.factors.
std::vector<ComparisonRowDTO> ProjectService::comparison() const {
    const std::shared_ptr<const Project> project = active_project();
    if (!project) return {};
    const domain::SwotResult result = calculator_->calculate(*project);

    // Later scores replace earlier ones with the same factor identity.
    std::unordered_map<std::string_view, const domain::FactorScore*> scores;
    scores.reserve(result.scores().size());
    for (const domain::FactorScore& score : result.scores()) {
        scores.insert_or_assign(score.factor_id(), &score);
    }

    std::vector<ComparisonRowDTO> rows;
    rows.reserve(project->factors.size());
    for (const Factor& factor : project->factors) {
        // at() throws if the calculator gave no score for this factor, so a calculator passed in
        // through the options must score every factor of the project.
        const domain::FactorScore& score = *scores.at(factor.id);
        std::vector<ExpertAssessmentDTO> values;
        for (const Expert& expert : project->experts) {
            const domain::Assessment* a = expert.assessments.find(factor.id);
            // An expert who has not assessed this factor is left out instead of being shown with
            // zeros, so a row may hold fewer values than there are experts, or none.
            if (a == nullptr) continue;
            values.push_back(ExpertAssessmentDTO{.expert_id = expert.id,
                                                 .expert_name = expert.name,
                                                 .weight = a->weight(),
                                                 .rating = a->rating()});
        }
        rows.push_back(ComparisonRowDTO{
            .factor_id = factor.id,
            .factor_name = factor.name,
            .category = std::string(domain::code(factor.category)),
            .category_label = std::string(domain::label(factor.category)),
            .expert_values = std::move(values),
            .weight = score.weight(),
            .rating = score.rating(),
            .score = score.score(),
        });
    }
    return rows;
}

}  // namespace tralvo::application

#pragma once

// Projects, results and laid-out pages for the report tests.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "tralvo/application/sample_data.hpp"
#include "tralvo/application/services/project_service.hpp"
#include "tralvo/application/services/swot_service.hpp"
#include "tralvo/domain/calculation.hpp"
#include "tralvo/domain/project.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_document.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_layout.hpp"
#include "tralvo/infrastructure/pdf/recording_canvas.hpp"

#include "support/identity_source.hpp"
#include "support/in_memory_repository.hpp"
#include "support/pdf/recorded.hpp"

namespace tralvo::infrastructure::exporters::testing {

using pdf::RecordedPage;
using pdf::RecordedText;
using test_support::pdf::find_text;
using test_support::pdf::page_texts;

// 5 January 2026, 09:07 local time.
inline std::tm report_time(int year = 2026, int month = 1, int day = 5, int hour = 9,
                           int minute = 7) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return t;
}

// The report time above as the clock gives it.
inline std::chrono::system_clock::time_point fixed_now() {
    std::tm local = report_time();
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

struct Snapshot {
    std::shared_ptr<const domain::Project> project;
    domain::SwotResult result;
};

// The demonstration project as the program builds it, with its result.
inline Snapshot sample_snapshot() {
    application::ProjectService service(std::make_shared<test_support::InMemoryProjectRepository>(),
                                        {.identity_source = test_support::identity_source()});
    application::create_sample_project(service);
    auto snapshot = service.project_snapshot();
    return {snapshot->project, snapshot->result};
}

inline domain::SwotResult calculate(const domain::Project& project) {
    return application::SwotService().calculate(project);
}

// A result with the given axes and the quadrant they give, without factors.
inline domain::SwotResult result_at(double x, double y) {
    const double s = std::max(x, 0.0);
    const double w = std::max(-x, 0.0);
    const double o = std::max(y, 0.0);
    const double t = std::max(-y, 0.0);
    return domain::SwotResult({}, s, w, o, t, s + w, o + t, x, y,
                              domain::determine_quadrant(s, w, o, t));
}

// A project of `count` factors, S, W, O, T in turn, each named "Faktor <n>".
inline domain::Project project_of(std::size_t count, std::string name = "Proyek Uji") {
    std::vector<domain::Factor> factors;
    for (std::size_t i = 0; i < count; ++i) {
        factors.emplace_back("f" + std::to_string(i), domain::FACTOR_CATEGORIES[i % 4],
                             "Faktor " + std::to_string(i + 1), "", "",
                             static_cast<std::int64_t>(i / 4));
    }
    return domain::Project("p1", name, "", domain::RatingScale::SKALA_1_4,
                           domain::AggregationMethod::ARITMATIK, domain::WeightInputMode::RELATIF,
                           std::move(factors));
}

// The report's pages as drawn on a recording canvas.
inline std::vector<RecordedPage> lay_out(const pdf::Story& story) {
    pdf::RecordingCanvas canvas;
    pdf::layout_story(story, pdf_report::PAGE, canvas, pdf_report::footer);
    return canvas.pages();
}

inline std::vector<RecordedPage> lay_out_report(const domain::Project& project,
                                                const domain::SwotResult& result) {
    return lay_out(pdf_report::report_story(project, result, report_time()));
}

// Every line of text on every page, in drawing order.
inline std::vector<std::string> all_texts(const std::vector<RecordedPage>& pages) {
    std::vector<std::string> texts;
    for (const RecordedPage& page : pages) {
        for (std::string& t : page_texts(page))
            texts.push_back(std::move(t));
    }
    return texts;
}

// The first text on any page that shows exactly `text`, or nullptr.
inline const RecordedText* find_anywhere(const std::vector<RecordedPage>& pages,
                                         const std::string& text) {
    for (const RecordedPage& page : pages) {
        if (const RecordedText* found = find_text(page, text)) return found;
    }
    return nullptr;
}

// The first text on any page that begins with `prefix`, or nullptr.
inline const RecordedText* find_starting(const std::vector<RecordedPage>& pages,
                                         const std::string& prefix) {
    for (const RecordedPage& page : pages) {
        for (const auto& op : page.ops) {
            const auto* t = std::get_if<RecordedText>(&op);
            if (t != nullptr && t->text().starts_with(prefix)) return t;
        }
    }
    return nullptr;
}

}  // namespace tralvo::infrastructure::exporters::testing

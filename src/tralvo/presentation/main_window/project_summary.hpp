#pragma once

// The active-project summary that the main window writes into the status
// bar and the sidebar's footer after every page switch, reported change and
// refresh:
//
//   active project             status bar                                  sidebar footer
//   none                       "Belum ada proyek"                          "Belum ada proyek aktif"
//   12 factors, 2 experts,     "12 faktor · 2 ahli · IFAS 3.15 · EFAS 2.80" "<name>\n<quadrant
//   label>" IFAS 3.154, EFAS 2.8

#include <string>

#include "tralvo/application/dto.hpp"

namespace tralvo::presentation {

inline constexpr const char* NO_PROJECT_SUMMARY = "Belum ada proyek";
inline constexpr const char* NO_ACTIVE_PROJECT_FOOTER = "Belum ada proyek aktif";

struct SummaryTexts {
    std::string status;
    std::string sidebar;

    bool operator==(const SummaryTexts&) const = default;
};

// The two texts for the active project, or for none (null).
SummaryTexts summary_texts(const application::ProjectSummaryDTO* active);

}  // namespace tralvo::presentation

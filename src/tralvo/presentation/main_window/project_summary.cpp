/*
 * Turns the active project's figures into the status bar and sidebar texts, with fixed texts when
 * there is no project.
 */
#include "tralvo/presentation/main_window/project_summary.hpp"

#include <fmt/format.h>

#include "tralvo/presentation/builders/labels.hpp"

namespace tralvo::presentation {

SummaryTexts summary_texts(const application::ProjectSummaryDTO* active) {
    if (!active) return {NO_PROJECT_SUMMARY, NO_ACTIVE_PROJECT_FOOTER};
    // Rounding affects only the text: an IFAS of 2.996 is shown as 3.00.
    return {fmt::format("{} faktor \u00b7 {} ahli \u00b7 IFAS {:.2f} \u00b7 EFAS {:.2f}",
                        active->factor_count, active->expert_count, active->ifas, active->efas),
            shown_text(active->name, NOTE_NAME_LIMIT) + "\n" + active->quadrant_label};
}

}  // namespace tralvo::presentation

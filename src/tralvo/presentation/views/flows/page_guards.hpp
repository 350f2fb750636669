#pragma once

// The first steps that the page flows share: the note of a page without an
// active project, the guards that answer an action with an error dialog when
// there is no active project or no selected row, and finding the selected
// record again by its identity.
//
//   void refresh() override {
//       if (no_project_note(*this, *table_)) return;
//       ...
//   }
//   void on_move(int direction) {
//       const std::optional<std::string> id = require_selection(*this, *table_, "Pilih ...");
//       if (!id) return;
//       service().move_factor(*id, direction);
//       ...
//   }

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tralvo/domain/project.hpp"
#include "tralvo/presentation/views/base_view.hpp"
#include "tralvo/presentation/widgets/data_table.hpp"

namespace tralvo::presentation {

// The header note of a page without an active project.
inline constexpr std::string_view NO_PROJECT_NOTE =
    "Belum ada proyek aktif \u2014 buat proyek di Dasbor";

// The opening branch of a refresh: when no project is active, empties
// `table`, runs `also_empty` (the page's further widgets), sets the note
// and returns true, so that the refresh ends. Otherwise returns false and
// does nothing.
bool no_project_note(BaseView& page, DataTable& table,
                     const std::function<void()>& also_empty = {});

// The no-project guard's dialog, "Belum ada proyek": for a page whose own
// lookup found no active project.
void report_no_project(BaseView& page);
// The no-project guard: true when a project is active; otherwise shows its
// dialog and gives false.
bool require_project(BaseView& page);
// The same, testing the active project itself; nullptr after the dialog.
std::shared_ptr<const domain::Project> require_active_project(BaseView& page);

// The selection guard: the identity of the table's selected row; none after
// the dialog "Belum dipilih" with `message` ("Pilih faktor yang akan
// dihapus.").
std::optional<std::string> require_selection(BaseView& page, const DataTable& table,
                                             const std::string& message);

// The first record whose `id` is `id`, or none.
template <class Record>
std::optional<Record> find_record(const std::vector<Record>& records, std::string_view id) {
    const auto it = std::find_if(records.begin(), records.end(),
                                 [id](const Record& record) { return record.id == id; });
    if (it == records.end()) return std::nullopt;
    return *it;
}

}  // namespace tralvo::presentation

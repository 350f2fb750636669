#pragma once

// The delete flow: the selected record removed after a question. The
// question names the record (its identity when it has vanished from the
// service's list meanwhile); "Ya" is in the danger kind. After a yes the
// page's remove runs without a catch of its own, then the page refreshes and
// reports the change. An error of the remove leaves the flow after a
// refresh, since what it removed from memory stays removed.
//
//   void on_delete() {
//       delete_selected<FactorDTO>(*this, {
//           .table = *table_,
//           .not_selected = "Pilih faktor yang akan dihapus.",
//           .records = [this] { return service().list_factors(); },
//           .title = "Hapus faktor",
//           .opening = "Hapus faktor '",
//           .closing = "' beserta penilaiannya?",
//           .remove = [this](const std::string& id) { service().delete_factor(id); }});
//   }

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tralvo/presentation/builders/labels.hpp"
#include "tralvo/presentation/views/base_view.hpp"
#include "tralvo/presentation/views/flows/flow_end.hpp"
#include "tralvo/presentation/views/flows/page_guards.hpp"
#include "tralvo/presentation/widgets/data_table.hpp"

namespace tralvo::presentation {

template <class Record>
struct DeleteFlow {
    const DataTable& table;
    std::string not_selected;  // the selection guard's message
    // The service's list of all records of the kind, whatever the page shows.
    std::function<std::vector<Record>()> records;
    std::string title;    // of the question
    std::string opening;  // the question before the name
    std::string closing;  // the question after the name
    std::function<void(const std::string& id)> remove;
};

// Asks `question` under `title` (danger) and, after a yes, removes `id`,
// refreshes and reports the change.
FlowEnd confirm_and_remove(BaseView& page, const std::string& id, const std::string& title,
                           const std::string& question,
                           const std::function<void(const std::string& id)>& remove);

template <class Record>
FlowEnd delete_selected(BaseView& page, const DeleteFlow<Record>& flow) {
    const std::optional<std::string> id = require_selection(page, flow.table, flow.not_selected);
    if (!id) return FlowEnd::Stopped;
    const std::optional<Record> record = find_record(flow.records(), *id);
    const std::string& name = record ? record->name : *id;
    return confirm_and_remove(page, *id, flow.title, flow.opening + shown_text(name) + flow.closing,
                              flow.remove);
}

}  // namespace tralvo::presentation

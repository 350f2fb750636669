#pragma once

// The form flow: a record made or changed through the form dialog. The form
// opens; a cancel ends the action; otherwise the page's save (the
// conversion of the answers and the service call) runs, and any error it
// throws is shown under "Gagal menyimpan" with the error's own text. Saved
// or not, the page then refreshes, since a change whose save failed stays in
// memory; only a save is reported as a change.
//
//   void on_add() {
//       add_with_form(*this, {.needs_project = true,
//                             .title = "Ahli Baru",
//                             .fields = expert_fields(),
//                             .save = [this](const FormValues& v) {
//                                 service().add_expert({.name = v.text("name"),
//                                                       .weight = v.number("weight")});
//                             }});
//   }
//   void on_edit() {
//       edit_with_form<ExpertDTO>(*this, {
//           .table = *table_,
//           .not_selected = "Pilih ahli yang akan diubah.",
//           .records = [this] { return service().list_experts(); },
//           .title = "Ubah Ahli",
//           .fields = [](const ExpertDTO& e) { return expert_fields(e); },
//           .save = [this](const std::string& id, const FormValues& v) {
//               service().update_expert(id, {.name = v.text("name"), .weight =
//               v.number("weight")});
//           }});
//   }

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tralvo/presentation/dialogs/form_dialog.hpp"
#include "tralvo/presentation/views/base_view.hpp"
#include "tralvo/presentation/views/flows/flow_end.hpp"
#include "tralvo/presentation/views/flows/page_guards.hpp"
#include "tralvo/presentation/widgets/data_table.hpp"

namespace tralvo::presentation {

struct FormFlow {
    std::string title;
    std::vector<FieldSpec> fields;
    // Converts the answers and calls the service; every error is caught.
    std::function<void(const FormValues&)> save;
};

// The form, the save under its catch, then refresh and notify_change.
FlowEnd run_form(BaseView& page, const FormFlow& form);

struct AddForm {
    bool needs_project = false;  // the no-project guard first
    std::string title;
    std::vector<FieldSpec> fields;
    std::function<void(const FormValues&)> save;
};

// The form flow's add variant.
FlowEnd add_with_form(BaseView& page, const AddForm& form);

template <class Record>
struct EditForm {
    const DataTable& table;
    std::string not_selected;  // the selection guard's message
    // The service's list of all records of the kind, whatever the page shows.
    std::function<std::vector<Record>()> records;
    std::string title;
    // The fields, filled with the record's current values.
    std::function<std::vector<FieldSpec>(const Record&)> fields;
    // Gets the selected identity first.
    std::function<void(const std::string& id, const FormValues&)> save;
};

// The form flow's edit variant: the selection guard, the record looked up by
// the selected identity (none ends the action silently), then the form.
template <class Record>
FlowEnd edit_with_form(BaseView& page, const EditForm<Record>& form) {
    const std::optional<std::string> id = require_selection(page, form.table, form.not_selected);
    if (!id) return FlowEnd::Stopped;
    const std::optional<Record> record = find_record(form.records(), *id);
    if (!record) return FlowEnd::Stopped;
    return run_form(page,
                    {.title = form.title,
                     .fields = form.fields(*record),
                     .save = [&form, &id](const FormValues& values) { form.save(*id, values); }});
}

}  // namespace tralvo::presentation

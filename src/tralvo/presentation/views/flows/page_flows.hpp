#pragma once

// The ways in which the pages answer their users' actions, written once:
// each page action is one call that names only the page's own parts (texts,
// fields, service call, exporter, reader). Every flow opens its dialogs
// through the page's Dialogs with the page as parent, checks after every
// wait that the page still lives, and catches only what its header says;
// any other error leaves the handler and ends in the callback's exception
// boundary, which logs it.
//
//   page_guards.hpp     no-project note, no-project and selection guards,
//                       record lookup by identity
//   form_flow.hpp       add and edit through the form dialog
//   delete_flow.hpp     the confirmed delete of the selected record
//   file_name_rule.hpp  the proposed file name of an export
//   export_flow.hpp     a file written after the save dialog
//   import_flow.hpp     CSV rows read after the open dialog and imported
//   page_action.hpp     attempt: one step under a flow's catch

#include "tralvo/presentation/views/flows/delete_flow.hpp"
#include "tralvo/presentation/views/flows/export_flow.hpp"
#include "tralvo/presentation/views/flows/file_name_rule.hpp"
#include "tralvo/presentation/views/flows/flow_end.hpp"
#include "tralvo/presentation/views/flows/form_flow.hpp"
#include "tralvo/presentation/views/flows/import_flow.hpp"
#include "tralvo/presentation/views/flows/page_action.hpp"
#include "tralvo/presentation/views/flows/page_guards.hpp"

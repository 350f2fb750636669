#pragma once

// The dialogs that pages and the main window use: messages, confirmations,
// forms and page guides. The modal ones (show_info, show_error, ask_confirm,
// open_form) wait in a nested event loop and answer as if cancelled when
// their parent is destroyed meanwhile; re-check what you hold weakly after
// they return. open_page_guide returns at once.

#include "tralvo/presentation/dialogs/form_dialog.hpp"
#include "tralvo/presentation/dialogs/message_dialog.hpp"
#include "tralvo/presentation/dialogs/page_guide_dialog.hpp"

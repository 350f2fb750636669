#pragma once

// How a page flow ended, for the few pages that act on it (the dashboard
// refreshes after a cancelled or failed edit as well).

namespace tralvo::presentation {

enum class FlowEnd {
    Done,       // the change was made (refreshed and reported), or the file written
    Cancelled,  // the user cancelled a dialog or answered no; nothing changed
    Failed,     // an error was shown under the flow's title
    Stopped,    // a guard answered, the record had vanished, or the page was destroyed
};

}  // namespace tralvo::presentation

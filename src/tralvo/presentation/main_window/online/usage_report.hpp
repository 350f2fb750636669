#pragma once

// The usage ping of the main window: each start is counted, and at most one
// anonymous ping a day is sent on the background thread "usage-report". The
// window never waits for it and nothing is ever shown.
//
// Wiring (main window construction, right after the first-run About is
// scheduled):
//
//   report_usage_async(settings_, online_);
//
// `online_` is the main window's OnlineConfig: the defaults in the program,
// a loopback server's in tests.

#include "tralvo/config/settings.hpp"
#include "tralvo/infrastructure/http/online_config.hpp"
#include "tralvo/utils/background_thread.hpp"

namespace tralvo::presentation {

// Counts this start (record_use). When a ping is due today, starts the
// worker and returns at once; the worker sends the event with the stored or
// a new installation ID and the unreported uses, and records the ping only
// when it succeeded. A thread that cannot start is logged and the start
// goes on. Both threads reach the usage state only through `settings`,
// whose operations never interleave.
void report_usage_async(const config::AppSettings& settings,
                        const infrastructure::http::OnlineConfig& online,
                        const utils::ThreadStarter& start_thread = utils::start_background_thread);

}  // namespace tralvo::presentation

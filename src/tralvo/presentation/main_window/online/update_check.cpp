#include "tralvo/presentation/main_window/online/update_check.hpp"

#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "tralvo/config/constants.hpp"
#include "tralvo/infrastructure/http/curl_http_client.hpp"
#include "tralvo/presentation/builders/window_info.hpp"
#include "tralvo/presentation/main_window/main_window_logger.hpp"
#include "tralvo/presentation/main_window/online/update_dialog.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/tcl_error.hpp"
#include "tralvo/presentation/tk/timer.hpp"

namespace tralvo::presentation {
namespace {

using infrastructure::UpdateResult;
using infrastructure::http::OnlineConfig;

// The queue from the check thread to the user-interface thread. At most one
// result is ever in it, since a check starts only after the last result was
// taken.
class ResultQueue {
  public:
    void push(UpdateResult result) {
        const std::lock_guard lock(mutex_);
        results_.push_back(std::move(result));
    }
    std::optional<UpdateResult> try_pop() {
        const std::lock_guard lock(mutex_);
        if (results_.empty()) return std::nullopt;
        UpdateResult result = std::move(results_.front());
        results_.pop_front();
        return result;
    }

  private:
    std::mutex mutex_;
    std::deque<UpdateResult> results_;
};

UpdateResult check_online(const OnlineConfig& online) {
    const infrastructure::http::CurlHttpClient client(online.http_options);
    return infrastructure::check_for_update(client, online.update_url, config::APP_VERSION,
                                            online.update_timeout);
}

// Whether `window` still exists; false also once Tk itself is gone.
bool window_alive(const std::string& window) {
    try {
        return window_exists(window);
    } catch (const tk::TclError&) {
        return false;
    }
}

// The result of a check that could not be made.
UpdateResult failed_update_result(std::string error) {
    UpdateResult result;
    result.current_version = std::string(config::APP_VERSION);
    result.error = std::move(error);
    return result;
}

}  // namespace

struct UpdateCheck::State {
    explicit State(Options o) : options(std::move(o)) {}

    Options options;
    // _update_queue and _update_running; the queue is shared with workers.
    std::shared_ptr<ResultQueue> queue = std::make_shared<ResultQueue>();
    bool running = false;
    // False once the UpdateCheck is gone; a modal dialog may outlast it.
    bool alive = true;
    tk::Timer poll_timer;

    // Writes the status text unless the window has gone meanwhile.
    void status(std::string_view text) {
        if (alive && window_alive(options.root)) options.set_status(std::string(text));
    }

    void show_failure(const std::string& error) {
        options.dialogs->show_error(options.root, std::string(kUpdateCheckTitle),
                                    fmt::format("Tidak dapat memeriksa pembaruan.\n\n{}", error));
        status(kCheckFailedStatus);
    }
};

void UpdateCheck::poll_update(const std::weak_ptr<State>& weak, bool silent) {
    const std::shared_ptr<State> state = weak.lock();
    if (!state || !state->alive) return;
    std::optional<UpdateResult> result = state->queue->try_pop();
    if (!result) {
        schedule_poll(state, silent);
        return;
    }
    state->running = false;

    const Options& o = state->options;
    if (result->error && !result->error->empty()) {
        if (!silent) state->show_failure(*result->error);
    } else if (result->available && result->info) {
        if (o.show_update_dialog) {
            o.show_update_dialog(*result->info, result->current_version);
        } else {
            show_update_dialog(o.root, o.theme, *result->info, result->current_version, o.online);
        }
        state->status(std::string(kUpdateAvailableStatus) + result->info->version);
    } else if (!silent) {
        o.dialogs->show_info(
            o.root, std::string(kUpdateCheckTitle),
            fmt::format("Aplikasi sudah versi terbaru (v{}).", result->current_version));
        state->status(kUpToDateStatus);
    }
}

void UpdateCheck::schedule_poll(const std::shared_ptr<State>& state, bool silent) {
    std::weak_ptr<State> weak = state;
    state->poll_timer = tk::after(state->options.root, kUpdatePollMs,
                                  [weak, silent] { poll_update(weak, silent); });
}

UpdateCheck::UpdateCheck(Options options) : state_(std::make_shared<State>(std::move(options))) {
    if (!state_->options.dialogs)
        state_->options.dialogs = std::make_shared<TkDialogs>(state_->options.theme);
}

UpdateCheck::~UpdateCheck() {
    state_->alive = false;
    state_->poll_timer.cancel();
}

bool UpdateCheck::running() const noexcept {
    return state_->running;
}

void UpdateCheck::check(bool silent) {
    State& state = *state_;
    if (state.running) return;
    state.running = true;
    if (!silent) state.status(kCheckingStatus);

    // The worker owns what it uses; it never touches the window.
    auto kerja = [queue = state.queue, online = state.options.online,
                  checker = state.options.checker] {
        // Made first, so that even a failure to describe a failure ends the
        // check.
        UpdateResult result = failed_update_result("kesalahan tidak dikenal");
        try {
            result = checker ? checker(online) : check_online(online);
        } catch (const std::exception& e) {
            try {
                result.error = e.what();
            } catch (...) {
                // The general text stays.
            }
        } catch (...) {
            // The general text stays.
        }
        queue->push(std::move(result));
    };
    try {
        state.options.start_thread("update-check", std::move(kerja));
    } catch (const std::exception& e) {
        main_window_logger().warning("Pemeriksaan pembaruan tidak dapat dimulai: {}", e.what());
        state.running = false;
        if (!silent) state.show_failure(e.what());
        return;
    }
    schedule_poll(state_, silent);
}

}  // namespace tralvo::presentation

/*
 * Shows a spinner line with the label and the elapsed seconds on stderr while a RunProgress lives,
 * drawn by a background thread that the constructor starts only when the error stream is a
 * terminal. The thread stays silent for kQuietTime, then redraws every 250 ms while holding the
 * mutex, until the destructor sets m_done under the lock, notifies, joins and clears the line.
 */
#include "femplt/RunProgress.h"

#include "femplt/Terminal.h"

namespace femplt {

RunProgress::RunProgress(std::string label) : m_label(std::move(label)) {
    if (ErrorStreamIsTerminal()) {
        // The lambda keeps `this`, which is why the object may not be copied.
        m_thread = std::thread([this] { Show(); });
    }
}

RunProgress::~RunProgress() {
    if (m_thread.joinable()) {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_all();
        m_thread.join();
        // The line is cleared only after the join, so the thread cannot draw over the empty line.
        ShowProgressLine("");
    }
}

void RunProgress::Show() {
    static constexpr const char* kSpinner = "|/-\\";
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock lock(m_mutex);
    if (m_ended.wait_for(lock, kQuietTime, [this] { return m_done; })) {
        return;
    }
    for (int tick = 0;; ++tick) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
        ShowProgressLine(std::string(1, kSpinner[tick % 4]) + " " + m_label + " (" +
                         std::to_string(seconds) + " s)");
        if (m_ended.wait_for(lock, std::chrono::milliseconds(250), [this] { return m_done; })) {
            return;
        }
    }
}

} // namespace femplt

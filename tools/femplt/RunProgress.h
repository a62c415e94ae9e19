#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace femplt {

// While a run blocks (the solver can take long), a line on the terminal tells that it
// is still going: shown after the first second, only when stderr is a terminal, and
// cleared when the run ends.
class RunProgress {
public:
    explicit RunProgress(std::string label);
    ~RunProgress();
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;

    static constexpr std::chrono::milliseconds kQuietTime{1000};

private:
    void Show();

    std::string m_label;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_thread;
};

} // namespace femplt

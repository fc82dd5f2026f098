/*
 * Each call that would swap buffers becomes an entry in one process-wide record: the time of the
 * call, a sleep to the next multiple of the period on the monotonic clock, then the time of the
 * return, each with the thread's wait for a processor so far. The counts compare neighbouring
 * entries and sort the refreshes skipped between them by cause. waitForRefresh() sets the period
 * and empties the record, so it comes before the presents to be measured.
 */
#include "SwapStandIn.h"

#include <GLFW/glfw3.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

PresentRecord SwapStandIn::presents;

double displayPeriod() {
    const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
    return 1.0 / (mode != nullptr && mode->refreshRate > 0 ? mode->refreshRate : 60);
}

void sleepUntil(double monotonic) {
    timespec until{};
    until.tv_sec = static_cast<time_t>(monotonic);
    until.tv_nsec = static_cast<long>((monotonic - static_cast<double>(until.tv_sec)) * 1e9);
    // The deadline is absolute, so a sleep cut short by a signal is started again without working
    // out what remains.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
    }
}

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double runQueueSeconds() {
    // The second field of the thread's schedstat, in nanoseconds.
    static thread_local const int schedstat = open("/proc/thread-self/schedstat", O_RDONLY);
    char text[128];
    // The descriptor stays tied to the thread that opened it, hence one per thread; reading from
    // offset 0 brings the current figures. If it could not be opened, the read fails and the wait
    // counts as 0.
    const ssize_t length = pread(schedstat, text, sizeof text - 1, 0);
    if (length <= 0) {
        return 0;
    }
    text[length] = '\0';
    char* field = nullptr;
    // This parse only moves field past the first number: from "900 4500 7" the next one takes
    // 4500, or 4.5e-6 s.
    std::strtoull(text, &field, 10);
    return static_cast<double>(std::strtoull(field, nullptr, 10)) * 1e-9;
}

void PresentRecord::waitForRefresh(double period_) {
    period = period_;
    calls.clear();
    queuedAtCall.clear();
    ticks.clear();
    returns.clear();
    queuedAtReturn.clear();
}

void PresentRecord::stallEvery(std::size_t n, double periods) {
    stallN = n;
    stallPeriods = periods;
}

double PresentRecord::tickTime(long tick) const {
    return static_cast<double>(tick) * period;
}

void PresentRecord::present() {
    // The wait is read before the time here but after it on return, so the difference between the
    // two covers only what lies between that return and this call.
    queuedAtCall.push_back(runQueueSeconds());
    calls.push_back(monotonicSeconds());
    if (period > 0.0) {
        // Strictly the next tick: with a period of 0.02, a call at 1.005 gives floor(50.25) + 1 =
        // 51, which is 1.02.
        const long tick = static_cast<long>(std::floor(calls.back() / period)) + 1;
        sleepUntil(tickTime(tick));
        ticks.push_back(tick);
        returns.push_back(monotonicSeconds());
        queuedAtReturn.push_back(runQueueSeconds());
    }
    if (stallN != 0) {
        const double refresh = period > 0.0 ? period : 1.0 / 60;
        const auto span =
            static_cast<long>(std::floor(calls.back() / (static_cast<double>(stallN) * refresh)));
        // The first present only marks its span: the two processes start at different times.
        if (span != stallSpan && calls.size() > 1) {
            // The return is already recorded, so the stall falls in the caller's own time; being
            // sleep, it is not queueing, and the refreshes it covers count as byItself.
            sleepUntil(monotonicSeconds() + stallPeriods * refresh);
        }
        stallSpan = span;
    }
}

namespace {

struct Missed {
    long byItself = 0;
    long forAProcessor = 0;
    long whileReturning = 0;
};

Missed missedBetween(const PresentRecord& record, double from, double to) {
    Missed missed;
    for (std::size_t i = 1; i < record.ticks.size(); ++i) {
        // When the next present would have been asked for, had the thread not waited for a
        // processor since the last one returned.
        const double unqueued =
            record.calls[i] - (record.queuedAtCall[i] - record.queuedAtReturn[i - 1]);
        // With a period of 0.02, ticks 50 and 53 leave out 51 (1.02) and 52 (1.04). If the earlier
        // present returned at 1.001 and the later was asked for at 1.045 after 0.01 of queueing,
        // unqueued is 1.035: too late for 1.02 anyway, but in time for 1.04, which goes to
        // forAProcessor.
        for (long tick = record.ticks[i - 1] + 1; tick < record.ticks[i]; ++tick) {
            const double at = record.tickTime(tick);
            if (at < from || at > to) {
                continue;
            }
            // Tested first: no caller, however quick, could have met a refresh that came before
            // the return.
            if (at <= record.returns[i - 1]) {
                ++missed.whileReturning;
            } else if (unqueued < at) {
                ++missed.forAProcessor;
            } else {
                ++missed.byItself;
            }
        }
    }
    return missed;
}

} // namespace

long PresentRecord::missedRefreshes(double from, double to) const {
    return missedBetween(*this, from, to).byItself;
}

long PresentRecord::missedForAProcessor(double from, double to) const {
    return missedBetween(*this, from, to).forAProcessor;
}

long PresentRecord::missedWhileReturning(double from, double to) const {
    return missedBetween(*this, from, to).whileReturning;
}

std::string PresentRecord::text() const {
    std::ostringstream out;
    out.precision(17);
    out << "period " << period << "\n";
    for (std::size_t i = 0; i < calls.size(); ++i) {
        out << "present " << calls[i] << " " << queuedAtCall[i];
        if (i < ticks.size()) {
            out << " " << ticks[i] << " " << returns[i] << " " << queuedAtReturn[i];
        }
        out << "\n";
    }
    return out.str();
}

PresentRecord PresentRecord::fromText(const std::string& text) {
    PresentRecord record;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "period") {
            fields >> record.period;
        } else if (kind == "present") {
            double call = 0;
            double queued = 0;
            long tick = 0;
            double returned = 0;
            fields >> call >> queued;
            record.calls.push_back(call);
            record.queuedAtCall.push_back(queued);
            // A line holds two figures or five; with two this fails as a whole, so the three
            // return-side vectors stay equally long.
            if (fields >> tick >> returned >> queued) {
                record.ticks.push_back(tick);
                record.returns.push_back(returned);
                record.queuedAtReturn.push_back(queued);
            }
        }
    }
    return record;
}

// The linker's --wrap names it; it cannot be spelled otherwise.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
void __wrap_glfwSwapBuffers(GLFWwindow*) {
    SwapStandIn::presents.present();
}
}
// NOLINTEND(bugprone-reserved-identifier)

#pragma once

// Whether a benchmark run failed or was skipped, for every Google Benchmark a player may have:
// up to 1.7 (Debian 12) a run says error_occurred; 1.8 replaced that with skipped, which also
// tells a run skipped on purpose (SkipWithMessage) from one that failed (SkipWithError).
namespace run_outcome {

template <typename Run> auto failed(const Run& run, int) -> decltype(bool(run.error_occurred)) {
    return run.error_occurred;
}

template <typename Run>
auto failed(const Run& run, long)
    -> decltype(bool(run.skipped == decltype(run.skipped)::SkippedWithError)) {
    return run.skipped == decltype(run.skipped)::SkippedWithError;
}

template <typename Run> auto skipped(const Run& run, int) -> decltype(bool(run.error_occurred)) {
    return run.error_occurred;
}

template <typename Run>
auto skipped(const Run& run, long)
    -> decltype(bool(run.skipped != decltype(run.skipped)::NotSkipped)) {
    return run.skipped != decltype(run.skipped)::NotSkipped;
}

} // namespace run_outcome

// A run that ended in SkipWithError (or, before 1.8, any error).
template <typename Run> bool runFailed(const Run& run) {
    return run_outcome::failed(run, 0);
}

// A run that has no times to show: failed, or skipped on purpose.
template <typename Run> bool runSkipped(const Run& run) {
    return run_outcome::skipped(run, 0);
}

#pragma once
// Long work of a window on a thread of its own, so that the window keeps
// painting and its timers keep running meanwhile.

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace vorlent {

namespace detail {
// `work` must not throw.
void RunWorkBesideEvents(const std::function<void()>& work);
}  // namespace detail

// Runs `work` on a second thread while this (the GUI) thread handles events,
// and returns what it returns or rethrows what it throws. The user's input
// waits until the work is done, so that no second command starts on top of
// the first; it is handled afterwards, not lost. Without a second thread the
// work runs here. `work` must not touch widgets.
template <typename Work>
std::invoke_result_t<Work&> WorkBesideEvents(Work&& work) {
    using Result = std::invoke_result_t<Work&>;
    std::exception_ptr failure;
    if constexpr (std::is_void_v<Result>) {
        detail::RunWorkBesideEvents([&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
        });
        if (failure) std::rethrow_exception(failure);
    } else {
        std::optional<Result> result;
        detail::RunWorkBesideEvents([&] {
            try {
                result.emplace(work());
            } catch (...) {
                failure = std::current_exception();
            }
        });
        if (failure) std::rethrow_exception(failure);
        return std::move(*result);
    }
}

}  // namespace vorlent

#pragma once
// Work split in two halves, run on two threads when asked and possible.

#include <exception>
#include <system_error>
#include <thread>

namespace vorlent {

// Runs work(0) and work(1): with threads >= 2 at the same time (work(1) on a
// second thread), otherwise, or when no thread can be started, one after the
// other. The halves must not depend on each other. An exception of work(0)
// is preferred to one of work(1), so the first in order is the one seen.
template <class Work>
void RunTwoHalves(int threads, Work&& work) {
    std::thread helper;
    std::exception_ptr second;
    if (threads >= 2) {
        try {
            helper = std::thread([&] {
                try {
                    work(1);
                } catch (...) {
                    second = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
        }
    }
    try {
        work(0);
    } catch (...) {
        if (helper.joinable()) helper.join();
        throw;
    }
    if (helper.joinable())
        helper.join();
    else
        work(1);
    if (second) std::rethrow_exception(second);
}

// Where a text splits into two halves at a line start near its middle.
inline std::size_t MiddleLineStart(const char* text, std::size_t size) {
    std::size_t middle = size / 2;
    while (middle < size && text[middle] != '\n') ++middle;
    return middle < size ? middle + 1 : size;
}

}  // namespace vorlent

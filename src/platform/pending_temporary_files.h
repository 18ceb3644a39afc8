#pragma once
// The named temporary files of the writes in progress, listed where the
// handler of a signal that ends the program can remove them.
//
// The handler may run in any thread, at any moment: a signal blocked in the
// writing thread is taken by another. So the list changes only inside a
// TemporaryNamesChange, and a handler waits until none is under way before
// it reads the list; it then sees each name whole, and a file that exists
// is listed.

#include <signal.h>

namespace vorlent {

// A change to the named temporary files: the file is made, renamed or
// removed and the list follows it, as one step for a handler. For its
// life the signals that end a run are blocked in this thread (a handler
// here would wait for this very step). Once a handler has run in another
// thread, a new change waits for the program to end.
class TemporaryNamesChange {
public:
    TemporaryNamesChange();
    ~TemporaryNamesChange();
    TemporaryNamesChange(const TemporaryNamesChange&) = delete;
    TemporaryNamesChange& operator=(const TemporaryNamesChange&) = delete;

    // Lists `leaf` of `folder`; returns its place in the list, -1 when
    // every place is taken (that file is then not removed on a signal).
    int List(int folder, const char* leaf);
    // Takes the name at `place` off the list; -1 does nothing.
    void Unlist(int place);

private:
    sigset_t previous_;  // this thread's signal mask before the change
};

// Removes the named temporary files of the writes in progress, and keeps
// other threads from naming new ones: for a signal handler that then ends
// the program. Async-signal-safe.
void RemovePendingTemporaryFile() noexcept;

}  // namespace vorlent

#include "platform/pending_temporary_files.h"

#include <limits.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace vorlent {
namespace {

struct PendingName {
    int folder = -1;  // -1: the place is free
    char leaf[NAME_MAX + 1] = {};
};

// More than the writes a program has going at once.
constexpr int kPlaces = 16;
PendingName pending[kPlaces];

std::mutex changing;  // the changes share the list
std::atomic<int> changesUnderway{0};
std::atomic<pid_t> handlingThread{0};  // where the first handler ran; 0 before one has

}  // namespace

TemporaryNamesChange::TemporaryNamesChange() {
    sigset_t held;
    sigemptyset(&held);
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, s);
    ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
    // Counted first, then the handler looked for; the handler does the
    // opposite, so that one of the two always sees the other.
    changesUnderway.fetch_add(1);
    const pid_t handler = handlingThread.load();
    if (handler != 0 && handler != ::gettid()) {
        changesUnderway.fetch_sub(1);
        for (;;) ::pause();  // the handler's thread is ending the program
    }
    changing.lock();
}

TemporaryNamesChange::~TemporaryNamesChange() {
    changing.unlock();
    changesUnderway.fetch_sub(1);
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

int TemporaryNamesChange::List(int folder, const char* leaf) {
    const std::size_t length = std::strlen(leaf);
    if (length > NAME_MAX) return -1;
    for (int place = 0; place < kPlaces; ++place) {
        if (pending[place].folder >= 0) continue;
        std::memcpy(pending[place].leaf, leaf, length + 1);
        pending[place].folder = folder;
        return place;
    }
    return -1;
}

void TemporaryNamesChange::Unlist(int place) {
    if (place >= 0) pending[place].folder = -1;
}

void RemovePendingTemporaryFile() noexcept {
    pid_t none = 0;
    handlingThread.compare_exchange_strong(none, ::gettid());
    // A change is a few system calls in another thread (never in this one:
    // it blocks these signals), and no new one starts.
    while (changesUnderway.load() != 0) {
        const timespec moment{0, 20000};
        ::nanosleep(&moment, nullptr);
    }
    for (const PendingName& name : pending)
        if (name.folder >= 0) ::unlinkat(name.folder, name.leaf, 0);
}

}  // namespace vorlent

#include "ui/shared/work_beside_events.h"

#include <QEventLoop>
#include <QMetaObject>
#include <system_error>
#include <thread>

namespace vorlent::detail {

void RunWorkBesideEvents(const std::function<void()>& work) {
    QEventLoop loop;
    std::thread worker;
    try {
        worker = std::thread([&] {
            work();
            // Delivered by the loop below, even when the work ends before it starts.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        work();
        return;
    }
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
}

}  // namespace vorlent::detail

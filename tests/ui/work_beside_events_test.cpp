// Work of a window on a thread of its own: timers run meanwhile, and the
// result or the exception comes back to the caller.

#include "ui/shared/work_beside_events.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

using namespace vorlent;
using namespace std::chrono_literals;

class WorkBesideEventsTest : public QObject {
    Q_OBJECT

private slots:
    void timersRunMeanwhile() {
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(10);
        const std::string result = WorkBesideEvents([&] {
            std::this_thread::sleep_for(300ms);
            return std::string("done");
        });
        QCOMPARE(result, std::string("done"));
        QVERIFY2(ticks >= 3, qPrintable(QString("%1 ticks").arg(ticks)));
    }

    void exceptionsComeBack() {
        QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                                 WorkBesideEvents([]() -> int { throw std::out_of_range("row 7"); }));
        bool ran = false;
        WorkBesideEvents([&] { ran = true; });
        QVERIFY(ran);
    }
};

QTEST_MAIN(WorkBesideEventsTest)
#include "work_beside_events_test.moc"

/*
 * Feeds the workbook's bytes to a child process and passes its output piece by piece to
 * WorkbookImportSteps, which builds the book. The process's signals only set flags, store an
 * exception or kill the process, and its end quits the local event loop. Once the loop is left,
 * the flags are read in a fixed order to choose between an exception, nullopt and the finished
 * book.
 */
#include "ui/shared/workbook_import.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>
#include <exception>
#include <limits>

namespace vorlent {
namespace {

// A workbook that takes less than this opens without a dialog flashing up.
constexpr int kDialogDelayMs = 400;

}  // namespace

std::optional<SpreadsheetBook> ImportWorkbook(QWidget* parent, std::string_view bytes,
                                              const QString& fileName, std::chrono::milliseconds limit) {
    WorkbookImportSteps steps(bytes, fileName.toStdString());

    QProcess process;
    process.setProgram(QString::fromStdString(steps.Program()));
    // This list replaces the inherited environment: the program sees these variables only.
    QStringList environment;
    for (const std::string& variable : steps.Environment())
        environment << QString::fromLocal8Bit(variable.data(), static_cast<qsizetype>(variable.size()));
    process.setEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());

    std::exception_ptr failure;
    bool cancelled = false;
    bool timedOut = false;
    bool ended = false;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, [&] {
        // Output is taken even after a failure, but then thrown away while the killed program
        // ends.
        const QByteArray piece = process.readAllStandardOutput();
        if (failure) return;
        try {
            steps.Feed(std::string_view(piece.constData(), static_cast<std::size_t>(piece.size())));
        } catch (...) {
            // An exception must not pass through Qt's event loop, so it is kept here and rethrown
            // after the loop.
            failure = std::current_exception();
            process.kill();
        }
    });
    QObject::connect(&process, &QProcess::finished, [&] {
        // Quitting a loop that is not running has no effect, so the flag records an end that comes
        // before exec().
        ended = true;
        loop.quit();
    });
    QObject::connect(&process, &QProcess::errorOccurred, [&](QProcess::ProcessError error) {
        // A program that failed to start never emits finished, so this handler must end the wait.
        // A crash does emit it.
        if (error != QProcess::FailedToStart) return;
        ended = true;
        loop.quit();
    });

    // The range 0 to 0 makes a busy bar, as the progress is not known.
    QProgressDialog progress(fileName + QStringLiteral(" を読み込んでいます…"), QStringLiteral("キャンセル"),
                             0, 0, parent);
    progress.setWindowTitle(QStringLiteral("読み込み"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(std::numeric_limits<int>::max());  // shown below, not by its own timer
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QObject::connect(&progress, &QProgressDialog::canceled, [&] {
        cancelled = true;
        // Killing does not leave the loop by itself; the finished signal that follows does.
        process.kill();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        timedOut = true;
        process.kill();
    });

    process.start(QIODevice::ReadWrite);
    if (process.waitForStarted(-1)) {
        deadline.start(limit);
        process.write(bytes.data(), static_cast<qint64>(bytes.size()));
        // Closes only after the pending bytes are written, and so gives the program its end of
        // input.
        process.closeWriteChannel();
        // Until the dialog shows, the user's keys and clicks wait (they are
        // handled afterwards), so no second command starts on top of this
        // one; from then on the dialog, which is modal, takes them.
        QTimer dialogDelay;
        dialogDelay.setSingleShot(true);
        // The first loop ends at the delay or at the program's end, whichever is first. An import
        // of 150 ms shows no dialog; one of 3 s shows it after 400 ms.
        QObject::connect(&dialogDelay, &QTimer::timeout, &loop, &QEventLoop::quit);
        dialogDelay.start(kDialogDelayMs);
        if (!ended) loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!ended) {
            progress.show();
            loop.exec();
        }
    }
    // From here on, hiding the dialog cannot count as a cancel.
    QObject::disconnect(&progress, &QProgressDialog::canceled, nullptr, nullptr);
    progress.hide();
    if (process.error() == QProcess::FailedToStart)
        throw steps.NotStarted(QFileInfo::exists(process.program()));
    // Cancelling outranks a stored failure, and that outranks the time limit, since several can be
    // set in one run.
    if (cancelled) return std::nullopt;
    if (failure) std::rethrow_exception(failure);
    if (timedOut) throw steps.TookTooLong();
    // Hands over output still unread at the end, before Finish() judges the whole.
    const QByteArray rest = process.readAllStandardOutput();
    steps.Feed(std::string_view(rest.constData(), static_cast<std::size_t>(rest.size())));
    // A program that crashed has no usable exit code, so -1 stands for it.
    return steps.Finish(process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1);
}

}  // namespace vorlent

/*
 * Runs an export without a display: one part sets up and takes down the offscreen application with
 * a filter on Qt's messages, the other turns the exceptions of the work into text on standard
 * error and an exit code. The filter and the handler it replaced share one file-wide pointer, so
 * one application object at a time is assumed.
 */
#include "ui/shared/headless_export.h"

#include <cstdio>
#include <new>

#include "app/command_errors.h"
#include "app/decoded_input.h"
#include "app/export_chart_options.h"
#include "app/messages/message_catalog.h"
#include "app/result_files.h"
#include "platform/exit_codes.h"
#include "platform/input_file.h"
#include "ui/shared/program.h"

namespace vorlent {
namespace {

// Notices the offscreen platform gives on every run, about what a picture
// drawn without a display does not need: not errors of the export.
bool IsPlatformNotice(QtMsgType type, const QString& message) {
    // Critical and fatal messages are passed on even if their text matches a notice.
    return type != QtFatalMsg && type != QtCriticalMsg &&
           (message.contains(QLatin1String("This plugin does not support propagateSizeHints()")) ||
            message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")));
}

// The handler in force before the filter; while it is null, messages are dropped.
QtMessageHandler passOn = nullptr;

void DropPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!IsPlatformNotice(type, message) && passOn != nullptr) passOn(type, context, message);
}

}  // namespace

HeadlessApplication::HeadlessApplication(int& argc, char* argv[]) {
    // No display is needed or used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application is made, because the notices can already come while it
    // starts.
    passOn = qInstallMessageHandler(DropPlatformNotices);
    app_ = std::make_unique<QApplication>(argc, argv);
    PrepareApplication(*app_);
}

HeadlessApplication::~HeadlessApplication() {
    // The application goes while the filter is still in place, so messages from its shutdown are
    // filtered too; left to the member's own destruction, it would outlive the filter.
    app_.reset();
    qInstallMessageHandler(passOn);
}

int RunHeadlessExport(const char* usage, const std::function<int(std::string& imagePath)>& work) {
    // Declared outside the try block so that the handler for write errors can still name the image
    // the work had set.
    std::string imagePath;
    try {
        // Handlers are tried from top to bottom, so one for a base type must stay below those for
        // its derived types. An exception that matches none of them goes on to the caller.
        return work(imagePath);
    } catch (const ExportChartUsageError& error) {
        std::fprintf(stderr, "vorlent: %s\n%s", error.what(), usage);
        return kExitUsage;
    } catch (const NotTextError& notText) {
        std::fprintf(stderr, "vorlent: %s\n", notText.what());
        return kExitUsage;
    } catch (const InputReadError& unreadable) {
        std::fprintf(stderr, "vorlent: %s\n",
                     ReadErrorMessage(unreadable.path(), unreadable.error()).c_str());
        return kExitUsage;
    } catch (const FileCreationError& error) {
        std::fprintf(stderr, "%s\n", CreationMessage(error).c_str());
        return kExitCannotCreate;
    } catch (const StreamWriteError& error) {
        std::fprintf(stderr, "%s\n", WriteErrorMessage(imagePath, error.Reason()).c_str());
        return kExitWriteError;
    } catch (const CommandError& error) {
        std::fprintf(stderr, "%s\n", ErrorReportText(CommandErrorMessage(error)).c_str());
        return kExitComputationError;
    } catch (const std::bad_alloc&) {
        // A fixed text, so reporting the shortage builds no string.
        std::fputs("vorlent: out of memory\n", stderr);
        return kExitOutOfMemory;
    }
}

}  // namespace vorlent

/*
 * Opens libxlsxwriter at run time and fills a table of pointers to its functions, which callers
 * reach through XlsxWriter(). A library or function that cannot be found ends the loading with an
 * exception, so a half-filled table is never handed out.
 */
#include "spreadsheet/xlsxwriter_calls.h"

#include <dlfcn.h>

#include <string>

namespace vorlent {
namespace {

// Function is deduced from the table's member, so the cast takes the type declared in the
// library's header.
template <typename Function>
void Bind(void* library, const char* name, Function& function) {
    void* address = ::dlsym(library, name);
    if (address == nullptr) throw XlsxWriterMissingError(name);
    function = reinterpret_cast<Function>(address);
}

XlsxWriterCalls Load() {
    // Kept open for the rest of the program, as a linked library would be.
    void* library = ::dlopen(VORLENT_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves the library's own symbols at once, so one that cannot be resolved shows
    // here rather than in a later call.
    if (library == nullptr) throw XlsxWriterMissingError(::dlerror());
    XlsxWriterCalls calls{};
    Bind(library, "workbook_new_opt", calls.workbook_new_opt);
    Bind(library, "workbook_close", calls.workbook_close);
    Bind(library, "workbook_add_format", calls.workbook_add_format);
    Bind(library, "workbook_add_worksheet", calls.workbook_add_worksheet);
    Bind(library, "format_set_bold", calls.format_set_bold);
    Bind(library, "format_set_num_format", calls.format_set_num_format);
    Bind(library, "worksheet_freeze_panes", calls.worksheet_freeze_panes);
    Bind(library, "worksheet_set_column", calls.worksheet_set_column);
    Bind(library, "worksheet_write_number", calls.worksheet_write_number);
    Bind(library, "worksheet_write_string", calls.worksheet_write_string);
    return calls;
}

}  // namespace

XlsxWriterMissingError::XlsxWriterMissingError(const char* reason)
    : CommandError(std::string(".xlsx を書くライブラリ libxlsxwriter を読み込めません（") + reason + "）") {}

const XlsxWriterCalls& XlsxWriter() {
    // When Load throws, the static stays uninitialised and the next call tries again.
    static const XlsxWriterCalls calls = Load();
    return calls;
}

}  // namespace vorlent

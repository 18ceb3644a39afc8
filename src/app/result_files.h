#pragma once
// Writing a result file safely, the name the save gives it, and the messages
// for a file that cannot be created or written, for the front ends that save.

#include "output/files/file_errors.h"
#include "output/files/file_messages.h"
#include "output/files/result_file_name.h"
#include "output/files/write_result_file.h"

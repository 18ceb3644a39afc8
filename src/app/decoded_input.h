#pragma once
// An input file's bytes decoded as the windows and the command line decode
// them (UTF-8, Shift-JIS, UTF-16 with a byte-order mark), or refused as not text.

#include "output/encoding/text_decoding.h"

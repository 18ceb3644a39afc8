#pragma once
// Outside text as messages show it (ShownText), for the front ends' own
// messages about what they were given.

#include "analysis/shown_text.h"

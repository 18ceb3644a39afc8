#pragma once
// The errors that end a command (CommandError and its kinds) and the error
// report's text, for the front ends that catch and show them.

#include "analysis/errors.h"

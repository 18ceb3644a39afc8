#pragma once
// The chart's choices that are remembered between runs.

namespace vorlent {

// Whether the least-squares line is shown; off until the user turns it on.
bool LoadLineShown();
void SaveLineShown(bool shown);

}  // namespace vorlent

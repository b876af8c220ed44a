// The colours of phases and components whose file names none: a table, or a
// "phase-composition/2" file without "colors". Shared by every series reader.
#pragma once

#include "dataset/DataSet.h"

// How many colours the palette holds: one for each bar a chart can show, so that no
// colour repeats within a chart.
inline constexpr int PaletteSize = 16;

// The colour of the index-th phase or component (0-based, in order of first
// appearance), 0x00BBGGRR. The first eight are Okabe and Ito's colour-blind-safe set
// with grey in place of its black (the charts' black reference marks stay visible on
// every bar); the next eight are from Paul Tol's schemes, chosen to stay apart from
// the first eight and from each other under protan, deutan and tritan vision too.
// From the seventeenth on the sixteen repeat.
TDataColor PaletteColor(int index);

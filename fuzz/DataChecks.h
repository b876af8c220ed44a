// What both data-file fuzz targets check of every row they read; a violation aborts,
// which libFuzzer reports as a crash with the input that caused it.
#pragma once

#include "dataset/DataSet.h"

#include <QString>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void Violation(const char* what, const QString& detail = {}) {
  // The running target's name (glibc) tells the two targets' reports apart.
  std::fprintf(stderr, "%s: %s %s\n", program_invocation_short_name, what, qPrintable(detail));
  std::abort();
}

// A share is a finite per cent.
inline bool ShareOk(float v) { return std::isfinite(v) && v >= 0.0f && v <= 100.0f; }

// At most `max` characters, none of them a control character.
inline bool NameOk(const QString& name, int max) {
  if (name.toUcs4().size() > max) return false;
  for (QChar c : name)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  return true;
}

inline void CheckRow(const TDataRow& row) {
  using namespace DataSetLimits;
  if (!NameOk(row.Name, MaxNameLength)) Violation("name beyond the limits:", row.Name);
  if (row.Color > 0xFFFFFF) Violation("colour with high bits");
  if (!ShareOk(row.Mol) || !ShareOk(row.Mass) || !ShareOk(row.MolRef) || !ShareOk(row.MassRef))
    Violation("share outside 0 ... 100 in", row.Name);
}

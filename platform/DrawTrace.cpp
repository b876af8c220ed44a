// The recorder of canvas calls: a stack of recorders, the innermost in force.
#include "platform/DrawTrace.h"

TDrawTrace::TDrawTrace() : previous_(current_) { current_ = this; }

// Recorders are expected to end in the reverse order of their start (they live on
// the stack of a test); the one in force before this one takes over again.
TDrawTrace::~TDrawTrace() { current_ = previous_; }

std::vector<TTraceEntry> TDrawTrace::Of(TTraceOp op) const {
  std::vector<TTraceEntry> result;
  for (const TTraceEntry& entry : entries_)
    if (entry.Op == op) result.push_back(entry);
  return result;
}

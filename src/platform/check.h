// QCOLOR_CHECK(condition) states an invariant of the program: a thing that holds unless the
// code around it is wrong (a heap block freed with another size than it was given, a window
// dropped while on the screen).  The test builds define QCOLOR_CHECKS, and there a false
// condition names itself, its file and line on standard error and aborts, so that a test
// stops at the fault instead of somewhere after it.  Elsewhere the condition is not
// evaluated.
#pragma once

namespace qcolor {

[[noreturn]] void CheckFailed(const char* condition, const char* file, int line);

}  // namespace qcolor

#if defined(QCOLOR_CHECKS)
#define QCOLOR_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::qcolor::CheckFailed(#condition, __FILE__, __LINE__))
#else
#define QCOLOR_CHECK(condition) static_cast<void>(sizeof(!(condition)))
#endif

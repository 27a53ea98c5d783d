#pragma once
#include <cstddef>

namespace testsupport {

// Counts calls of the global operator new in the test binary, for checks that a hot path
// does not allocate. Scope it tightly: gtest itself allocates. Not available under
// AddressSanitizer, which owns operator new there (and checks new/delete pairs for everyone).
class AllocationCounter {
  public:
    static bool available();
    AllocationCounter();
    std::size_t count() const;

  private:
    std::size_t start_;
};

}  // namespace testsupport

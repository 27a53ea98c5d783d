#pragma once

namespace engine {

// Under AddressSanitizer: keeps the GL driver libraries loaded for the whole process, so the
// leak checker can name what the driver keeps (and the suppressions can match it) instead of
// reporting anonymous leaks from unloaded modules. Does nothing in other builds.
void pinGlDriverForLeakChecks();

}  // namespace engine

#pragma once

namespace engine {

// Under AddressSanitizer: keeps the GL driver libraries loaded for the whole process, so the
// leak checker can name what the driver keeps (and the suppressions can match it) instead of
// reporting anonymous leaks from unloaded modules. Does nothing in other builds.
void pinGlDriverForLeakChecks();

// Under AddressSanitizer: checks for leaks now, while every thread of the process (the GL
// driver's among them) is in a steady state, instead of during exit, when the driver's threads
// are being torn down and the checker can crash on them. Does nothing in other builds.
void checkLeaksNow();

}  // namespace engine

#pragma once
// Leak checking and the GL driver. The system GL driver keeps allocations
// from its one-time set-up for the life of the process and is unloaded at
// exit, before the leak check runs, so its leaks could only be reported as
// "unknown module" and would hide our own. Under AddressSanitizer this keeps
// the driver's libraries loaded to the end, and the leak check leaves out
// what they allocate (and nothing else). Elsewhere it does nothing.

namespace platform::window {

// Call once a GL context exists (the driver is loaded then).
void PinGlDriverForLeakCheck();

}  // namespace platform::window

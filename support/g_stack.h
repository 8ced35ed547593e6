// The stack that a run computes on: one of its own, so that the depth a
// chart asks for does not depend on the stack limit of whoever started the
// program, and the fault that overflows it, so that an overflow can be told
// from any other fault.
#ifndef TARVEK_G_STACK_H
#define TARVEK_G_STACK_H

// Calls body(argc, argv) and returns what it returns. The call runs in the
// same thread on a stack of its own, whose pages are only taken as they are
// touched: 256 MB, or a sixteenth of a limit on the address space, which
// the reservation would otherwise eat into. It stays on the caller's stack
// when the caller's limit already allows as much, when the room cannot be
// reserved, and in a build under AddressSanitizer. Called once, before
// anything else of the run.
int g_run_on_own_stack(int (*body)(int, char**), int argc, char** argv);

// Whether a fault at address is the stack of the run overflowing: an
// address in the guard below the stack of its own, or just below the
// caller's stack when the run computes on that one under a limit. Safe in a
// signal handler.
bool g_stack_overflow_at(const void* address);

#endif

// Whether this build runs under AddressSanitizer, whose runtime wants what
// some ways of the program and some limits of the tests leave no program:
// address space, open files, the stacks it made itself.
#ifndef TARVEK_G_ASAN_H
#define TARVEK_G_ASAN_H

#if defined(__SANITIZE_ADDRESS__)
#define TARVEK_SOUS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVEK_SOUS_ASAN 1
#endif
#endif

#endif

// The programs name no types at run time. The C++ runtime's demangler is linked
// in only for the message of an uncaught exception (which a windowed program has
// nowhere to show) and takes about 70 KB of each program; this stand-in answers
// every request as "not a name", so that message shows the mangled name.
#include <cstddef>

extern "C" char* __cxa_demangle(const char* /*mangled*/, char* /*buffer*/, std::size_t* /*length*/,
                                int* status) {
    if (status)
        *status = -2; // not a valid mangled name
    return nullptr;
}

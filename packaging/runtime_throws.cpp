// The C++ runtime's error paths for the standard containers and strings
// (a length over max_size, an index out of range, an empty function called).
// The runtime's own versions build std::logic_error and its kin, whose message
// is a reference-counted string of the old library ABI: that brings a second,
// complete copy of the string code (about 30 KB of each program) that nothing
// else uses. These stand-ins throw the same failures as types without such a
// string. No code of the programs catches these failures by their own type:
// they end the program as an uncaught exception does, and a handler for
// std::exception still sees them, with the message text the runtime passes.
#include <exception>
#include <functional>
#include <new>
#include <typeinfo>

namespace {

// A failure found by the standard library; what() is the runtime's text (for a
// formatted message, its format).
class TLibraryFault : public std::exception {
  public:
    explicit TLibraryFault(const char* text) noexcept : text_(text) {}
    const char* what() const noexcept override { return text_; }

  private:
    const char* text_;
};

} // namespace

namespace std {

void __throw_bad_alloc() {
    throw bad_alloc();
}
void __throw_bad_array_new_length() {
    throw bad_array_new_length();
}
void __throw_bad_cast() {
    throw bad_cast();
}
void __throw_logic_error(const char* text) {
    throw TLibraryFault(text);
}
void __throw_length_error(const char* text) {
    throw TLibraryFault(text);
}
void __throw_out_of_range(const char* text) {
    throw TLibraryFault(text);
}
void __throw_out_of_range_fmt(const char* format, ...) {
    throw TLibraryFault(format);
}
void __throw_invalid_argument(const char* text) {
    throw TLibraryFault(text);
}

} // namespace std

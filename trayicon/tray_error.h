#pragma once
// The one error of the tray icon: the shell refused the icon, or the process has
// no icon number left. what() is the text shown to the user.
#include <exception>

class TTrayError : public std::exception {
  public:
    const char* what() const noexcept override;
};

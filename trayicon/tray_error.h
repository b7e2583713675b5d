#pragma once
// The one error of the tray icon: the shell refused the icon, or the process has
// no icon number left. what() is the text shown to the user.
#include <stdexcept>

class TTrayError : public std::runtime_error {
  public:
    TTrayError();
};

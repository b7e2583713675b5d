#pragma once
// What a tray icon's mouse events report: the button, and the buttons held.

enum class TTrayButton { Left, Right, Middle };

// A set of held buttons; a mouse move over the icon always reports None.
enum class TTrayShift : unsigned { None = 0, Left = 1, Right = 2, Middle = 4 };

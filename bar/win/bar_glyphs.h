#pragma once
// The pictures of the bar's buttons and of the program, drawn at whatever size
// they are asked for so they stay crisp at any bar height.
#include <windows.h>

enum class TGlyph { Arrange, Both, OnlyA, OnlyB, Swap, Minimize, Maximize, Restore, Exit };

// Draws a glyph into rect in the button-text colour (grey when disabled).
void PaintGlyph(HDC dc, const RECT& rect, TGlyph glyph, bool enabled);

// The program's picture: a bar over two windows.
void PaintProgramPicture(HDC dc, const RECT& rect);

// The program's picture as an icon of size x size pixels; owned by the caller.
HICON MakeProgramIcon(int size);

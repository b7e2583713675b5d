#pragma once
// Dragging the group by the bar: the left button alone, pressed on the bar or
// its drag strip, moves the bar, and windows A and B follow it (the life
// decides whether the group may move now).
#include "life/group_life.h"

#include <windows.h>

class TBarDrag {
  public:
    TBarDrag(TGroupLife& life, const TWinSet& set) : life_(life), set_(set) {}
    void Reset() { dragging_ = false; }
    void MouseDown(HWND bar, WPARAM keys, int x, int y, bool doubleClick);
    void MouseMove(WPARAM keys, int x, int y);
    void MouseUp(HWND bar);

  private:
    // The left button with no other button or modifier key.
    static bool ExactlyLeftButton(WPARAM keys);

    TGroupLife& life_;
    const TWinSet& set_;
    bool dragging_ = false;
    int x_ = 0, y_ = 0; // where the left button went down
};

#pragma once
// Stable ids of the viewer's controls and menu items, so that a test program
// can find a control and press it, or send a menu command.
namespace peekpad_ids {
enum : int {
    Panel1 = 100,
    Button2 = 101, // Edit
    Button3 = 102, // Copy
    Button4 = 103, // Info
    Button1 = 104, // Close
    RichEdit1 = 110,
    EditReg = 201,
    FontReg = 202,
    TopMost = 203,
    About = 204,
};
} // namespace peekpad_ids

// Window property set on the viewer's window while a file is still arriving.
#define PEEKPAD_LOADING_PROP "Peekpad.Loading"

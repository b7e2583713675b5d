#pragma once
// Stable ids of the viewer's controls and menu items, so that a test program
// can find a control and press it, or send a menu command.
namespace peekpad_ids {
enum : int {
    ButtonBar = 100,
    EditButton = 101,
    CopyButton = 102,
    InfoButton = 103,
    CloseButton = 104,
    TextView = 110,
    ChooseEditorItem = 201,
    ChooseFontItem = 202,
    TopMostItem = 203,
    AboutItem = 204,
};
} // namespace peekpad_ids

// Window property set on the viewer's window while a file is still arriving.
#define PEEKPAD_LOADING_PROP "Peekpad.Loading"

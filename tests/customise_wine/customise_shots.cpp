// Saves a picture of each page of the customise dialog, and of the picker, as
// BMP files in the folder named on the command line:
//   customise_shots.exe <folder>   ->  <folder>\customise-1.bmp ... customise-7.bmp
#include "bar/win/bar_glyphs.h"
#include "common/code_page.h"
#include "customise/win/customise_dialog.h"
#include "forms/application.h"
#include "platform/win32_window_system.h"

#include <string>
#include <vector>

namespace {

// 20 rounds of 20 ms give about 0.4 seconds, with this program's own messages handled in between.
void Settle(forms::TApplication& app) {
    for (int round = 0; round < 20; ++round) {
        app.ProcessMessages();
        Sleep(20); // painting of other windows is asynchronous; a picture needs it done
    }
}

// Copies the window's area from the screen, so anything lying over it gets into the picture;
// callers raise the window and settle first. It returns false only when the file cannot be
// created.
bool SaveWindow(HWND w, const std::string& file) {
    RECT r;
    GetWindowRect(w, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    // GetDIBits needs a bitmap that is not selected into a device context, so the old one goes
    // back first.
    SelectObject(memory, old);
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    // A positive height means rows from the bottom up, the usual order in a BMP file.
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    // BMP rows are padded to a multiple of 4 bytes: a width of 330 takes 990 bytes, and (990 + 3)
    // & ~3 makes it 992.
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    std::vector<char> pixels(stride * static_cast<DWORD>(height));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
              reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    BITMAPFILEHEADER header{};
    // The letters BM, low byte first, with which a BMP file starts.
    header.bfType = 0x4D42;
    // The pixels follow directly after the two headers, 14 + 40 = 54 bytes, as a 24-bit picture
    // has no colour table.
    header.bfOffBits = sizeof header + sizeof info;
    header.bfSize = header.bfOffBits + static_cast<DWORD>(pixels.size());
    HANDLE f = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    WriteFile(f, &header, sizeof header, &written, nullptr);
    WriteFile(f, &info, sizeof info, &written, nullptr);
    WriteFile(f, pixels.data(), static_cast<DWORD>(pixels.size()), &written, nullptr);
    CloseHandle(f);
    return true;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    const std::string folder = commandLine;
    forms::TApplication app;
    // The program's own icon, as the dialog shows it in Wingbar.
    forms::TUniqueIcon icon(MakeProgramIcon(GetSystemMetrics(SM_CXICON)));
    app.Initialize("Wingbar", icon.Get());
    TBarState shared;
    TWinSet& set = shared.WinSet;
    set.BarSlot = {0, TShowState::Normal, 20, 20, 420, 44};
    set.Split = 50;
    set.AppA = TWindowProgram::Explorer;
    set.AppB = TWindowProgram::UserProgram1;
    set.RunPhase = TRunPhase::Running;
    shared.ExplorerKey = u"ｴｸｽﾌﾟﾛｰﾗ";
    shared.AFile = u"C:\\Tools\\Notes.exe -n";
    shared.AKey = u"Notes";
    shared.BFile = u"C:\\Tools\\Viewer.exe";
    shared.BKey = u"Viewer";
    shared.Adir = u"C:\\Data";
    shared.Bdir = u"D:\\Work";
    shared.Inet = TBrowserWindows::Skipped;
    shared.EditPath = u"C:\\Windows\\notepad.exe";
    shared.EditFilter = u".txt;.ini;.log";
    shared.AppName[0][0] = "ﾒﾓ帳";
    shared.AppPath[0][0] = u"C:\\Windows\\notepad.exe";
    shared.AppName[0][1] = "ﾂｰﾙ";
    shared.AppMode[1] = TLauncherEntryKind::SubMenu;
    shared.AppName[2][0] = "ｴﾃﾞｨﾀ";
    shared.AppPath[2][0] = u"C:\\Tools\\Edit.exe -r";
    shared.AppName[2][1] = "電卓";
    TWin32WindowSystem sys;
    TPairEngine engine(sys, shared);
    TCustomiseDialog dialog(app, shared, engine, codepage::Utf16FromAnsi(folder + "\\Wingbar.exe"),
                            {});
    SetWindowPos(dialog.Handle(), HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE);
    dialog.Show(SW_SHOW);
    // The launcher page on a sub-menu title, so that both its groups show.
    HWND mainList = dialog.launcherPage.mainNameCombo.Handle();
    SendMessageA(mainList, CB_SETCURSEL, 1, 0);
    SendMessageA(GetParent(mainList), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(mainList), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(mainList));
    for (int page = 0; page < dialog.pagesTab.PageCount(); ++page) {
        dialog.pagesTab.SetPageIndex(page);
        RedrawWindow(dialog.Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Settle(app);
        SaveWindow(dialog.Handle(), folder + "\\customise-" + std::to_string(page + 1) + ".bmp");
    }
    dialog.Show(SW_HIDE);
    TPickerForm picker(app, TPickKind::File, u"C:\\windows");
    SetWindowPos(picker.Handle(), HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE);
    picker.Show(SW_SHOW);
    Settle(app);
    SaveWindow(picker.Handle(), folder + "\\customise-7.bmp");
    return 0;
}

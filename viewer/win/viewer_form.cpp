#include "viewer/win/viewer_form.h"

#include "common/code_page.h"
#include "common/ini_file.h"
#include "common/wide_path.h"
#include "forms/clipboard.h"
#include "forms/dpi.h"
#include "forms/wide_paths.h"
#include "viewer/info_sheet.h"
#include "viewer/win/viewer_ids.h"
#include "viewer/win/win_file_facts.h"

#include "peekpad_version.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>

namespace {
// A path made full at intake: the editor, a resize and Info later find the
// same file whatever the current folder is by then.
std::wstring FullPathOf(const std::wstring& path) {
    if (path.empty())
        return path;
    const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0)
        return path;
    std::wstring full(n, L'\0');
    const DWORD got = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
    if (got == 0 || got >= n)
        return path;
    full.resize(got);
    return full;
}
} // namespace

TViewerForm::TViewerForm(forms::TApplication& app, TViewerStart start)
    : forms::TForm(app), start_(std::move(start)) {
    caption = "Peekpad";
    style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    font = forms::TFont("System", forms::Scaled(19), RGB(0, 0, 0));
    hint = "PopUpで設定他";
    popupMenu = &settingsMenu;
    showError = [this](const std::wstring& text) { Application().ShowError(text); };
    runProgram = [this](const TProgramCall& call) {
        return StartProgramCall(reinterpret_cast<std::uintptr_t>(Handle()), call, SW_SHOW);
    };
}

TViewerForm::~TViewerForm() {
    Destroy();
}

bool TViewerForm::Build() {
    using namespace peekpad_ids;
    if (!Create())
        return false;
    hints.Add(Handle(), hint);

    dpi_ = forms::ScreenDpi();
    barHeight_ = forms::ScaledFor(20, dpi_);
    forms::TCreateParams p;
    p.id = peekpad_ids::ButtonBar;
    p.height = barHeight_;
    p.width = ClientWidth();
    buttonBar.bevelInner = forms::TBevel::Lowered;
    buttonBar.singleBorder = true;
    buttonBar.hint = hint;
    if (!buttonBar.Create(Handle(), p))
        return false;
    hints.Add(buttonBar.Handle(), buttonBar.hint);

    const forms::TFont buttonFont("ＭＳ Ｐゴシック", forms::ScaledFor(13, dpi_), RGB(0, 0, 128),
                                  forms::fsBold | forms::fsItalic);
    struct {
        forms::TOwnerDrawnButton& button;
        int id;
        const char* caption;
        const char* tip;
        void (TViewerForm::*click)();
    } buttons[] = {
        {editButton, peekpad_ids::EditButton, "Edit", "ｴﾃﾞｨﾀ起動", &TViewerForm::OpenInEditor},
        {copyButton, peekpad_ids::CopyButton, "Copy", "ｾﾚｸﾄ範囲をｸﾘｯﾌﾟﾎﾞｰﾄﾞへ",
         &TViewerForm::CopySelection},
        {infoButton, peekpad_ids::InfoButton, "Info", "ﾌｧｲﾙ情報", &TViewerForm::ToggleInfoSheet},
        {closeButton, peekpad_ids::CloseButton, "Close", "終了", &TViewerForm::CloseViewer},
    };
    for (auto& b : buttons) {
        forms::TCreateParams bp;
        bp.caption = b.caption;
        bp.id = b.id;
        if (!b.button.Create(buttonBar.Handle(), bp, buttonFont))
            return false;
        b.button.hint = b.tip;
        // A tip still shown goes with the click: it would cover what the click shows.
        b.button.onClick = [this, click = b.click] {
            SendMessageA(hints.Handle(), TTM_POP, 0, 0);
            (this->*click)();
        };
        hints.Add(b.button.Handle(), b.tip);
    }
    PlaceButtons();

    forms::TCreateParams rp;
    rp.id = peekpad_ids::TextView;
    rp.style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_DISABLENOSCROLL | ES_READONLY;
    rp.exStyle = WS_EX_CLIENTEDGE;
    rp.y = barHeight_;
    rp.width = ClientWidth();
    rp.height = std::max(0, ClientHeight() - barHeight_);
    textView.hint = hint;
    if (!textView.Create(Handle(), rp))
        return false;
    textView.SetFont(font); // the window's font until the settings give another
    hints.Add(textView.Handle(), textView.hint);
    textView.onRenewed = [this](HWND old) {
        hints.Remove(old);
        hints.Add(textView.Handle(), textView.hint);
    };
    textView.onCopy = [this] { CopyToClipboard(); };

    settingsMenu.Add("ｴﾃﾞｨﾀ設定", peekpad_ids::ChooseEditorItem, [this] { ChooseEditor(); });
    settingsMenu.Add("ﾌｫﾝﾄ設定", peekpad_ids::ChooseFontItem, [this] { ChooseViewFont(); });
    settingsMenu.Add("常に前面", peekpad_ids::TopMostItem, [this] { ToggleTopMost(); });
    settingsMenu.Add("About", peekpad_ids::AboutItem, [this] { ShowAbout(); });

    editorDialog.filter = "ExecuteFile|*.exe";
    fontDialog.options = CF_SCREENFONTS | CF_EFFECTS | CF_NOVERTFONTS;

    onResize = [this] { FollowNewSize(); };
    onDestroy = [this] { SaveViewSettings(); };
    onMessage = [this](UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
        if (msg == WM_DROPFILES) {
            OpenDroppedFile(reinterpret_cast<HDROP>(wp));
            handled = true;
        } else if (msg == WM_ENTERSIZEMOVE) {
            sizing_ = true;
        } else if (msg == WM_EXITSIZEMOVE) {
            sizing_ = false;
            FollowNewSize();
        } else if (msg == WM_DPICHANGED) {
            ApplyResolution(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
            handled = true;
        }
    };
    OpenStartFileAndApplySettings();
    return true;
}

void TViewerForm::PlaceButtons() {
    // Side by side from the left, each 48 by 18 pixels at 96 pixels per inch.
    const int buttonWidth = forms::ScaledFor(48, dpi_), buttonHeight = forms::ScaledFor(18, dpi_);
    int x = 0;
    for (forms::TOwnerDrawnButton* button : {&editButton, &copyButton, &infoButton, &closeButton}) {
        button->SetBounds(x, 0, buttonWidth, buttonHeight);
        x += buttonWidth;
    }
}

void TViewerForm::ApplyResolution(int dpi, const RECT& suggested) {
    if (dpi <= 0 || dpi == dpi_)
        return;
    dpi_ = dpi;
    barHeight_ = forms::ScaledFor(20, dpi_);
    font.SetHeight(forms::ScaledFor(19, dpi_));
    for (forms::TOwnerDrawnButton* button : {&editButton, &copyButton, &infoButton, &closeButton}) {
        forms::TFont f = button->Font();
        f.SetHeight(forms::ScaledFor(13, dpi_));
        button->SetFont(f);
    }
    PlaceButtons();
    // The box's text keeps its size in points.
    forms::TFont f = textView.Font();
    f.ScaleTo(dpi_);
    textView.SetFont(f);
    // The new place lays the box out again and fills it anew.
    SetBounds(suggested.left, suggested.top, suggested.right - suggested.left,
              suggested.bottom - suggested.top);
    Layout();
}

void TViewerForm::OpenStartFileAndApplySettings() {
    creating_ = true;
    DragAcceptFiles(Handle(), TRUE);
    DragAcceptFiles(Application().Handle(), TRUE);
    Application().onMessage = [this](MSG& msg, bool& handled) { ForwardTaskbarDrop(msg, handled); };
    if (auto arg = forms::FirstArgument(start_.commandLine)) {
        ViewFile = FullPathOf(*arg);
        LoadFileText();
        // Its error box lets the user close the window before the settings
        // are read; they are then left as they were.
        if (!Handle())
            return;
    }
    ReadViewIni();
    InfoMode = false;
    SetBoundsOnAMonitor(ViewSettings.Left, ViewSettings.Top, ViewSettings.Width,
                        ViewSettings.Height);
    forms::TFont f = textView.Font();
    if (!ViewSettings.FontName.empty())
        f.SetName(EffectiveFaceName(ViewSettings.FontName));
    if (const int size = FontSizeToApply(ViewSettings.FontSize))
        f.SetSize(size);
    textView.SetFont(f);
    // A file named on the command line is in the box already: it is laid out
    // for the stored size, not read again.
    creating_ = false;
    laidOut_ = SIZE{ClientWidth(), ClientHeight()};
    const bool alreadyShown = !ViewFile.empty();
    if (alreadyShown)
        Layout();
    else
        ReloadForNewSize();
    const bool on = ViewSettings.TopMost == 1;
    if (auto* item = settingsMenu.Find(peekpad_ids::TopMostItem))
        item->checked = on;
    SetTopMost(on);
}

void TViewerForm::SaveViewSettings() {
    StopLoad();
    if (!settingsRead_)
        return;
    // Minimised (by the user or another program), the window is stored where
    // a restore puts it back.
    const RECT r = RestoredBounds();
    ViewSettings.Left = r.left;
    ViewSettings.Top = r.top;
    // Sizes are kept for the resolution the program started at, as they are read.
    ViewSettings.Width = MulDiv(r.right - r.left, forms::ScreenDpi(), dpi_);
    ViewSettings.Height = MulDiv(r.bottom - r.top, forms::ScreenDpi(), dpi_);
    ViewSettings.FontName = FaceNameToStore(ViewSettings.FontName, textView.Font().Name());
    ViewSettings.FontSize = textView.Font().Points();
    WriteViewIni();
}

void TViewerForm::FollowNewSize() {
    // Only a change of size counts: showing the window for the first time
    // reports its unchanged size once more.
    if (!textView.Handle())
        return;
    // While the user drags the frame only the bar follows: the view is laid
    // out and read again once, at the end of the drag, not at every step (a
    // large view made anew at each step kept the window busy all along).
    if (sizing_) {
        buttonBar.SetBounds(0, 0, ClientWidth(), barHeight_);
        return;
    }
    const SIZE now{ClientWidth(), ClientHeight()};
    const bool changed = now.cx != laidOut_.cx || now.cy != laidOut_.cy;
    laidOut_ = now;
    if (!creating_ && changed)
        ReloadForNewSize();
    else
        Layout();
}

void TViewerForm::Layout() {
    buttonBar.SetBounds(0, 0, ClientWidth(), barHeight_);
    textView.SetBounds(0, barHeight_, ClientWidth(), std::max(0, ClientHeight() - barHeight_));
}

void TViewerForm::ReloadForNewSize() {
    if (InfoMode) {
        Layout();
        ShowInfoSheet();
        return;
    }
    // The text is read again into a fresh box, laid out afterwards: the box of
    // the old view, resized first, would wrap all its text anew in vain. (When
    // the file cannot be read, the old view stays and takes the new size.)
    buttonBar.SetBounds(0, 0, ClientWidth(), barHeight_);
    LoadFileText();
    Layout();
}

void TViewerForm::RaiseWithoutActivation() {
    SetTopMost(true);
    SetTopMost(false);
    if (ViewSettings.TopMost == 1)
        SetTopMost(true);
}

void TViewerForm::StopLoad() {
    load.Stop();
    if (Handle())
        RemovePropA(Handle(), PEEKPAD_LOADING_PROP);
}

bool TViewerForm::LoadFileText() {
    if (ViewFile.empty())
        return true;
    const std::wstring path = forms::LongPathForm(ViewFile);
    const DWORD attrs = GetFileAttributesW(path.c_str());
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)) {
        ShowLines({codepage::Utf16FromAnsi("ﾃﾞｨﾚｸﾄﾘです")});
        return true;
    }
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_SYSTEM)) {
        ShowLines({codepage::Utf16FromAnsi("ｼｽﾃﾑﾌｧｲﾙです")});
        return true;
    }
    RaiseWithoutActivation();
    // The file is read and let go before anything is shown of it. One that
    // cannot be read leaves the view as it was: a view still filling goes on
    // to its end and its notes, so that it never looks whole when it is cut.
    if (!load.Open(path)) {
        showError(forms::WideFromAnsi("ﾌｧｲﾙ ") + ViewFile + forms::WideFromAnsi(" は開けません"));
        return false;
    }
    if (!load.Active()) {
        StopLoad(); // shown whole at once
        return true;
    }
    SetPropA(Handle(), PEEKPAD_LOADING_PROP, reinterpret_cast<HANDLE>(1));
    // The rest comes from the idle loop: a message of its own wakes the loop,
    // even when this ran inside the system's handling of another (a resize
    // told by the window system) that leaves the queue empty.
    PostMessageA(Handle(), WM_NULL, 0, 0);
    return true;
}

void TViewerForm::ShowLines(const std::vector<std::u16string>& lines) {
    StopLoad();
    load.ShowLines(lines);
}

bool TViewerForm::LoadSlice(bool asked) {
    if (!load.Active())
        return false;
    if (load.Slice(asked))
        return true;
    StopLoad();
    return false;
}

bool TViewerForm::ShowInfoSheet() {
    TWinFileFacts facts;
    const TInfoSheet sheet =
        BuildInfoSheet(std::u16string(ViewFile.begin(), ViewFile.end()), facts);
    ShowLines(sheet.lines);
    if (!sheet.complete) {
        showError(forms::WideFromAnsi("ﾌｧｲﾙ ") + ViewFile +
                  forms::WideFromAnsi(" の情報を読めません"));
        return false;
    }
    return true;
}

void TViewerForm::OpenDroppedFile(HDROP drop) {
    // A drop that names no file keeps the file viewed.
    const std::wstring dropped = forms::DroppedPath(drop);
    if (!dropped.empty()) {
        ViewFile = FullPathOf(dropped);
        if (LoadFileText())
            InfoMode = false;
    }
    DragFinish(drop);
}

void TViewerForm::ForwardTaskbarDrop(MSG& msg, bool& handled) {
    if (msg.message != WM_DROPFILES || msg.hwnd != Application().Handle())
        return;
    SendMessageA(Handle(), WM_DROPFILES, msg.wParam, msg.lParam);
    if (Application().Minimized())
        Application().Restore();
    handled = true;
    InfoMode = false;
}

void TViewerForm::CloseViewer() {
    Close();
}

void TViewerForm::OpenInEditor() {
    // The file's name goes to the editor whole, whatever the code page holds.
    const std::u16string file(ViewFile.begin(), ViewFile.end());
    const TProgramCall call =
        EditorCall(ViewSettings.EditPath, file,
                   SystemProgramPlaces(widepath::FolderPart(std::u16string_view(start_.iniPath))));
    if (call.Fault == TCommandFault::Empty) // no editor set: nothing to start
        return;
    const std::string fault = StartOrExplain(call, runProgram);
    if (!fault.empty())
        showError(forms::WideFromAnsi(fault));
}

void TViewerForm::CopySelection() {
    const auto sel = textView.Selection();
    CopyToClipboard();
    textView.SetSelection(sel.first, sel.first);
}

void TViewerForm::CopyToClipboard() {
    const auto sel = textView.Selection();
    const TCopiedText copy = load.CopyOf(sel.first, sel.second);
    // With nothing of the file selected the clipboard ends empty.
    if (copy.text.empty())
        forms::clipboard::Clear(Handle());
    else
        forms::clipboard::SetTextAndRichText(Handle(), copy.text, copy.rtf);
}

void TViewerForm::ToggleInfoSheet() {
    if (ViewFile.empty())
        return;
    if (InfoMode) {
        if (LoadFileText())
            InfoMode = false;
    } else if (ShowInfoSheet()) {
        InfoMode = true;
    }
}

void TViewerForm::ReadViewIni() {
    if (start_.settings) {
        ViewSettings = std::move(*start_.settings);
        start_.settings.reset();
    } else {
        ViewSettings = LoadViewIni(start_.iniPath, forms::ScreenDpi());
    }
    settingsRead_ = true;
}

void TViewerForm::WriteViewIni() {
    if (!SaveViewIni(start_.iniPath, ViewSettings))
        showError(forms::WideFromUtf16(TIniFile::CannotWriteText(start_.iniPath)));
}

void TViewerForm::ChooseEditor() {
    if (editorDialog.Execute(Handle()))
        ViewSettings.EditPath = forms::Utf16FromWide(editorDialog.fileName);
}

void TViewerForm::PrepareFontDialog() {
    fontDialog.font = textView.ShownFont();
}

void TViewerForm::ChooseViewFont() {
    PrepareFontDialog();
    if (fontDialog.Execute(Handle()))
        textView.SetFont(fontDialog.font);
}

bool TViewerForm::TopMostChecked() {
    const auto* item = settingsMenu.Find(peekpad_ids::TopMostItem);
    return item && item->checked;
}

void TViewerForm::ToggleTopMost() {
    auto* item = settingsMenu.Find(peekpad_ids::TopMostItem);
    const bool on = !item->checked;
    ViewSettings.TopMost = on ? 1 : 0;
    item->checked = on;
    SetTopMost(on);
}

void TViewerForm::ShowAbout() {
    MessageBoxA(Handle(), "Peekpad  Version " PEEKPAD_VERSION, "About", MB_OK | MB_ICONINFORMATION);
}

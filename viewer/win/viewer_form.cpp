#include "viewer_form.h"

#include "clipboard.h"
#include "command_line.h"
#include "info_sheet.h"
#include "viewer_ids.h"
#include "win_file_facts.h"

#include "peekpad_version.h"

#include <richedit.h>

#include <algorithm>


namespace {
constexpr std::size_t kFirstPieceBytes = 8 * 1024; // enough for the first screen
constexpr double kSliceBudget = 0.040;                // seconds of work between messages

double Seconds() {
    static const double perSecond = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / perSecond;
}
} // namespace

TViewerForm::TViewerForm(forms::TApplication& app, TViewerStart start)
    : forms::TForm(app), start_(std::move(start)) {
    caption = "Peekpad";
    style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    font = forms::TFont("System", 19, RGB(0, 0, 0));
    hint = "PopUpで設定他";
    popupMenu = &settingsMenu;
    showError = [this](const std::string& text) { Application().ShowError(text); };
    runProgram = [](const std::string& cmd) { WinExec(cmd.c_str(), SW_SHOW); };
}

TViewerForm::~TViewerForm() { Destroy(); }

bool TViewerForm::Build() {
    using namespace peekpad_ids;
    if (!Create())
        return false;
    hints.Add(Handle(), hint);

    forms::TCreateParams p;
    p.id = peekpad_ids::ButtonBar;
    p.height = 20;
    p.width = ClientWidth();
    buttonBar.bevelInner = forms::TBevel::Lowered;
    buttonBar.singleBorder = true;
    buttonBar.hint = hint;
    if (!buttonBar.Create(Handle(), p))
        return false;
    hints.Add(buttonBar.Handle(), buttonBar.hint);

    const forms::TFont buttonFont("ＭＳ Ｐゴシック", 13, RGB(0, 0, 128),
                                  forms::fsBold | forms::fsItalic);
    struct {
        forms::TButton& button;
        int id, x;
        const char* caption;
        const char* tip;
        void (TViewerForm::*click)();
    } buttons[] = {
        {editButton, peekpad_ids::EditButton, 0, "Edit", "ｴﾃﾞｨﾀ起動", &TViewerForm::OpenInEditor},
        {copyButton, peekpad_ids::CopyButton, 48, "Copy", "ｾﾚｸﾄ範囲をｸﾘｯﾌﾟﾎﾞｰﾄﾞへ", &TViewerForm::CopySelection},
        {infoButton, peekpad_ids::InfoButton, 96, "Info", "ﾌｧｲﾙ情報", &TViewerForm::ToggleInfoSheet},
        {closeButton, peekpad_ids::CloseButton, 144, "Close", "終了", &TViewerForm::CloseViewer},
    };
    for (auto& b : buttons) {
        forms::TCreateParams bp;
        bp.caption = b.caption;
        bp.id = b.id;
        bp.x = b.x;
        bp.y = 0;
        bp.width = 48;
        bp.height = 18;
        if (!b.button.Create(buttonBar.Handle(), bp, buttonFont))
            return false;
        b.button.hint = b.tip;
        b.button.onClick = [this, click = b.click] { (this->*click)(); };
        hints.Add(b.button.Handle(), b.tip);
    }

    forms::TCreateParams rp;
    rp.id = peekpad_ids::TextView;
    rp.style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_DISABLENOSCROLL | ES_READONLY;
    rp.exStyle = WS_EX_CLIENTEDGE;
    rp.y = 20;
    rp.width = ClientWidth();
    rp.height = std::max(0, ClientHeight() - 20);
    textView.hint = hint;
    if (!textView.Create(Handle(), rp))
        return false;
    textView.SetFont(font); // the window's font until the settings give another
    hints.Add(textView.Handle(), textView.hint);

    settingsMenu.Add("ｴﾃﾞｨﾀ設定", peekpad_ids::ChooseEditorItem, [this] { ChooseEditor(); });
    settingsMenu.Add("ﾌｫﾝﾄ設定", peekpad_ids::ChooseFontItem, [this] { ChooseViewFont(); });
    settingsMenu.Add("常に前面", peekpad_ids::TopMostItem, [this] { ToggleTopMost(); });
    settingsMenu.Add("About", peekpad_ids::AboutItem, [this] { ShowAbout(); });

    editorDialog.filter = "ExecuteFile|*.exe";
    fontDialog.options = CF_SCREENFONTS | CF_EFFECTS;

    onResize = [this] { FormResize(); };
    onDestroy = [this] { FormDestroy(); };
    onMessage = [this](UINT msg, WPARAM wp, LPARAM, bool& handled) {
        if (msg == WM_DROPFILES) {
            WMDropFiles(reinterpret_cast<HDROP>(wp));
            handled = true;
        }
    };
    FormCreate();
    return true;
}

void TViewerForm::FormCreate() {
    creating_ = true;
    DragAcceptFiles(Handle(), TRUE);
    DragAcceptFiles(Application().Handle(), TRUE);
    Application().onMessage = [this](MSG& msg, bool& handled) { AppMessage(msg, handled); };
    if (auto arg = FirstArgument(start_.commandLine)) {
        ViewFile = *arg;
        LoadFileText();
    }
    ReadViewIni();
    InfoMode = false;
    SetBounds(ViewSettings.Left, ViewSettings.Top, ViewSettings.Width, ViewSettings.Height);
    forms::TFont f = textView.Font();
    if (!ViewSettings.FontName.empty())
        f.SetName(EffectiveFaceName(ViewSettings.FontName));
    if (ViewSettings.FontSize > 0)
        f.SetSize(ViewSettings.FontSize);
    textView.SetFont(f);
    // The file was read in step 3 already: lay out without reading it again.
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

void TViewerForm::FormDestroy() {
    StopLoad();
    const RECT r = Bounds();
    ViewSettings.Left = r.left;
    ViewSettings.Top = r.top;
    ViewSettings.Width = r.right - r.left;
    ViewSettings.Height = r.bottom - r.top;
    ViewSettings.FontName = textView.Font().Name();
    ViewSettings.FontSize = textView.Font().Size();
    WriteViewIni();
}

void TViewerForm::FormResize() {
    // Only a change of size counts: showing the window for the first time
    // reports its unchanged size once more.
    if (!textView.Handle())
        return;
    const SIZE now{ClientWidth(), ClientHeight()};
    const bool changed = now.cx != laidOut_.cx || now.cy != laidOut_.cy;
    laidOut_ = now;
    if (!creating_ && changed)
        ReloadForNewSize();
    else
        Layout();
}

void TViewerForm::Layout() {
    buttonBar.SetBounds(0, 0, ClientWidth(), 20);
    textView.SetBounds(0, 20, ClientWidth(), std::max(0, ClientHeight() - 20));
}

void TViewerForm::ReloadForNewSize() {
    Layout();
    if (InfoMode)
        ShowInfoSheet();
    else
        LoadFileText();
}

void TViewerForm::RaiseWithoutActivation() {
    SetTopMost(true);
    SetTopMost(false);
    if (ViewSettings.TopMost == 1)
        SetTopMost(true);
}

void TViewerForm::StopLoad() {
    loader_.Stop();
    if (Handle())
        RemovePropA(Handle(), PEEKPAD_LOADING_PROP);
}

bool TViewerForm::LoadFileText() {
    if (ViewFile.empty())
        return true;
    const DWORD attrs = GetFileAttributesA(ViewFile.c_str());
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)) {
        StopLoad();
        textView.SetLines({"ﾃﾞｨﾚｸﾄﾘです"});
        return true;
    }
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_SYSTEM)) {
        StopLoad();
        textView.SetLines({"ｼｽﾃﾑﾌｧｲﾙです"});
        return true;
    }
    RaiseWithoutActivation();
    // A load still running holds the file unshared: let go of it before opening.
    StopLoad();
    forms::TUniqueFile file(CreateFileA(ViewFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) {
        showError("ﾌｧｲﾙ " + ViewFile + " は開けません");
        return false;
    }
    LARGE_INTEGER size{};
    GetFileSizeEx(file.Get(), &size);
    fileSize_ = static_cast<std::uint64_t>(size.QuadPart);

    // Enough of the head to tell rich text and the encoding.
    const auto readHead = [&] {
        std::string head(static_cast<std::size_t>(std::min<std::uint64_t>(fileSize_, 1u << 20)),
                         '\0');
        DWORD got = 0;
        if (!head.empty() &&
            !ReadFile(file.Get(), head.data(), static_cast<DWORD>(head.size()), &got, nullptr))
            got = 0;
        head.resize(got);
        return head;
    };
    std::string head = readHead();

    if (LooksLikeRtf(head)) {
        std::string all = head;
        if (fileSize_ > head.size()) {
            all.resize(static_cast<std::size_t>(std::min<std::uint64_t>(fileSize_, kMaxShownBytes)));
            DWORD more = 0;
            ReadFile(file.Get(), all.data() + head.size(), static_cast<DWORD>(all.size() - head.size()),
                     &more, nullptr);
            all.resize(head.size() + more);
        }
        if (textView.LoadRtf(all))
            return true;
        // Not valid rich text: the file again from its start, as plain text.
        SetFilePointer(file.Get(), 0, nullptr, FILE_BEGIN);
        head = readHead();
    }
    loader_.Start(std::move(file), std::move(head), fileSize_);
    std::u16string piece;
    heldBreak_.clear();
    sliceBytes_ = 16 * 1024;
    const bool more = loader_.NextPiece(kFirstPieceBytes, piece);
    AppendPiece(piece, true, !more);
    if (loader_.Active())
        SetPropA(Handle(), PEEKPAD_LOADING_PROP, reinterpret_cast<HANDLE>(1));
    else
        FinishLoad();
    return true;
}

void TViewerForm::AppendPiece(const std::u16string& text, bool first, bool last) {
    // A piece is appended after the box's last paragraph; one that ended with a
    // line break would leave an empty paragraph between it and the next, so a
    // trailing break waits and goes in front of the next piece.
    std::u16string piece = std::move(heldBreak_);
    heldBreak_.clear();
    piece += text;
    if (!last) {
        std::size_t keep = piece.size();
        while (keep > 0 && (piece[keep - 1] == u'\r' || piece[keep - 1] == u'\n'))
            --keep;
        heldBreak_ = piece.substr(keep);
        piece.resize(keep);
    }
    if (first) {
        textView.AppendText(piece, true);
        textView.ApplyFontToAll();
    } else if (!piece.empty()) {
        textView.AppendText(piece, false);
    }
}

void TViewerForm::FinishLoad() {
    const bool cut = loader_.BytesRead() < fileSize_;
    StopLoad();
    if (cut) {
        char note[160];
        wsprintfA(note, "\r\n(ﾌｧｲﾙが大きいため先頭 %u MB だけを表示しています)",
                  static_cast<unsigned>(kMaxShownBytes >> 20));
        std::u16string u;
        AppendAnsi(note, u);
        AppendPiece(u, false, true);
    }
}

bool TViewerForm::LoadSlice() {
    if (!loader_.Active())
        return false;
    const double start = Seconds();
    std::u16string piece;
    while (loader_.Active()) {
        if (loader_.BytesRead() >= kMaxShownBytes) {
            FinishLoad();
            return false;
        }
        const double t0 = Seconds();
        const bool more = loader_.NextPiece(sliceBytes_, piece);
        AppendPiece(piece, false, !more);
        // Keep a slice near its budget whatever the box's speed.
        const double ratio = kSliceBudget / std::max(1e-4, Seconds() - t0);
        sliceBytes_ = static_cast<std::size_t>(
            std::clamp(static_cast<double>(sliceBytes_) * std::min(ratio, 2.0), 16.0 * 1024,
                       8.0 * 1024 * 1024));
        if (!more) {
            FinishLoad();
            return false;
        }
        if (Seconds() - start >= kSliceBudget / 2)
            break;
    }
    return true;
}

bool TViewerForm::ShowInfoSheet() {
    StopLoad();
    TWinFileFacts facts;
    const TInfoSheet sheet = BuildInfoSheet(ViewFile, facts);
    textView.SetLines(sheet.lines);
    if (!sheet.complete) {
        showError("ﾌｧｲﾙ " + ViewFile + " の情報を読めません");
        return false;
    }
    return true;
}

void TViewerForm::WMDropFiles(HDROP drop) {
    char path[256] = {};
    DragQueryFileA(drop, 0, path, sizeof path);
    ViewFile = path;
    if (LoadFileText())
        InfoMode = false;
    DragFinish(drop);
}

void TViewerForm::AppMessage(MSG& msg, bool& handled) {
    if (msg.message != WM_DROPFILES || msg.hwnd != Application().Handle())
        return;
    SendMessageA(Handle(), WM_DROPFILES, msg.wParam, msg.lParam);
    if (Application().Minimized())
        Application().Restore();
    handled = true;
    InfoMode = false;
}

void TViewerForm::CloseViewer() { Close(); }

void TViewerForm::OpenInEditor() { runProgram(EditorCommand(ViewSettings.EditPath, ViewFile)); }

void TViewerForm::CopySelection() {
    forms::clipboard::Clear(Handle());
    const auto sel = textView.Selection();
    if (sel.first != sel.second) // with nothing selected the clipboard stays empty
        textView.CopyToClipboard();
    textView.SetSelection(sel.first, sel.first);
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

void TViewerForm::ReadViewIni() { ViewSettings = LoadViewIni(start_.iniPath); }

void TViewerForm::WriteViewIni() {
    if (!SaveViewIni(start_.iniPath, ViewSettings))
        showError(start_.iniPath + " に書き込めません");
}

void TViewerForm::ChooseEditor() {
    if (editorDialog.Execute(Handle()))
        ViewSettings.EditPath = editorDialog.fileName;
}

void TViewerForm::ChooseViewFont() {
    fontDialog.font = textView.Font();
    fontDialog.Execute(Handle());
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

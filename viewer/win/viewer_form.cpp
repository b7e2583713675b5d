#include "viewer/win/viewer_form.h"

#include "forms/clipboard.h"
#include "forms/dpi.h"
#include "viewer/command_line.h"
#include "viewer/info_sheet.h"
#include "viewer/rich_text_guard.h"
#include "viewer/win/viewer_ids.h"
#include "viewer/win/win_file_facts.h"

#include "peekpad_version.h"

#include <psapi.h>
#include <richedit.h>

#include <algorithm>

namespace {
constexpr std::size_t kFirstPieceBytes = 8 * 1024; // enough for the first screen
// Each later piece is sized so the box takes about this long over it, so the
// window answers between pieces; the box's cost per piece, once it is not
// drawn while the piece goes in, is small beside the text's own.
constexpr double kPieceSeconds = 0.1;
constexpr std::size_t kMinPieceBytes = 16 * 1024;
constexpr std::size_t kMaxPieceBytes = 2 * 1024 * 1024;
// The box's memory per character before it was measured (its worst seen: lines
// wrapped in a narrow window), and the least piece worth adding at the end.
constexpr std::uint64_t kAssumedBytesPerChar = 200;
constexpr std::uint64_t kLeastPieceBytes = 4 * 1024;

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

// The next piece takes the box about kPieceSeconds at the speed just seen.
std::size_t NextPieceBytes(std::size_t bytes, double secondsSpent) {
    const double ratio = std::min(4.0, kPieceSeconds / std::max(1e-3, secondsSpent));
    return static_cast<std::size_t>(std::clamp(static_cast<double>(bytes) * ratio,
                                               double(kMinPieceBytes), double(kMaxPieceBytes)));
}

// Memory the process uses: its private bytes (under Wine, which reports none,
// its resident anonymous memory) or, when more, the address space in use.
std::uint64_t ProcessMemory() {
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    pmc.cb = sizeof pmc;
    std::uint64_t used = 0;
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc),
                             sizeof pmc))
        used = std::max<std::uint64_t>(pmc.PrivateUsage, pmc.PagefileUsage);
    MEMORYSTATUSEX ms{};
    ms.dwLength = sizeof ms;
    if (GlobalMemoryStatusEx(&ms) && ms.ullTotalVirtual < (1ull << 40)) // a 32-bit process
        used = std::max<std::uint64_t>(used, ms.ullTotalVirtual - ms.ullAvailVirtual);
    return used;
}

// 900 MiB, or less than half the address space of a 32-bit process.
std::uint64_t MemoryBudget() {
    std::uint64_t budget = 900ull << 20;
    MEMORYSTATUSEX ms{};
    ms.dwLength = sizeof ms;
    if (GlobalMemoryStatusEx(&ms))
        budget = std::min<std::uint64_t>(budget, ms.ullTotalVirtual * 9 / 20);
    return budget;
}
} // namespace

TViewerForm::TViewerForm(forms::TApplication& app, TViewerStart start)
    : forms::TForm(app), start_(std::move(start)) {
    caption = "Peekpad";
    style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    font = forms::TFont("System", forms::Scaled(19), RGB(0, 0, 0));
    hint = "PopUpで設定他";
    popupMenu = &settingsMenu;
    showError = [this](const std::string& text) { Application().ShowError(text); };
    runProgram = [this](const TProgramCall& call) {
        return StartProgramCall(reinterpret_cast<std::uintptr_t>(Handle()), call, SW_SHOW);
    };
    memoryBudget = MemoryBudget();
}

TViewerForm::~TViewerForm() {
    Destroy();
}

bool TViewerForm::Build() {
    using namespace peekpad_ids;
    if (!Create())
        return false;
    hints.Add(Handle(), hint);

    barHeight_ = forms::Scaled(20);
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

    const forms::TFont buttonFont("ＭＳ Ｐゴシック", forms::Scaled(13), RGB(0, 0, 128),
                                  forms::fsBold | forms::fsItalic);
    struct {
        forms::TButton& button;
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
    // Side by side from the left, each 48 by 18 pixels at 96 pixels per inch.
    const int buttonWidth = forms::Scaled(48), buttonHeight = forms::Scaled(18);
    int x = 0;
    for (auto& b : buttons) {
        forms::TCreateParams bp;
        bp.caption = b.caption;
        bp.id = b.id;
        bp.x = x;
        bp.y = 0;
        bp.width = buttonWidth;
        bp.height = buttonHeight;
        x += buttonWidth;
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
    rp.y = barHeight_;
    rp.width = ClientWidth();
    rp.height = std::max(0, ClientHeight() - barHeight_);
    textView.hint = hint;
    if (!textView.Create(Handle(), rp))
        return false;
    textView.SetFont(font); // the window's font until the settings give another
    hints.Add(textView.Handle(), textView.hint);
    textView.onRenewed = [this] { hints.Add(textView.Handle(), textView.hint); };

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
        // Its error box lets the user close the window before the settings
        // are read; they are then left as they were.
        if (!Handle())
            return;
    }
    ReadViewIni();
    InfoMode = false;
    SetBounds(ViewSettings.Left, ViewSettings.Top, ViewSettings.Width, ViewSettings.Height);
    forms::TFont f = textView.Font();
    if (!ViewSettings.FontName.empty())
        f.SetName(EffectiveFaceName(ViewSettings.FontName));
    if (const int size = FontSizeToApply(ViewSettings.FontSize))
        f.SetSize(size);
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
    if (!settingsRead_)
        return;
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
    loader_.Stop();
    richPieces_.reset();
    richSource_.clear();
    richSource_.shrink_to_fit();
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

    memoryAtStart_ = 0;
    charsAtStart_ = 0;
    charsShown_ = 0;
    if (LooksLikeRtf(head)) {
        // The old view goes first, so its memory counts no more.
        textView.Clear();
        richSource_ = std::move(head);
        if (StartRichText(file))
            return true;
        // Not rich text the box can take: the file again from its start, as plain text.
        SetFilePointer(file.Get(), 0, nullptr, FILE_BEGIN);
        head = readHead();
    }
    loader_.Start(std::move(file), std::move(head), fileSize_);
    std::u16string piece;
    heldBreak_.clear();
    pieceBytes_ = kMinPieceBytes;
    const bool more = loader_.NextPiece(
        static_cast<std::size_t>(std::clamp<std::uint64_t>(shownLimit, 2, kFirstPieceBytes)),
        piece);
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
    charsShown_ += piece.size();
    if (first) {
        textView.AppendText(piece, true);
        textView.ApplyFontToAll();
    } else if (!piece.empty()) {
        textView.AppendText(piece, false);
    }
}

void TViewerForm::ShowCutNote(std::uint64_t shownBytes) {
    std::u16string u = u"\r\n";
    AppendAnsi(ShownPartNote(shownBytes, fileSize_), u);
    textView.AppendText(u, false);
}

void TViewerForm::FinishLoad() {
    const std::uint64_t shown = loader_.BytesTaken();
    const bool cut = shown < fileSize_;
    if (!heldBreak_.empty() && cut)
        heldBreak_.clear(); // the note begins a line of its own
    else if (!heldBreak_.empty())
        AppendPiece({}, false, true);
    StopLoad();
    if (cut)
        ShowCutNote(shown);
    textView.Refresh();
}

std::uint64_t TViewerForm::AffordableBytes() {
    const std::uint64_t used = ProcessMemory();
    if (used >= memoryBudget)
        return 0;
    // The measured cost can only raise the assumed one: memory the last box
    // gave back is used again first and would make the box look cheap.
    std::uint64_t perChar = kAssumedBytesPerChar;
    if (memoryAtStart_ && charsShown_ > charsAtStart_ + 64 * 1024 && used > memoryAtStart_)
        perChar = std::max<std::uint64_t>(perChar, (used - memoryAtStart_) /
                                                       (charsShown_ - charsAtStart_) * 5 / 4);
    const std::uint64_t chars = (memoryBudget - used) / perChar;
    // A character of the file takes at least one byte (two in UTF-16).
    const bool wide = loader_.Encoding() == TTextEncoding::Utf16Le ||
                      loader_.Encoding() == TTextEncoding::Utf16Be;
    return wide ? chars * 2 : chars;
}

bool TViewerForm::StartRichText(forms::TUniqueFile& file) {
    // The document as far as the memory budget and the limit allow, read at
    // once; what the box's reader cannot take safely is plain text.
    const std::uint64_t wanted = std::min({fileSize_, shownLimit, AffordableBytes()});
    if (wanted < richSource_.size()) {
        richSource_.resize(static_cast<std::size_t>(wanted));
    } else if (wanted > richSource_.size()) {
        const std::size_t at = richSource_.size();
        richSource_.resize(static_cast<std::size_t>(wanted));
        DWORD more = 0;
        if (!ReadFile(file.Get(), richSource_.data() + at, static_cast<DWORD>(wanted - at), &more,
                      nullptr))
            more = 0;
        richSource_.resize(at + more);
    }
    if (!rich_text_guard::IsSafe(richSource_)) {
        StopLoad();
        return false;
    }
    richPieces_.emplace(richSource_);
    std::string piece;
    richPieces_->Next(kFirstPieceBytes, piece);
    if (!textView.AppendRtf(piece, true)) {
        StopLoad();
        return false;
    }
    file.Reset(); // read already: let go of it
    charsShown_ = richPieces_->Taken();
    pieceBytes_ = kMinPieceBytes;
    if (richPieces_->Done())
        FinishRichText();
    else
        SetPropA(Handle(), PEEKPAD_LOADING_PROP, reinterpret_cast<HANDLE>(1));
    return true;
}

bool TViewerForm::LoadRichTextSlice() {
    // A byte of rich text is at most one character of the box.
    const std::uint64_t remaining = richSource_.size() - richPieces_->Taken();
    const std::uint64_t byMemory = AffordableBytes();
    if (byMemory < kLeastPieceBytes && byMemory < remaining) {
        FinishRichText(); // the memory budget is reached
        return false;
    }
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(pieceBytes_, byMemory));
    const double t0 = Seconds();
    std::string piece;
    const std::uint64_t before = richPieces_->Taken();
    richPieces_->Next(want, piece);
    if (!textView.AppendRtf(piece, false)) {
        FinishRichText(); // what the reader took so far stays, with the note
        return false;
    }
    charsShown_ += richPieces_->Taken() - before;
    pieceBytes_ = NextPieceBytes(want, Seconds() - t0);
    if (richPieces_->Done()) {
        FinishRichText();
        return false;
    }
    return true;
}

void TViewerForm::FinishRichText() {
    const std::uint64_t shown = richPieces_->Taken();
    StopLoad();
    // The last paragraph mark goes, as when the whole document is read at once.
    textView.RemoveTrailingBreak();
    if (shown < fileSize_)
        ShowCutNote(shown);
    textView.Refresh();
}

bool TViewerForm::LoadSlice() {
    if (!richPieces_ && !loader_.Active())
        return false;
    // The box's cost per character is measured from the first piece after the first screen.
    if (!memoryAtStart_) {
        memoryAtStart_ = ProcessMemory();
        charsAtStart_ = charsShown_;
    }
    if (richPieces_)
        return LoadRichTextSlice();
    const std::uint64_t taken = loader_.BytesTaken();
    const std::uint64_t remaining = fileSize_ > taken ? fileSize_ - taken : 0;
    const std::uint64_t byLimit = shownLimit - std::min(shownLimit, taken);
    const std::uint64_t byMemory = AffordableBytes();
    const bool wide = loader_.Encoding() == TTextEncoding::Utf16Le ||
                      loader_.Encoding() == TTextEncoding::Utf16Be;
    if ((byMemory < kLeastPieceBytes && byMemory < remaining) ||
        (byLimit < (wide ? 2u : 1u) && remaining > 0)) {
        FinishLoad(); // the memory budget or the limit is reached
        return false;
    }
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>({pieceBytes_, byLimit, byMemory}));
    const double t0 = Seconds();
    std::u16string piece;
    const bool more = loader_.NextPiece(want, piece);
    AppendPiece(piece, false, !more);
    pieceBytes_ = NextPieceBytes(want, Seconds() - t0);
    if (!more) {
        FinishLoad();
        return false;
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

void TViewerForm::CloseViewer() {
    Close();
}

void TViewerForm::OpenInEditor() {
    const TProgramCall call = EditorCall(ViewSettings.EditPath, ViewFile, SystemProgramPlaces());
    if (call.Fault == TCommandFault::Empty) // no editor set: nothing to start
        return;
    const std::string fault = StartOrExplain(call, runProgram);
    if (!fault.empty())
        showError(fault);
}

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

void TViewerForm::ReadViewIni() {
    ViewSettings = LoadViewIni(start_.iniPath, forms::ScreenDpi());
    settingsRead_ = true;
}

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

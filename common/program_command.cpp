#include "common/program_command.h"

#include "common/ansi_text.h"
#include "common/code_page.h"
#include "common/wide_path.h"

#include <algorithm>

namespace {

bool IsBlank(char16_t c) {
    return c == ' ' || c == '\t';
}

// The result is a view into the caller's text, so it must be copied before that text goes away;
// the resolvers copy it into the call.
std::u16string_view TrimmedLeft(std::u16string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::u16string_view Trimmed(std::u16string_view s) {
    s = TrimmedLeft(s);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsSeparator(char16_t c) {
    return c == u'\\' || c == u'/';
}

// NameStart knows only "\" and ":", so "/" is looked for separately. "C:ed.exe" (name at 2) and
// "tools/ed.exe" both count as having a folder, "ed.exe" does not.
bool HasFolder(std::u16string_view path) {
    return widepath::NameStart(path) != 0 || path.find(u'/') != std::u16string_view::npos;
}

bool HasExtension(std::u16string_view path) {
    std::size_t start = widepath::NameStart(path);
    const std::size_t slash = path.find_last_of(u'/');
    if (slash != std::u16string_view::npos && slash >= start)
        start = slash + 1;
    const std::size_t dot = path.rfind(u'.');
    return dot != std::u16string_view::npos && dot >= start && dot + 1 < path.size();
}

bool IsDriveLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// A drive with its root ("C:\"), or a share ("\\server\...").
bool IsAbsolute(std::u16string_view path) {
    if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == u':' && IsSeparator(path[2]))
        return true;
    return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

// A relative path taken in folder: "." steps drop out, ".." steps go up (never
// above the drive); one from the drive's root ("\tools\ed.exe") starts at
// folder's drive. "" when it cannot be placed (no folder, "C:ed.exe").
std::u16string InFolder(std::u16string_view folder, std::u16string_view relative) {
    if (folder.empty() || !IsAbsolute(folder))
        return {};
    if (relative.size() >= 2 && relative[1] == u':')
        return {};
    std::u16string base(folder);
    if (!IsSeparator(base.back()))
        base += u'\\';
    // The root that ".." never leaves: "C:\" or "\\server\share\".
    std::size_t rootEnd = 3;
    if (IsSeparator(base[0])) {
        std::size_t seen = 0;
        rootEnd = base.size();
        for (std::size_t i = 2; i < base.size(); ++i)
            if (IsSeparator(base[i]) && ++seen == 2) {
                rootEnd = i + 1;
                break;
            }
    }
    if (!relative.empty() && IsSeparator(relative.front())) {
        base.resize(rootEnd);
        while (!relative.empty() && IsSeparator(relative.front()))
            relative.remove_prefix(1);
    }
    while (!relative.empty()) {
        std::size_t end = 0;
        while (end < relative.size() && !IsSeparator(relative[end]))
            ++end;
        const std::u16string_view step = relative.substr(0, end);
        const bool last = end == relative.size();
        relative.remove_prefix(last ? end : end + 1);
        if (step == u".")
            continue;
        if (step == u"..") {
            if (base.size() > rootEnd) {
                base.pop_back();
                base.resize(std::max(rootEnd, widepath::NameStart(std::u16string_view(base))));
            }
            continue;
        }
        base += step;
        if (!last)
            base += u'\\';
    }
    return base;
}

// The full path a program's text names, where the command says: a name alone
// through the system's places, a relative folder in the command folder.
std::u16string Located(std::u16string_view text, const TProgramPlaces& places) {
    if (text.empty())
        return {};
    if (!HasFolder(text))
        return places.findBareName(std::u16string(text));
    const std::u16string path =
        IsAbsolute(text) ? std::u16string(text) : InFolder(places.commandFolder, text);
    return !path.empty() && places.isFile(path) ? path : std::u16string();
}

std::u16string LocatedFolder(std::u16string_view text, const TProgramPlaces& places) {
    if (!HasFolder(text))
        return {};
    const std::u16string path =
        IsAbsolute(text) ? std::u16string(text) : InFolder(places.commandFolder, text);
    return !path.empty() && places.isFolder(path) ? path : std::u16string();
}

// The ends of ".exe" and ".com" (any capitals) followed by a blank, a "/" or
// the end, first to last.
template <typename Visit> bool ForEachProgramEnd(std::u16string_view text, const Visit& visit) {
    const std::u16string lower = widepath::LowerAZ(text);
    for (std::size_t at = lower.find(u'.'); at != std::u16string::npos;
         at = lower.find(u'.', at + 1)) {
        const std::u16string_view ext = std::u16string_view(lower).substr(at, 4);
        if (ext != u".exe" && ext != u".com")
            continue;
        const std::size_t end = at + 4;
        if (end < text.size() && !IsBlank(text[end]) && text[end] != u'/')
            continue;
        if (visit(end))
            return true;
    }
    return false;
}

TCommandSplit Split(std::size_t offset, std::u16string_view program, std::size_t argsStart,
                    std::u16string path) {
    return TCommandSplit{offset + widepath::NameStart(program), offset + argsStart,
                         std::move(path)};
}

TProgramCall Missing(std::u16string_view what) {
    TProgramCall call;
    call.Fault = TCommandFault::Missing;
    call.Missing = std::u16string(what);
    return call;
}

TProgramCall Checked(TProgramCall call) {
    // A line of 32766 units passes and one of 32767 does not. Program, Args and File stay in the
    // failed call because CommandFaultText measures the line again for its message.
    if (call.Startable() && call.WideCommandLine().size() > MaxCommandLineUnits) {
        call.Fault = TCommandFault::TooLong;
        call.Missing.clear();
    }
    return call;
}

bool IsBatchFile(std::u16string_view program) {
    const std::size_t dot = widepath::ExtensionDot(program);
    if (dot == std::u16string_view::npos)
        return false;
    const std::u16string ext = widepath::LowerAZ(program.substr(dot));
    return ext == u".bat" || ext == u".cmd";
}

} // namespace

std::u16string TProgramCall::WideArgs() const {
    std::u16string args = Args;
    if (!File.empty()) {
        if (!args.empty())
            args += u' ';
        // Backslashes before the closing quote are doubled, so a folder's
        // "C:\" is read as the folder, not as an escaped quote.
        std::size_t trailing = 0;
        while (trailing < File.size() && File[File.size() - 1 - trailing] == u'\\')
            ++trailing;
        args += u"\"" + File + std::u16string(trailing, u'\\') + u"\"";
    }
    return args;
}

std::u16string TProgramCall::WideCommandLine() const {
    // The quotes are added here, so Program must be held without them. "C:\ed.exe" with "-n" makes
    // 11 + 1 + 2 = 14 units.
    std::u16string line = u"\"" + Program + u"\"";
    const std::u16string args = WideArgs();
    if (!args.empty())
        line += u" " + args;
    return line;
}

TCommandSplit SplitCommand(std::u16string_view command, const TProgramPlaces& places) {
    const std::size_t begin = command.size() - TrimmedLeft(command).size();
    const std::u16string_view text = Trimmed(command);
    if (text.empty())
        return TCommandSplit{begin, begin, {}};
    if (text.front() == u'"') {
        const std::size_t close = text.find(u'"', 1);
        const std::u16string_view inner =
            close == std::u16string_view::npos ? text.substr(1) : text.substr(1, close - 1);
        const std::size_t argsStart = close == std::u16string_view::npos ? text.size() : close + 1;
        return Split(begin + 1, inner, argsStart - 1, Located(inner, places));
    }
    TCommandSplit split;
    if (ForEachProgramEnd(text, [&](std::size_t end) {
            std::u16string path = Located(text.substr(0, end), places);
            if (path.empty())
                return false;
            split = Split(begin, text.substr(0, end), end, std::move(path));
            return true;
        }))
        return split;
    for (std::size_t end = 1; end <= text.size(); ++end) {
        if (end < text.size() && !IsBlank(text[end]))
            continue;
        const std::u16string_view candidate = text.substr(0, end);
        // A name without a folder is the first word only.
        const bool bare = !HasFolder(candidate);
        if (bare && candidate.find_first_of(u" \t") != std::u16string_view::npos)
            continue;
        std::u16string path = Located(candidate, places);
        if (!path.empty() && HasExtension(path))
            return Split(begin, candidate, end, std::move(path));
    }
    std::u16string folder = LocatedFolder(text, places);
    if (!folder.empty())
        return Split(begin, text, text.size(), std::move(folder));
    // Nothing exists: where the program would end.
    std::size_t end = text.size();
    if (!ForEachProgramEnd(text, [&](std::size_t e) { return end = e, true; })) {
        end = 0;
        while (end < text.size() && !IsBlank(text[end]))
            ++end;
    }
    return Split(begin, text.substr(0, end), end, {});
}

TProgramCall ResolveCommand(std::u16string_view command, const TProgramPlaces& places) {
    const std::u16string_view text = Trimmed(command);
    if (text.empty() || text == u"\"\"")
        return TProgramCall{{}, {}, TCommandFault::Empty, {}, {}};
    const TCommandSplit split = SplitCommand(command, places);
    if (split.program.empty())
        return Missing(text);
    TProgramCall call;
    call.Program = split.program;
    call.Args = std::u16string(Trimmed(command.substr(split.argsStart)));
    return Checked(std::move(call));
}

TProgramCall EditorCall(std::u16string_view editPath, std::u16string_view file,
                        const TProgramPlaces& places) {
    TProgramCall call = ResolveCommand(editPath, places);
    if (!call.Startable() || file.empty())
        return call;
    // The command interpreter expands "%NAME%" inside quotes too: such a name
    // would reach the batch file as another text.
    if (IsBatchFile(call.Program) && file.find(u'%') != std::u16string_view::npos) {
        call.Fault = TCommandFault::BatchFileName;
        call.Missing = std::u16string(file);
        return call;
    }
    // A file name cannot hold a quote; one that does is not let out of its quotes.
    for (char16_t c : file)
        if (c != u'"')
            call.File += c;
    return Checked(std::move(call));
}

std::string CommandFaultText(const TProgramCall& call) {
    switch (call.Fault) {
    case TCommandFault::None:
        return {};
    case TCommandFault::Empty:
        return "ﾌﾟﾛｸﾞﾗﾑが指定されていません";
    case TCommandFault::Missing:
        return "ﾌﾟﾛｸﾞﾗﾑが見つかりません:\n" +
               ansi::CutBytes(codepage::AnsiFromUtf16(call.Missing), 1024);
    case TCommandFault::TooLong:
        return "ｺﾏﾝﾄﾞﾗｲﾝが長すぎるため起動しません (" +
               std::to_string(call.WideCommandLine().size()) + " 文字、上限 " +
               std::to_string(MaxCommandLineUnits) + " 文字)";
    case TCommandFault::BatchFileName:
        return "ﾊﾞｯﾁﾌｧｲﾙのｴﾃﾞｨﾀには % を含むﾌｧｲﾙ名を渡せません:\n" +
               ansi::CutBytes(codepage::AnsiFromUtf16(call.Missing), 1024);
    case TCommandFault::Refused:
        return "ﾌﾟﾛｸﾞﾗﾑを起動できません:\n" +
               ansi::CutBytes(codepage::AnsiFromUtf16(call.Missing), 1024);
    }
    return {};
}

std::string StartOrExplain(const TProgramCall& call,
                           const std::function<bool(const TProgramCall&)>& start) {
    if (!call.Startable())
        return CommandFaultText(call);
    // Called only for a startable call; start must hold a function, as an empty std::function
    // throws here.
    if (start(call))
        return {};
    // The caller's call is const, so the refusal is written into a copy, with the program's path
    // as the name to show.
    TProgramCall refused = call;
    refused.Fault = TCommandFault::Refused;
    refused.Missing = call.Program;
    return CommandFaultText(refused);
}

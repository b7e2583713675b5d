#include "common/program_command.h"

#include "common/ansi_text.h"
#include "common/code_page.h"
#include "common/wide_path.h"

namespace {

bool IsBlank(char16_t c) {
    return c == ' ' || c == '\t';
}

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

bool HasFolder(std::u16string_view path) {
    return widepath::NameStart(path) != 0 || path.find(u'/') != std::u16string_view::npos;
}

TProgramCall Missing(std::u16string_view what) {
    TProgramCall call;
    call.Fault = TCommandFault::Missing;
    call.Missing = std::u16string(what);
    return call;
}

// A program named on its own, with or without a folder.
TProgramCall Program(std::u16string_view name, std::u16string_view args,
                     const TProgramPlaces& places) {
    TProgramCall call;
    if (HasFolder(name)) {
        if (!places.isFile(std::u16string(name)))
            return Missing(name);
        call.Program = std::u16string(name);
    } else {
        call.Program = places.findBareName(std::u16string(name));
        if (call.Program.empty())
            return Missing(name);
    }
    call.Args = std::u16string(TrimmedLeft(args));
    return call;
}

// A path with a folder and no quotes: the first blank that ends the name of an
// existing file ends the program.
TProgramCall UnquotedPath(std::u16string_view text, const TProgramPlaces& places) {
    for (std::size_t end = 0; end <= text.size(); ++end) {
        if (end < text.size() && !IsBlank(text[end]))
            continue;
        const std::u16string candidate(text.substr(0, end));
        if (places.isFile(candidate)) {
            TProgramCall call;
            call.Program = candidate;
            call.Args = std::u16string(TrimmedLeft(text.substr(end)));
            return call;
        }
    }
    if (places.isFolder(std::u16string(text)))
        return TProgramCall{std::u16string(text), {}, TCommandFault::None, {}, {}};
    return Missing(text);
}

TProgramCall Checked(TProgramCall call) {
    if (call.Startable() && call.WideCommandLine().size() > MaxCommandLineUnits) {
        call.Fault = TCommandFault::TooLong;
        call.Missing.clear();
    }
    return call;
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
    std::u16string line = u"\"" + Program + u"\"";
    const std::u16string args = WideArgs();
    if (!args.empty())
        line += u" " + args;
    return line;
}

std::string TProgramCall::CommandLine() const {
    return codepage::AnsiFromUtf16(WideCommandLine());
}

TProgramCall ResolveCommand(std::u16string_view command, const TProgramPlaces& places) {
    const std::u16string_view text = Trimmed(command);
    if (text.empty() || text == u"\"\"")
        return TProgramCall{{}, {}, TCommandFault::Empty, {}, {}};
    if (text.front() == u'"') {
        const std::size_t close = text.find(u'"', 1);
        if (close == std::u16string_view::npos)
            return Checked(Program(text.substr(1), u"", places));
        return Checked(Program(text.substr(1, close - 1), text.substr(close + 1), places));
    }
    std::size_t firstBlank = 0;
    while (firstBlank < text.size() && !IsBlank(text[firstBlank]))
        ++firstBlank;
    const std::u16string_view first = text.substr(0, firstBlank);
    if (HasFolder(first))
        return Checked(UnquotedPath(text, places));
    return Checked(Program(first, text.substr(firstBlank), places));
}

TProgramCall ResolvePath(std::u16string_view path, const TProgramPlaces& places) {
    const std::u16string whole(path);
    if (whole.empty())
        return TProgramCall{{}, {}, TCommandFault::Empty, {}, {}};
    if (!places.isFile(whole) && !places.isFolder(whole))
        return Missing(path);
    return Checked(TProgramCall{whole, {}, TCommandFault::None, {}, {}});
}

TProgramCall EditorCall(std::u16string_view editPath, std::u16string_view file,
                        const TProgramPlaces& places) {
    TProgramCall call = ResolveCommand(editPath, places);
    if (!call.Startable() || file.empty())
        return call;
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
    if (start(call))
        return {};
    TProgramCall refused = call;
    refused.Fault = TCommandFault::Refused;
    refused.Missing = call.Program;
    return CommandFaultText(refused);
}

// The rich-text safety check against the box's real reader, fed the way the
// viewer feeds it: documents made by mutating the seeds, each flattened and
// checked as the viewer does, and every one the check accepts cut into pieces
// that go into a fresh box through AppendRtf. A document that brings the
// reader down ends this program, which then fails; one that keeps it busy
// longer than the watchdog allows ends it too. Either way the document is left
// in rich_text_box_fuzz.last.rtf in the temporary folder.
//
//   rich_text_box_fuzz [documents, default 3000] [seed] [watchdog seconds, default 30]
//                      [--no-name-seeds: only the corpus's seeds, long names left to mutations]
#include "forms/application.h"
#include "forms/rich_edit.h"
#include "viewer/rich_text_guard.h"
#include "viewer/rich_text_pieces.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct TRandom {
    std::uint64_t state;
    std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<std::uint32_t>(state);
    }
    std::size_t Below(std::size_t n) { return n ? Next() % n : 0; }
};

// Pieces of syntax the reader treats specially: nested groups, binary data,
// tables of names, table nesting.
const char* const kTokens[] = {
    "{",
    "}",
    "\\bin5 ",
    "\\bin0 ",
    "\\bin99999 ",
    "\\par ",
    "\\pard",
    "\\plain",
    "{\\fonttbl",
    "{\\f0 Arial;}",
    "{\\colortbl;",
    "\\red255",
    "{\\stylesheet",
    "{\\s1 Heading;}",
    "{\\*\\listtable{\\list{\\listname ",
    "{\\*\\generator ",
    "{\\pict",
    "\\pngblip ",
    "89504e47",
    "{\\*\\gen ",
    "\\'93\\'fa",
    "\\'41",
    "\\u-4096?",
    "\\uc2",
    "\\ansicpg932",
    "\\fcharset128",
    "\\trowd",
    "\\cellx1000",
    "\\cell",
    "\\row",
    "\\intbl",
    "\\itap2",
    "\\itap16",
    "\\itap17",
    "\\nestcell",
    "\\nestrow",
    "{\\*\\nesttableprops",
    "{\\object",
    "{\\field",
    "{\\*\\fldinst",
    "{\\fldrslt ",
    "\\tab",
    "\\'",
    "\\",
    "\\-",
    "\\~",
    ";",
    "\r\n",
    "\\fs-5",
    "\\fs99999999",
    "\\li-32767",
    "\\sa",
    "{\\info{\\title ",
    "\\b",
    "\\ul\\i",
};

// A run of letters, at most a few KB: names and text longer than any buffer.
std::string LongRun(TRandom& random) {
    const std::size_t sizes[] = {200, 255, 256, 1023, 1024, 1025, 2000, 4000};
    std::string run(sizes[random.Below(sizeof sizes / sizeof *sizes)], 'A');
    for (char& c : run)
        c = static_cast<char>('A' + random.Below(26));
    return run;
}

std::string Mutate(std::string doc, TRandom& random) {
    const int steps = 1 + static_cast<int>(random.Below(8));
    for (int i = 0; i < steps; ++i) {
        const std::size_t at = random.Below(doc.size() + 1);
        switch (random.Below(9)) {
        case 0:
        case 1:
            doc.insert(at, kTokens[random.Below(sizeof kTokens / sizeof *kTokens)]);
            break;
        case 2: // a run of opening braces, near the reader's limit
            doc.insert(at, std::string(20 + random.Below(20), '{'));
            break;
        case 3:
            doc.erase(at, random.Below(16));
            break;
        case 4: { // a part of the document again, up to 1 KB of it
            const std::size_t from = random.Below(doc.size() + 1);
            doc.insert(at, doc.substr(from, random.Below(1024)));
            break;
        }
        case 5:
        case 6:
            doc.insert(at, LongRun(random));
            break;
        case 7: { // a huge parameter after a word
            static const char* const words[] = {"\\itap", "\\fs", "\\cellx", "\\bin", "\\uc",
                                                "\\f",    "\\s",  "\\li",    "\\tx"};
            doc.insert(at, std::string(words[random.Below(sizeof words / sizeof *words)]) +
                               std::to_string(random.Next()) + " ");
            break;
        }
        default:
            if (at < doc.size())
                doc[at] = static_cast<char>(random.Next());
            break;
        }
    }
    if (doc.size() > 16 * 1024)
        doc.resize(16 * 1024);
    return doc;
}

// Seeds with a long name in every group of names the reader knows, at the
// check's limit and beyond it, and paragraphs after it: the pieces after the
// first repeat the tables.
std::vector<std::string> NameSeeds() {
    // Each group of names around the name N, after a font table of its own.
    const struct {
        const char* before;
        const char* after;
    } groups[] = {
        {"{\\fonttbl{\\f0 ", ";}}"},
        {"{\\fonttbl{\\f0{\\*\\falt ", "}A;}}"},
        {"{\\stylesheet{\\s0 ", ";}}"},
        {"{\\colortbl;", ";}"},
        {"{\\*\\listtable{\\list{\\listname ", ";}}}"},
        {"{\\*\\listoverridetable ", "}"},
        {"{\\*\\revtbl{", ";}}"},
        {"{\\*\\rsidtbl ", "}"},
        {"{\\*\\filetbl{\\file ", ";}}"},
        {"{\\*\\generator ", ";}"},
        {"{\\info{\\title ", "}}"},
        {"{\\field{\\*\\fldinst ", "}{\\fldrslt x}}"},
        {"{\\*\\bkmkstart ", "}"},
        {"{\\object{\\*\\objclass ", "}{\\result x}}"},
        {"{\\footnote ", "}"},
        {"{\\header ", "}"},
        {"{\\*\\zzz ", "}"},
    };
    std::vector<std::string> seeds;
    for (const std::size_t n : {std::size_t{255}, std::size_t{4000}})
        for (const auto& g : groups)
            seeds.push_back("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}" + std::string(g.before) +
                            std::string(n, 'N') + g.after + "x\\par}");
    seeds.push_back("{\\rtf1\\ansi\\itap16\\intbl a\\nestcell\\nestrow\\cell\\row\\pard x\\par}");
    for (auto& seed : seeds)
        seed.insert(seed.size() - 5, "\\par second\\par {\\b third}\\par fourth");
    return seeds;
}

// The last sign of life of the box: a document that keeps it busy longer
// than the watchdog allows is a freeze.
std::atomic<DWORD> lastProgress{0};
std::atomic<int> watchdogSeconds{30};

DWORD WINAPI Watchdog(void*) {
    for (;;) {
        Sleep(1000);
        if (GetTickCount() - lastProgress.load() > static_cast<DWORD>(watchdogSeconds) * 1000) {
            std::printf("the box took more than %d s over one document: a freeze\n",
                        watchdogSeconds.load());
            std::fflush(stdout);
            TerminateProcess(GetCurrentProcess(), 3);
        }
    }
}

// A fault in the reader ends the program at once, with a line that says so:
// left to the platform, a crashed box can leave the process waiting for good.
LONG WINAPI ReportFault(EXCEPTION_POINTERS* e) {
    std::printf("the box's reader faulted (exception %08lx)\n",
                static_cast<unsigned long>(e->ExceptionRecord->ExceptionCode));
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

int main(int argc, char** argv) {
    const int wanted = argc > 1 ? std::atoi(argv[1]) : 3000;
    TRandom random{argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 0x9E3779B97F4A7C15ull};
    if (argc > 3)
        watchdogSeconds = std::max(1, std::atoi(argv[3]));
    std::vector<std::string> seeds;
    for (const char* name : {"paragraphs", "table_and_groups"})
        seeds.push_back(ReadFileBytes(std::string(FUZZ_CORPUS_DIR) + "/" + name));
    seeds.push_back("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0 text\\par}");
    for (auto& seed : seeds)
        if (seed.empty()) {
            std::printf("seed missing in %s\n", FUZZ_CORPUS_DIR);
            return 2;
        }
    if (!(argc > 4 && std::string(argv[4]) == "--no-name-seeds"))
        for (auto& seed : NameSeeds())
            seeds.push_back(std::move(seed));

    forms::TApplication app;
    if (!app.Initialize("rich_text_box_fuzz"))
        return 2;
    char tmp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, tmp);
    const std::string last = std::string(tmp) + "rich_text_box_fuzz.last.rtf";
    std::printf("documents in %s\n", last.c_str());
    SetUnhandledExceptionFilter(ReportFault);
    lastProgress = GetTickCount();
    CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr);
    int tried = 0, accepted = 0, refusedByBox = 0;
    std::size_t pieces = 0, largest = 0;
    while (accepted < wanted) {
        // The seeds as they are first, then mutations of them.
        std::string doc = tried < static_cast<int>(seeds.size())
                              ? seeds[static_cast<std::size_t>(tried)]
                              : Mutate(seeds[random.Below(seeds.size())], random);
        ++tried;
        rich_text_guard::FlattenFontTable(doc);
        if (!rich_text_guard::IsSafe(doc))
            continue;
        ++accepted;
        largest = std::max(largest, doc.size());
        {
            std::ofstream out(last, std::ios::binary | std::ios::trunc);
            out << doc;
        }
        forms::TRichEdit box; // a fresh box for every document
        forms::TCreateParams p;
        p.style = WS_CHILD | WS_VSCROLL | ES_READONLY;
        p.width = 300;
        p.height = 200;
        if (!box.Create(app.Handle(), p))
            return 2;
        // Pieces as the viewer cuts them, of a size the program may ask for.
        const std::size_t sizes[] = {1, 64, 512, 8 * 1024};
        const std::size_t minBytes = sizes[random.Below(sizeof sizes / sizeof *sizes)];
        TRichTextPieces cutter(doc);
        std::string piece;
        bool first = true;
        while (cutter.Next(minBytes, piece)) {
            ++pieces;
            if (!box.AppendRtf(piece, first)) {
                ++refusedByBox;
                break;
            }
            first = false;
        }
        box.RemoveTrailingBreak();
        lastProgress = GetTickCount();
    }
    DeleteFileA(last.c_str());
    std::printf("%d documents accepted by the check (of %d made, largest %zu bytes) went into "
                "the box in %zu pieces without a fault; the box refused %d\n",
                accepted, tried, largest, pieces, refusedByBox);
    return 0;
}

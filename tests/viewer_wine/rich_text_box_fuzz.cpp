// The rich-text safety check against the box's real reader: documents made by
// mutating the seeds, each one the check accepts loaded into a fresh box. A
// document that brings the reader down ends this program, which then fails;
// the document is left in rich_text_box_fuzz.last.rtf in the temporary folder.
//
//   rich_text_box_fuzz [documents, default 3000] [seed]
#include "forms/application.h"
#include "forms/rich_edit.h"
#include "viewer/rich_text_guard.h"

#include <windows.h>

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

// Pieces of syntax the reader treats specially, nested groups and binary data among them.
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
    "{\\pict",
    "\\pngblip ",
    "89504e47",
    "{\\*\\gen ",
    "\\'93\\'fa",
    "\\u-4096?",
    "\\uc2",
    "\\ansicpg932",
    "\\fcharset128",
    "\\trowd",
    "\\cellx1000",
    "\\cell",
    "\\row",
    "\\intbl",
    "{\\object",
    "{\\field",
    "{\\*\\fldinst",
    "\\tab",
    "\\'",
    "\\",
    "\\-",
    "\\~",
    "\\fs-5",
    "\\fs99999999",
    "\\li-32767",
    "\\sa",
    "{\\stylesheet",
    "{\\info",
    "\\b",
    "\\ul\\i",
};

std::string Mutate(std::string doc, TRandom& random) {
    const int steps = 1 + static_cast<int>(random.Below(8));
    for (int i = 0; i < steps; ++i) {
        const std::size_t at = random.Below(doc.size() + 1);
        switch (random.Below(6)) {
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
        case 4: {
            const std::size_t from = random.Below(doc.size() + 1);
            doc.insert(at, doc.substr(from, random.Below(64)));
            break;
        }
        default:
            if (at < doc.size())
                doc[at] = static_cast<char>(random.Next());
            break;
        }
    }
    return doc;
}

} // namespace

int main(int argc, char** argv) {
    const int wanted = argc > 1 ? std::atoi(argv[1]) : 3000;
    TRandom random{argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 0x9E3779B97F4A7C15ull};
    std::vector<std::string> seeds;
    for (const char* name : {"paragraphs", "table_and_groups"})
        seeds.push_back(ReadFileBytes(std::string(FUZZ_CORPUS_DIR) + "/" + name));
    seeds.push_back("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0 text\\par}");
    for (auto& seed : seeds)
        if (seed.empty()) {
            std::printf("seed missing in %s\n", FUZZ_CORPUS_DIR);
            return 2;
        }

    forms::TApplication app;
    if (!app.Initialize("rich_text_box_fuzz"))
        return 2;
    char tmp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, tmp);
    const std::string last = std::string(tmp) + "rich_text_box_fuzz.last.rtf";
    int tried = 0, accepted = 0;
    while (accepted < wanted) {
        std::string doc = Mutate(seeds[random.Below(seeds.size())], random);
        ++tried;
        if (!rich_text_guard::IsSafe(doc))
            continue;
        ++accepted;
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
        box.LoadRtf(doc);
    }
    DeleteFileA(last.c_str());
    std::printf("%d documents accepted by the check (of %d made) loaded into the box without "
                "a fault\n",
                accepted, tried);
    return 0;
}

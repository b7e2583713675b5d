/*
 * Checks the launcher menu as plain data, with no window made. Each case edits a fresh TBarState,
 * BuildLauncherMenu turns its tables into a model, and Visible flattens that model to the tag and
 * caption pairs that ExpectShown compares in order. The second test follows the way back, from a
 * menu tag through the entry number to the command stored in AppPath.
 */
#include "bar/launcher_entries.h"

#include <gtest/gtest.h>

namespace {

// The launcher table a fresh settings file gives: one entry, the calculator.
TBarState Defaults() {
    TBarState s;
    s.AppName[0][0] = "電卓";
    s.AppPath[0][0] = u"calc.exe";
    return s;
}

struct Shown {
    int tag;
    std::string caption;
};

// The items a user would see, in order: direct items, and sub-menu titles
// (tag 0) followed by their visible items.
std::vector<Shown> Visible(const TLauncherMenuModel& m) {
    std::vector<Shown> out;
    for (const auto& main : m) {
        // The two checks are independent, so a main entry that wrongly showed both its direct item
        // and its sub-menu would appear twice and fail the comparison.
        if (main.Direct.Visible)
            out.push_back({main.Direct.Tag, main.Direct.Caption});
        if (main.SubMenuVisible) {
            out.push_back({0, main.SubMenuCaption});
            for (const auto& sub : main.SubItems)
                if (sub.Visible)
                    out.push_back({sub.Tag, sub.Caption});
        }
    }
    return out;
}

void ExpectShown(const std::vector<Shown>& got, const std::vector<Shown>& want) {
    // A size mismatch must leave this function here, because the loop indexes want by the length
    // of got. Only the helper returns; the caller goes on to its next case.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].tag, want[i].tag) << i;
        EXPECT_EQ(got[i].caption, want[i].caption) << i;
    }
}

TEST(LauncherMenu, TablesToMenu) {
    struct Case {
        const char* name;
        std::function<void(TBarState&)> setup;
        std::vector<Shown> shown;
    };
    const Case cases[] = {
        {"defaults: the calculator alone", [](TBarState&) {}, {{1, "電卓"}}},
        {"sub-menu with entries 0 and 3",
         [](TBarState& s) {
             // Row 0 holds the main entries and row n + 1 the sub-entries of main entry n, so main
             // entry 2 uses row 3. Tags are row * 8 + column + 1: 3 * 8 + 0 + 1 = 25 and 3 * 8 + 3
             // + 1 = 28.
             s.AppMode[2] = TLauncherEntryKind::SubMenu;
             s.AppName[0][2] = "ツール";
             s.AppName[3][0] = "first";
             s.AppName[3][3] = "fourth";
         },
         {{1, "電卓"}, {0, "ツール"}, {25, "first"}, {28, "fourth"}}},
        {"title without a name is still shown",
         [](TBarState& s) { s.AppMode[4] = TLauncherEntryKind::SubMenu; },
         {{1, "電卓"}, {0, ""}}},
        {"title named, no entries, direct item of the same name hidden",
         [](TBarState& s) { s.AppMode[0] = TLauncherEntryKind::SubMenu; },
         {{0, "電卓"}}},
        {"named entry without a command is offered",
         [](TBarState& s) { s.AppName[0][5] = "空"; },
         {{1, "電卓"}, {6, "空"}}},
        {"sub-entries of a direct entry are not offered",
         [](TBarState& s) { s.AppName[1][0] = "hidden"; },
         {{1, "電卓"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBarState s = Defaults();
        c.setup(s);
        ExpectShown(Visible(BuildLauncherMenu(s)), c.shown);
    }
}

TEST(LauncherMenu, TagsAddressEntries) {
    TBarState s = Defaults();
    s.AppPath[3][3] = u"C:\\Tools\\App.exe -q";
    // The highest entry a tag reaches: 8 * 8 + 7 = 71, tag 72.
    s.AppPath[8][7] = u"last.exe";
    EXPECT_EQ(LauncherEntryOfTag(28), 27);
    EXPECT_EQ(LauncherCommand(s, LauncherEntryOfTag(28)), u"C:\\Tools\\App.exe -q");
    EXPECT_EQ(LauncherCommand(s, LauncherEntryOfTag(72)), u"last.exe");
    EXPECT_EQ(LauncherCommand(s, LauncherEntryOfTag(1)), u"calc.exe");
    // Out of range, and an entry with no command: nothing to start.
    EXPECT_EQ(LauncherEntryOfTag(0), -1);
    EXPECT_EQ(LauncherEntryOfTag(73), -1);
    EXPECT_EQ(LauncherCommand(s, -1), u"");
    EXPECT_EQ(LauncherCommand(s, 72), u""); // the scratch row is never launched
    EXPECT_EQ(LauncherCommand(s, 5), u"");
}

} // namespace

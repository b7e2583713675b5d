#pragma once
// The engine over the in-memory desktop: the bar's window open, Explorer where
// the system keeps its programs, and windows A and B sought by the keywords
// "Viewer" and "Notes". A test names the programs it starts and the files
// that exist.
#include "engine/pair_engine.h"
#include "tests/support/fake_desktop.h"

#include <gtest/gtest.h>

#include <string>

class TEngineOnDesk : public ::testing::Test {
  protected:
    void SetUp() override {
        shared.ExplorerExe = u"explorer.exe";
        shared.ExplorerKey = u"ｴｸｽﾌﾟﾛｰﾗ";
        shared.AKey = u"Viewer";
        shared.BKey = u"Notes";
        desk.SystemPrograms = {{u"explorer.exe", u"C:\\windows\\explorer.exe"}};
        set.BarSlot.Handle = desk.Open("Wingbar");
    }
    // Window A started from the user's first program, B from appB's: their
    // commands, each program (up to the first blank) a file that exists.
    void UsePrograms(const std::u16string& aCommand, const std::u16string& bCommand,
                     TWindowProgram appB) {
        shared.AFile = aCommand;
        shared.BFile = bCommand;
        set.AppA = TWindowProgram::UserProgram1;
        set.AppB = appB;
        for (const std::u16string& command : {aCommand, bCommand})
            desk.Files.insert(command.substr(0, command.find(u' ')));
    }

    TFakeDesktop desk;
    TBarState shared;
    TWinSet& set = shared.WinSet;
    TPairEngine engine{desk, shared};
};
